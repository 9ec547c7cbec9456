#include "desktop/streams/standard_streams.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace risk {

void GuardStandardStreams() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower descriptors are open by now, so the lowest free one is this one.
    const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened > descriptor) {
      dup2(opened, descriptor);
      close(opened);
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
}

void StreamAnswerCopy::Write(std::string_view text) {
  std::clearerr(stream_);
  const bool written = std::fwrite(text.data(), 1, text.size(), stream_) == text.size();
  if (std::fflush(stream_) == 0 && written) return;
  const int error = errno;
  // What could not go out is dropped, so the end of the program does not try it again.
  __fpurge(stream_);
  std::fprintf(stderr, "risk: the answer is on the clipboard, not on standard output: %s\n",
               std::strerror(error));
}

}  // namespace risk
