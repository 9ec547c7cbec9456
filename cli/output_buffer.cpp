/*
 * Fills the block and hands it to the stream; a short fwrite sets failed_, which stays set for
 * Flush to report.
 */
#include "cli/output_buffer.h"

#include <cstring>

namespace risk::cli {

void OutputBuffer::WriteBlock() {
  if (used_ > 0 && std::fwrite(block_.data(), 1, used_, stream_) != used_) failed_ = true;
  used_ = 0;
}

void OutputBuffer::Append(std::string_view text) {
  // Fills the block to the brim before each write: with used_ 65000, 1000 bytes copy 536, write
  // the block, then keep 464.
  while (text.size() > kBlockSize - used_) {
    const std::size_t room = kBlockSize - used_;
    std::memcpy(block_.data() + used_, text.data(), room);
    used_ += room;
    text.remove_prefix(room);
    WriteBlock();
  }
  std::memcpy(block_.data() + used_, text.data(), text.size());
  used_ += text.size();
}

void OutputBuffer::WriteThrough(std::string_view text) {
  WriteBlock();
  if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) failed_ = true;
}

bool OutputBuffer::Flush() {
  WriteBlock();
  if (std::fflush(stream_) != 0) failed_ = true;
  return !failed_;
}

}  // namespace risk::cli
