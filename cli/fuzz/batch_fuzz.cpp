// libFuzzer target: bytes through the real --batch (line reader, line parser, rows, messages),
// held against a plain reading of the same bytes written here from the rules alone:
//   lines end at "\n"; one trailing CR is dropped; blank lines and lines whose first non-blank
//   character is "#" are skipped; other lines over 1024 bytes are refused; a good line is three
//   comma-separated fields of digits only, blanks (space, tab) around each, each 0 to 50.
// The first two bytes choose the length of a comment put in front, so that the lines after it
// meet the reader's 64 KiB buffer boundary at every offset.

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/output_buffer.h"

namespace {

struct Expected {
  std::vector<std::string> rows;   // "P,E,C" of each scored line, in order
  std::vector<std::uint64_t> bad;  // numbers of the refused lines
};

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The position's shortest decimal text, or "" when the field holds none.
std::string Position(std::string_view field) {
  field = Trim(field);
  if (field.empty()) return {};
  for (const char c : field) {
    if (c < '0' || c > '9') return {};
  }
  while (field.size() > 1 && field.front() == '0') field.remove_prefix(1);
  if (field.size() > 2 || std::atoi(std::string(field).c_str()) > 50) return {};
  return std::string(field);
}

Expected Reference(std::string_view input) {
  Expected expected;
  std::uint64_t number = 0;
  while (!input.empty()) {
    const auto end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    ++number;
    const bool overlong = line.size() > risk::cli::kMaxBatchLineBytes;
    // Only the start of an overlong line is looked at.
    std::string_view kept = line.substr(0, risk::cli::kMaxBatchLineBytes);
    if (kept.ends_with('\r')) kept.remove_suffix(1);
    const std::string_view trimmed = Trim(kept);
    if (!trimmed.empty() && trimmed.front() == '#') continue;
    if (overlong) {
      expected.bad.push_back(number);
      continue;
    }
    if (trimmed.empty()) continue;
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
      const auto comma = kept.find(',', start);
      fields.push_back(kept.substr(start, comma == std::string_view::npos ? comma : comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    std::string row;
    bool good = fields.size() == 3;
    for (std::size_t i = 0; good && i < 3; ++i) {
      const std::string position = Position(fields[i]);
      good = !position.empty();
      row += (i ? "," : "") + position;
    }
    if (good) {
      expected.rows.push_back(row);
    } else {
      expected.bad.push_back(number);
    }
  }
  return expected;
}

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "batch_fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

std::string Text(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "|";
  return text;
}

std::string Text(const std::vector<std::uint64_t>& numbers) {
  std::string text;
  for (const std::uint64_t number : numbers) text += std::to_string(number) + " ";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input;
  if (size >= 2) {
    const std::size_t pad = (std::size_t{data[0]} << 8 | data[1]) * 2;  // up to 128 KiB
    if (pad > 0) input = "#" + std::string(pad - 1, '-') + "\n";
    data += 2;
    size -= 2;
  }
  input.append(reinterpret_cast<const char*>(data), size);

  const int fd = memfd_create("batch", 0);
  if (fd < 0 || write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size()) ||
      lseek(fd, 0, SEEK_SET) != 0) {
    Fail("memfd", std::strerror(errno));
  }
  char* outText = nullptr;
  char* errText = nullptr;
  std::size_t outSize = 0;
  std::size_t errSize = 0;
  std::FILE* outStream = open_memstream(&outText, &outSize);
  std::FILE* errStream = open_memstream(&errText, &errSize);
  bool allGood = false;
  {
    risk::cli::OutputBuffer out(outStream);
    allGood = risk::cli::RunBatch(fd, out, errStream);
    if (!out.Flush()) Fail("output", "flush failed");
  }
  std::fclose(outStream);
  std::fclose(errStream);
  close(fd);
  const std::string output(outText, outSize);
  const std::string errors(errText, errSize);
  std::free(outText);
  std::free(errText);

  const Expected expected = Reference(input);

  // Rows: the header, then per scored line its positions as written, then the scores.
  constexpr std::string_view kHeader = "probability,exposure,consequence,";
  if (!output.starts_with(kHeader)) Fail("no header", output.substr(0, 100));
  std::vector<std::string> rows;
  std::size_t at = output.find('\n') + 1;
  while (at < output.size()) {
    const auto end = output.find('\n', at);
    if (end == std::string::npos) Fail("row without line end", output.substr(at));
    const std::string row = output.substr(at, end - at);
    std::size_t third = row.find(',');
    third = third == std::string::npos ? third : row.find(',', third + 1);
    third = third == std::string::npos ? third : row.find(',', third + 1);
    rows.push_back(row.substr(0, third));
    at = end + 1;
  }
  if (rows != expected.rows) Fail("rows", Text(rows) + " expected " + Text(expected.rows));

  // Messages: one printable line per refused line, naming it.
  std::vector<std::uint64_t> bad;
  std::size_t from = 0;
  while (from < errors.size()) {
    const auto end = errors.find('\n', from);
    if (end == std::string::npos) Fail("message without line end", errors.substr(from));
    const std::string message = errors.substr(from, end - from);
    constexpr std::string_view kPrefix = "risk-score: line ";
    if (!message.starts_with(kPrefix) || message.size() > 200) Fail("message", message);
    for (const char c : message) {
      if (c < 0x20 || c > 0x7e) Fail("unprintable message", message);
    }
    bad.push_back(std::strtoull(message.c_str() + kPrefix.size(), nullptr, 10));
    from = end + 1;
  }
  if (bad != expected.bad) Fail("refused lines", Text(bad) + " expected " + Text(expected.bad));
  if (allGood != expected.bad.empty()) Fail("result", allGood ? "good" : "bad");
  return 0;
}
