/*
 * Streams input lines through the reader and the line parser, writing the header once and then one
 * row per scored line into the shared buffer. Refused lines are reported on the error stream with
 * their numbers; a bad line does not stop the run, it only makes the result false.
 */
#include "cli/batch.h"

#include "cli/batch_line.h"
#include "cli/csv_rows.h"
#include "cli/line_reader.h"

namespace risk::cli {

bool RunBatch(int inputFd, OutputBuffer& out, std::FILE* errors) {
  out.Append(kScoreHeader);
  ScoreRowWriter rows(out);
  // The reader gets the line limit and a way to flush the rows written so far.
  LineReader reader(inputFd, kMaxBatchLineBytes, [&out] { out.Flush(); });
  bool allGood = true;
  InputLine line;
  while (reader.Next(line)) {
    const BatchLine parsed = ParseBatchLine(line.Text);
    // Only a comment can be told from its start; any other overlong line is refused whole.
    if (line.Overlong && parsed.LineKind != BatchLine::Kind::Comment) {
      std::fprintf(errors, "risk-score: line %llu: longer than %zu bytes\n",
                   static_cast<unsigned long long>(line.Number), kMaxBatchLineBytes);
      allGood = false;
      continue;
    }
    switch (parsed.LineKind) {
      case BatchLine::Kind::Blank:
      case BatchLine::Kind::Comment:
        break;
      case BatchLine::Kind::Scored:
        rows.Write(parsed.Inputs);
        break;
      case BatchLine::Kind::Bad:
        std::fprintf(errors, "risk-score: line %llu: %s\n",
                     static_cast<unsigned long long>(line.Number), parsed.Problem.c_str());
        allGood = false;
        break;
    }
  }
  return allGood;
}

}  // namespace risk::cli
