/*
 * Builds the quoted, escaped and cut form of input text used in one-line messages.
 */
#include "cli/message_text.h"

namespace risk::cli {

namespace {
constexpr std::size_t kMaxQuotedBytes = 32;
}

std::string QuoteForMessage(std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string quoted = "\"";
  for (const char c : text.substr(0, kMaxQuotedBytes)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7e) {
      quoted += "\\x";
      quoted += Hex[byte >> 4];
      quoted += Hex[byte & 0xf];
    } else {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
  }
  quoted += '"';
  // Only when bytes were cut: a 40-byte text shows 32 bytes, the closing quote, then "...".
  if (text.size() > kMaxQuotedBytes) quoted += "...";
  return quoted;
}

}  // namespace risk::cli
