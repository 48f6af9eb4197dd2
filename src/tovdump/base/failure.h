// SPDX-License-Identifier: MIT
// tovdump's one way of telling that something failed: a Failure is either
// none or a cause in a message's words ("No such file or directory"), with
// what it is about (a file as messages name it, "standard output"). Every
// function that can fail returns one (or an Expected<T>), and the type is
// [[nodiscard]], so a failure that is dropped does not compile quietly.
// A cause may end with a command to run instead, its file names already
// quoted as shell words: the message writes it as it stands, so that it
// works when pasted.
#pragma once

#include <string>
#include <utility>

// A command for the user to paste, its names quoted as shell words
// (ShellWord) so that it holds no raw control byte.
struct SuggestedCommand {
  std::string words;
};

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
  Failure(std::string about, std::string cause, SuggestedCommand command)
      : failed_(true),
        about_(std::move(about)),
        cause_(std::move(cause)),
        command_(std::move(command)) {}

  // True when something failed, so that `if (Failure f = Step()) return f;` reads as it works.
  explicit operator bool() const { return failed_; }
  const std::string& About() const { return about_; }
  const std::string& Cause() const { return cause_; }
  // The command the cause ends with; empty when it suggests none.
  const SuggestedCommand& Command() const { return command_; }

  // The same failure, about `name` unless it already names what it is about
  // (the code nearest the failure knows best). No failure stays none.
  [[nodiscard]] Failure About(std::string name) &&;

 private:
  bool failed_ = false;
  std::string about_;
  std::string cause_;
  SuggestedCommand command_;
};
