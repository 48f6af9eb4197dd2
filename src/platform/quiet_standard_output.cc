#include "platform/quiet_standard_output.h"

#include <fcntl.h>
#include <unistd.h>

QuietStandardOutput::QuietStandardOutput() {
  saved_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;  // nothing to send it to: the output stays as it was
  if (null != STDOUT_FILENO) {
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
}

QuietStandardOutput::~QuietStandardOutput() {
  if (saved_ < 0) {
    ::close(STDOUT_FILENO);  // it was closed before
    return;
  }
  ::dup2(saved_, STDOUT_FILENO);
  ::close(saved_);
}
