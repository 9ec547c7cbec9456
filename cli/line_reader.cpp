/*
 * Splits descriptor input into numbered lines, storing at most `keep` bytes of each. Next consumes
 * the buffer between begin_ and end_, calling Refill when drained; a zero-byte read sets atEnd_,
 * after which no further read is made.
 */
#include "cli/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace risk::cli {

LineReader::LineReader(int fd, std::size_t keep, std::function<void()> beforeWait)
    : fd_(fd), keep_(keep), beforeWait_(std::move(beforeWait)), buffer_(std::size_t{1} << 16) {
  kept_.reserve(keep);
}

bool LineReader::Refill() {
  beforeWait_();
  // read(2), not fread: it returns what a pipe holds instead of waiting for a full buffer.
  ssize_t count = 0;
  // Reads interrupted by a signal are retried; other errors are thrown.
  do {
    count = ::read(fd_, buffer_.data(), buffer_.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) throw std::system_error(errno, std::generic_category(), "reading the input");
  begin_ = 0;
  end_ = static_cast<std::size_t>(count);
  atEnd_ = count == 0;
  return !atEnd_;
}

bool LineReader::Next(InputLine& line) {
  kept_.clear();
  line.Overlong = false;
  bool started = false;
  while (true) {
    // A drained input ends a started line, so "ab" without "\n" is returned once before false.
    if (begin_ == end_ && (atEnd_ || !Refill())) {
      if (!started) return false;
      break;
    }
    started = true;
    const char* const chunk = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const auto* newline = static_cast<const char*>(std::memchr(chunk, '\n', available));
    const std::size_t length = newline ? static_cast<std::size_t>(newline - chunk) : available;
    const std::size_t room = keep_ - kept_.size();
    // With keep 4, a 10-byte line keeps 4 bytes and sets Overlong.
    if (length > room) line.Overlong = true;
    kept_.append(chunk, length < room ? length : room);
    begin_ += newline ? length + 1 : length;
    if (newline) break;
  }
  line.Text = kept_;
  line.Number = ++number_;
  return true;
}

}  // namespace risk::cli
