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
  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // The failure; none when it holds a value.
  [[nodiscard]] Failure TakeFailure() { return std::move(failure_); }

 private:
  std::optional<T> value_;
  Failure failure_;
};
