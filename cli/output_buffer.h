#pragma once

// Text output collected in one large block and handed to fwrite only when the block is
// full or on Flush: per-field stream calls would make --table several times slower.

#include <array>
#include <cstdio>
#include <string_view>

namespace risk::cli {

class OutputBuffer {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

  explicit OutputBuffer(std::FILE* stream) : stream_(stream) {}
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Room for `size` bytes (at most kBlockSize) to write into directly; pass the end of what
  // was written to Commit before any other call.
  char* Reserve(std::size_t size) {
    if (kBlockSize - used_ < size) WriteBlock();
    return block_.data() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - block_.data()); }

  void Append(std::string_view text);

  // Writes what is collected, then `text` straight to the stream in one call: a large text
  // made beforehand gains nothing from a copy through the block.
  void WriteThrough(std::string_view text);

  // Writes what is collected and flushes the stream; false once any write has failed.
  bool Flush();

 private:
  void WriteBlock();

  std::FILE* stream_;
  bool failed_ = false;
  std::size_t used_ = 0;
  std::array<char, kBlockSize> block_;
};

}  // namespace risk::cli
