#pragma once

// Lines from a file descriptor in constant memory: each line keeps at most `keep` bytes and
// the rest of an overlong line is skipped, so neither a huge line nor endless input can
// exhaust memory.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace risk::cli {

struct InputLine {
  std::string_view Text;     // without the "\n"; valid until the next call
  bool Overlong = false;     // longer than `keep` bytes; Text holds the first `keep`
  std::uint64_t Number = 0;  // from 1
};

class LineReader {
 public:
  // `beforeWait` runs before every read that may block, so a calling program that writes a
  // line and waits for its row gets it instead of a deadlock.
  LineReader(int fd, std::size_t keep, std::function<void()> beforeWait);

  // False at the end of the input. A last line without "\n" still counts.
  // Throws std::system_error when reading fails.
  bool Next(InputLine& line);

 private:
  bool Refill();

  int fd_;
  std::size_t keep_;
  std::function<void()> beforeWait_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  std::string kept_;
  std::uint64_t number_ = 0;
};

}  // namespace risk::cli
