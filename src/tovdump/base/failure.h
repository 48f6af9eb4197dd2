// SPDX-License-Identifier: MIT
// tovdump's one way of telling that something failed: a Failure is either
// none or a cause in a message's words ("No such file or directory"), with
// what it is about (a file as messages name it, "standard output"). Every
// function that can fail returns one (or an Expected<T>), and the type is
// [[nodiscard]], so a failure that is dropped does not compile quietly.
#pragma once

#include <string>
#include <utility>

class [[nodiscard]] Failure {
 public:
  // No failure.
  Failure() = default;
  // A failure with its cause, not yet about anything: the code that knows
  // which file it concerns names it with About.
  Failure(std::string cause) : failed_(true), cause_(std::move(cause)) {}  // NOLINT: implicit
  Failure(const char* cause) : Failure(std::string(cause)) {}              // NOLINT: implicit
  Failure(std::string about, std::string cause)
      : failed_(true), about_(std::move(about)), cause_(std::move(cause)) {}

  // True when something failed, so that `if (Failure f = Step()) return f;` reads as it works.
  explicit operator bool() const { return failed_; }
  const std::string& About() const { return about_; }
  const std::string& Cause() const { return cause_; }

  // The same failure, about `name` unless it already names what it is about
  // (the code nearest the failure knows best). No failure stays none.
  [[nodiscard]] Failure About(std::string name) &&;

 private:
  bool failed_ = false;
  std::string about_;
  std::string cause_;
};
