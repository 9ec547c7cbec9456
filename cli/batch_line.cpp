/*
 * Classifies one batch line and, for data lines, splits it into three trimmed fields for
 * ParsePositions. The blank and comment checks look at the trimmed line, while the split runs on
 * the untrimmed text and trims each field on its own.
 */
#include "cli/batch_line.h"

#include <array>

#include "cli/positions.h"

namespace risk::cli {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

BatchLine ParseBatchLine(std::string_view text) {
  if (text.ends_with('\r')) text.remove_suffix(1);
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty()) return {BatchLine::Kind::Blank, {}, {}};
  if (trimmed.front() == '#') return {BatchLine::Kind::Comment, {}, {}};

  std::array<std::string_view, 3> fields;
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // Counting goes on past three fields so the message gives the real count, e.g. "1,2,3,4"
    // reports 4; only the first three are kept. With no comma left, comma - start is huge and
    // substr stops at the text's end.
    if (count < fields.size()) fields[count] = TrimBlanks(text.substr(start, comma - start));
    ++count;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (count != fields.size()) {
    return {BatchLine::Kind::Bad,
            {},
            "expected 3 comma-separated fields, found " + std::to_string(count)};
  }
  ParsedPositions parsed = ParsePositions(fields);
  if (!parsed.Problem.empty()) return {BatchLine::Kind::Bad, {}, std::move(parsed.Problem)};
  return {BatchLine::Kind::Scored, parsed.Inputs, {}};
}

}  // namespace risk::cli
