#include "cli/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace risk::cli {

LineReader::LineReader(int fd, std::size_t keep, std::function<void()> beforeWait)
    : Fd_(fd), Keep_(keep), BeforeWait_(std::move(beforeWait)), Buffer_(std::size_t{1} << 16) {
  Kept_.reserve(keep);
}

bool LineReader::Refill() {
  BeforeWait_();
  // read(2), not fread: it returns what a pipe holds instead of waiting for a full buffer.
  ssize_t count = 0;
  do {
    count = ::read(Fd_, Buffer_.data(), Buffer_.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) throw std::system_error(errno, std::generic_category(), "reading the input");
  Begin_ = 0;
  End_ = static_cast<std::size_t>(count);
  AtEnd_ = count == 0;
  return !AtEnd_;
}

bool LineReader::Next(InputLine& line) {
  Kept_.clear();
  line.Overlong = false;
  bool started = false;
  while (true) {
    if (Begin_ == End_ && (AtEnd_ || !Refill())) {
      if (!started) return false;
      break;
    }
    started = true;
    const char* const chunk = Buffer_.data() + Begin_;
    const std::size_t available = End_ - Begin_;
    const auto* newline = static_cast<const char*>(std::memchr(chunk, '\n', available));
    const std::size_t length = newline ? static_cast<std::size_t>(newline - chunk) : available;
    const std::size_t room = Keep_ - Kept_.size();
    if (length > room) line.Overlong = true;
    Kept_.append(chunk, length < room ? length : room);
    Begin_ += newline ? length + 1 : length;
    if (newline) break;
  }
  line.Text = Kept_;
  line.Number = ++Number_;
  return true;
}

}  // namespace risk::cli
