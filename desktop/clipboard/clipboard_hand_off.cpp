#include "desktop/clipboard/clipboard_hand_off.h"

#include "desktop/companion/companion_path.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <QtDebug>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/clipboard/holder_payload.h"
#include "desktop/clipboard/placed_mime_data.h"
#include "desktop/clipboard/x11_display_name.h"

namespace risk {
namespace {

constexpr int kReadyTimeoutMs = 1000;
constexpr int kReleaseTimeoutMs = 500;
constexpr const char* kHolderName = "risk-clipboard-holder";

class HandOffError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw HandOffError(what + ": " + std::strerror(errno));
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd& operator=(Fd&&) = delete;
  ~Fd() { Close(); }
  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// X targets for the formats the way Qt's xcb plugin offers them, but every text target with
// the bytes exactly (Qt turns STRING and TEXT into Latin-1 from UTF-8).
std::string PayloadOf(const QMimeData& data) {
  const QStringList formats = data.formats();
  // Hold the bytes that the targets point into.
  std::vector<QByteArray> names;
  std::vector<QByteArray> contents;
  names.reserve(static_cast<std::size_t>(formats.size()));
  contents.reserve(static_cast<std::size_t>(formats.size()));
  const auto view = [](const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  };
  std::vector<holder::Target> targets;
  for (const QString& format : formats) {
    const std::string_view bytes = view(contents.emplace_back(data.data(format)));
    if (format == QLatin1String("text/plain")) {
      for (const std::string_view name : {"UTF8_STRING", "STRING", "TEXT", "text/plain"}) {
        targets.push_back({name, bytes});
      }
    } else {
      targets.push_back({view(names.emplace_back(format.toLatin1())), bytes});
    }
  }
  return holder::EncodePayload(targets);
}

QString FindHolder() {
  const QString path = CompanionPath(QLatin1String(kHolderName), QStringLiteral(RISK_CLIPBOARD_HOLDER_BUILT));
  return !path.isEmpty() && QFileInfo(path).isExecutable() ? path : QString();
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot write the clipboard payload");
    }
    done += static_cast<std::size_t>(written);
  }
}

// Our environment, with DISPLAY naming the display Qt uses, where the holder has to be too.
std::vector<std::string> HolderEnvironment() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  const std::string display = clipboard_internal::X11DisplayName(x11 != nullptr ? x11->display() : nullptr);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (display.empty() || std::strncmp(*entry, "DISPLAY=", 8) != 0) environment.emplace_back(*entry);
  }
  if (!display.empty()) environment.push_back("DISPLAY=" + display);
  return environment;
}

// Starts the holder by exec, never running code of this multi-threaded process in a forked
// copy. It starts in a session of its own with /dev/null as its standard streams and no other
// descriptor of ours than the payload and the ready pipe; it then forks once more itself, so
// that it is nobody's child once the program has ended. Returns the ready pipe's read end.
Fd Spawn(const QString& path, const std::string& payload, pid_t& first) {
  Fd memory(memfd_create("risk-clipboard-payload", MFD_CLOEXEC));
  if (memory.get() < 0) ThrowErrno("memfd_create");
  WriteAll(memory.get(), payload);
  if (lseek(memory.get(), 0, SEEK_SET) != 0) ThrowErrno("lseek");
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) ThrowErrno("pipe2");
  Fd ready_read(pipe_fds[0]);
  Fd ready_write_low(pipe_fds[1]);
  // Numbered 10 or above, so that placing one at 3 or 4 in the child cannot overwrite the other.
  Fd payload_fd(fcntl(memory.get(), F_DUPFD_CLOEXEC, 10));
  Fd ready_write(fcntl(ready_write_low.get(), F_DUPFD_CLOEXEC, 10));
  if (payload_fd.get() < 0 || ready_write.get() < 0) ThrowErrno("fcntl");
  memory.Close();
  ready_write_low.Close();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_adddup2(&actions, payload_fd.get(), holder::kPayloadFd);
  posix_spawn_file_actions_adddup2(&actions, ready_write.get(), holder::kReadyFd);
  posix_spawn_file_actions_addclosefrom_np(&actions, holder::kReadyFd + 1);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Dispositions that the caller or Qt may have changed and that exec would keep.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal_number : {SIGHUP, SIGINT, SIGTERM, SIGPIPE, SIGCHLD}) sigaddset(&defaults, signal_number);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  const std::string program = QFile::encodeName(path).toStdString();
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  std::vector<std::string> environment = HolderEnvironment();
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const int failed = posix_spawn(&first, program.c_str(), &actions, &attributes, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    errno = failed;
    ThrowErrno("cannot start " + program);
  }
  return ready_read;
}

// The holder's one line: its PID once it owns CLIPBOARD, or why it could not.
int AwaitReady(int ready) {
  QDeadlineTimer deadline(kReadyTimeoutMs);
  std::string line;
  while (line.find('\n') == std::string::npos) {
    pollfd waiting{ready, POLLIN, 0};
    const int polled = poll(&waiting, 1, static_cast<int>(deadline.remainingTime()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled < 0) ThrowErrno("poll");
    if (polled == 0) throw HandOffError("the holder did not take the clipboard in time");
    char buffer[256];
    const ssize_t got = read(ready, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowErrno("read");
    if (got == 0) throw HandOffError("the holder ended without an answer");
    line.append(buffer, static_cast<std::size_t>(got));
  }
  line.erase(line.find('\n'));
  if (line.starts_with(holder::kReadyPrefix)) return std::stoi(line.substr(holder::kReadyPrefix.size()));
  if (line.starts_with(holder::kErrorPrefix)) throw HandOffError(line.substr(holder::kErrorPrefix.size()));
  throw HandOffError("unexpected answer from the holder: " + line);
}

void Reap(pid_t first) {
  while (waitpid(first, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Until Qt has seen the SelectionClear, it would still offer the contents to a clipboard
// manager when QApplication is destroyed, and wait for the manager's answer.
void LetQtNoticeTheLoss(QClipboard& clipboard) {
  QDeadlineTimer deadline(kReleaseTimeoutMs);
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(kReleaseTimeoutMs);
  while (clipboard.ownsClipboard() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

}  // namespace

HandOffResult HandClipboardToHolder() {
  HandOffResult result;
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return result;
  // Lets Qt catch up with a SelectionClear that came while the event loop was ending.
  QCoreApplication::processEvents();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard()) return result;
  // mimeData() asks the server who owns CLIPBOARD: only our own contents are handed over,
  // never read back from another program that has the clipboard now.
  const auto* data = dynamic_cast<const clipboard_internal::PlacedMimeData*>(clipboard->mimeData());
  if (data == nullptr) return result;
  if (data->formats().isEmpty()) return result;

  try {
    const QString path = FindHolder();
    if (path.isEmpty()) throw HandOffError(std::string(kHolderName) + " not found");
    pid_t first = 0;
    const Fd ready(Spawn(path, PayloadOf(*data), first));
    try {
      result.holder_pid = AwaitReady(ready.get());
    } catch (...) {
      Reap(first);
      throw;
    }
    Reap(first);
    result.outcome = HandOffResult::Outcome::kHandedOver;
  } catch (const std::exception& error) {
    result.outcome = HandOffResult::Outcome::kFailed;
    result.error = QString::fromLocal8Bit(error.what());
    qWarning("Clipboard contents end with the program: %s", error.what());
    return result;
  }
  LetQtNoticeTheLoss(*clipboard);
  return result;
}

}  // namespace risk
