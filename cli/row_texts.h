#pragma once

// Texts that --table rows repeat, made once instead of for every row: each position comes
// back in 2,601 rows of a scale, and so does its factor.

#include <array>
#include <cstring>

#include "cli/number_text.h"
#include "scoring/risk_model.h"

namespace risk::cli {

struct RowText {
  std::size_t Size = 0;
  std::array<char, kMaxNumberText + 1> Bytes{};
};

// The row's room always covers a fixed-size copy, which compiles to two moves, not a call.
inline char* WriteRowText(char* out, const RowText& text) {
  constexpr std::size_t kShortText = 16;
  if (text.Size <= kShortText) {
    std::memcpy(out, text.Bytes.data(), kShortText);
  } else {
    std::memcpy(out, text.Bytes.data(), text.Size);
  }
  return out + text.Size;
}

// "0," to "50,".
inline constexpr auto kPositionTexts = [] {
  std::array<RowText, kMaxPosition + 1> texts{};
  for (int position = kMinPosition; position <= kMaxPosition; ++position) {
    RowText& text = texts[static_cast<std::size_t>(position)];
    if (position >= 10) text.Bytes[text.Size++] = static_cast<char>('0' + position / 10);
    text.Bytes[text.Size++] = static_cast<char>('0' + position % 10);
    text.Bytes[text.Size++] = ',';
  }
  return texts;
}();

// "f," of the factor last seen at each position of one scale.
class FactorTexts {
 public:
  // `position` must lie in 0..50.
  char* Write(char* out, std::size_t position, double factor) {
    RowText& text = texts_[position];
    // Bitwise, so that a different factor (even -0.0 for 0.0) never gets a stale text.
    if (text.Size == 0 || std::memcmp(&factors_[position], &factor, sizeof factor) != 0) {
      text.Size =
          static_cast<std::size_t>(WriteField(text.Bytes.data(), factor) - text.Bytes.data());
      factors_[position] = factor;
    }
    return WriteRowText(out, text);
  }

 private:
  std::array<RowText, kMaxPosition + 1> texts_{};
  std::array<double, kMaxPosition + 1> factors_{};
};

}  // namespace risk::cli
