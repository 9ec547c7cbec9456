#include "cli/output_buffer.h"

#include <cstring>

namespace risk::cli {

void OutputBuffer::WriteBlock() {
  if (Used_ > 0 && std::fwrite(Block_.data(), 1, Used_, Stream_) != Used_) Failed_ = true;
  Used_ = 0;
}

void OutputBuffer::Append(std::string_view text) {
  while (text.size() > kBlockSize - Used_) {
    const std::size_t room = kBlockSize - Used_;
    std::memcpy(Block_.data() + Used_, text.data(), room);
    Used_ += room;
    text.remove_prefix(room);
    WriteBlock();
  }
  std::memcpy(Block_.data() + Used_, text.data(), text.size());
  Used_ += text.size();
}

bool OutputBuffer::Flush() {
  WriteBlock();
  if (std::fflush(Stream_) != 0) Failed_ = true;
  return !Failed_;
}

}  // namespace risk::cli
