#include "cli/positions.h"

#include <algorithm>
#include <charconv>

#include "cli/message_text.h"

namespace risk::cli {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// What is wrong with one field, or an empty view when `value` holds its position.
std::string_view CheckPosition(std::string_view text, int& value) {
  if (text.empty()) return "is empty";
  const bool hasSign = text.front() == '+' || text.front() == '-';
  const std::string_view digits = hasSign ? text.substr(1) : text;
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
    return "is not a whole number";
  }
  const bool isZero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
  if (text.front() == '-' && !isZero) return "is outside 0 to 50";
  // Overflow only happens for values far above 50, so it reads as out of range.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || value > kMaxPosition) return "is outside 0 to 50";
  if (hasSign) return "must be written without a sign";
  return {};
}

}  // namespace

ParsedPositions ParsePositions(const std::array<std::string_view, 3>& fields) {
  std::array<int, 3> values{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string_view problem = CheckPosition(fields[i], values[i]);
    if (!problem.empty()) {
      return {{},
              std::string(kPositionNames[i]) + " " + QuoteForMessage(fields[i]) + " " +
                  std::string(problem)};
    }
  }
  return {{values[0], values[1], values[2]}, {}};
}

}  // namespace risk::cli
