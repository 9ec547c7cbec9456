#pragma once

// Numbers written straight into a character buffer, "." as the separator, no locale.
// Inline: they lie on the path of every --table row.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace risk::cli {

// Enough for any text that WriteNumber produces.
inline constexpr std::size_t kMaxNumberText = 32;

inline char* WriteNumber(char* out, std::int32_t value) {
  return std::to_chars(out, out + kMaxNumberText, value).ptr;
}

// Shortest text that reads back as the same double: 10, 0.5, 83.1, 10000.
inline char* WriteNumber(char* out, double value) {
  // Factors and scores are whole tenths from 0.1 to 10000. For those the count of tenths
  // gives the same text as to_chars' shortest form (no shorter digit string reads back as
  // the value, and fixed notation is never longer there) at a fraction of the cost.
  if (value >= 0.1 && value <= 10000) {
    const auto tenths = static_cast<std::int32_t>(value * 10 + 0.5);
    if (static_cast<double>(tenths) / 10 == value) {
      out = std::to_chars(out, out + kMaxNumberText, tenths / 10).ptr;
      if (tenths % 10 != 0) {
        *out++ = '.';
        *out++ = static_cast<char>('0' + tenths % 10);
      }
      return out;
    }
  }
  return std::to_chars(out, out + kMaxNumberText, value).ptr;
}

// The number and a comma after it.
template <typename Number>
char* WriteField(char* out, Number number) {
  out = WriteNumber(out, number);
  *out++ = ',';
  return out;
}

inline char* WriteText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace risk::cli
