// SPDX-License-Identifier: MIT
// A value or the Failure that kept it from being made: the answer of a
// function that can fail and has something to give when it does not. Like
// Failure it is [[nodiscard]]; its value is reached only after a look at it.
#pragma once

#include <cassert>
#include <optional>
#include <utility>

#include "tovdump/base/failure.h"

template <typename T>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : value_(std::move(value)) {}             // NOLINT: implicit, as a return
  Expected(Failure failure) : failure_(std::move(failure)) {  // NOLINT: implicit, as a return
    assert(failure_);
  }

  // True when it holds a value.
  explicit operator bool() const {
    Look();
    return value_.has_value();
  }
  T& operator*() { return *Reached(); }
  const T& operator*() const { return *Reached(); }
  T* operator->() { return &*Reached(); }
  const T* operator->() const { return &*Reached(); }
  // The failure; none when it holds a value.
  [[nodiscard]] Failure TakeFailure() {
    Look();
    return std::move(failure_);
  }

 private:
#ifndef NDEBUG
  // Debug builds hold the promise above: a value reached before a look, or
  // reached where a failure stands, stops at the assertion that says so.
  void Look() const {
    looked_ = true;
  }
  std::optional<T>& Reached() {
    assert(looked_ && "an Expected reached before a look at it");
    assert(value_.has_value() && "an Expected's value reached where a failure stands");
    return value_;
  }
  const std::optional<T>& Reached() const {
    return const_cast<Expected*>(this)->Reached();
  }
  mutable bool looked_ = false;
#else
  void Look() const {}
  std::optional<T>& Reached() {
    return value_;
  }
  const std::optional<T>& Reached() const {
    return value_;
  }
#endif

  std::optional<T> value_;
  Failure failure_;
};
