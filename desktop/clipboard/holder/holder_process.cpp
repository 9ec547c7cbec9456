#include "desktop/clipboard/holder/holder_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace risk::holder {
namespace {

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;  // the program that started us is gone; nobody to tell
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Closing the pipe after the line lets the program go on.
void Report(std::string_view prefix, std::string_view text) {
  std::string line(prefix);
  line += text;
  line += '\n';
  WriteAll(kReadyFd, line);
  close(kReadyFd);
}

std::string ReadAll(int fd) {
  struct stat status = {};
  std::string bytes(
      fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0,
      '\0');
  std::size_t done = 0;
  for (;;) {
    // Room to read the end, or more than fstat said (a pipe has no size).
    if (done == bytes.size()) bytes.resize(done + 65536);
    const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail("cannot read the payload");
    }
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

bool IsOpen(int fd) {
  return fcntl(fd, F_GETFD) != -1;
}

}  // namespace

std::vector<Target> BeginHolding(std::string_view name, std::string& storage) {
  if (!IsOpen(kPayloadFd) || !IsOpen(kReadyFd)) {
    std::fprintf(stderr,
                 "%.*s: started by the risk calculator only, which hands it the clipboard\n",
                 static_cast<int>(name.size()), name.data());
    std::exit(2);
  }
  // Neither a starter that has gone away nor a reader that closes early may kill us.
  signal(SIGPIPE, SIG_IGN);

  // The starter reaps this first process at once; the second one, no session leader and no
  // child of the starter, serves the clipboard.
  const pid_t child = fork();
  if (child < 0) Fail("cannot fork");
  if (child > 0) _exit(0);
  if (chdir("/") != 0) {
    // Staying in the starter's folder only keeps it busy.
  }

  storage = ReadAll(kPayloadFd);
  close(kPayloadFd);
  std::optional<std::vector<Target>> targets = DecodePayload(storage);
  if (!targets) Fail("malformed payload");
  return std::move(*targets);
}

void ReportReady() {
  Report(kReadyPrefix, std::to_string(getpid()));
}

void AwaitGo() {
  if (!IsOpen(kGoFd)) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kGoTimeoutMs);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd waiting{kGoFd, POLLIN, 0};
    const int polled = poll(&waiting, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    char byte = 0;
    const ssize_t got = read(kGoFd, &byte, 1);
    if (got == 0 || (got < 0 && errno != EINTR)) break;
  }
  close(kGoFd);
}

void Fail(std::string_view why) {
  Report(kErrorPrefix, why);
  _exit(1);
}

}  // namespace risk::holder
