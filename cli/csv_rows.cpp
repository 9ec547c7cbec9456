/*
 * Formats CSV rows straight into room reserved in the output buffer. Each writer reserves an upper
 * bound, moves a cursor through the field and text helpers, then commits where it stopped. The
 * room must cover everything written between Reserve and Commit. Score rows use prepared texts for
 * positions and factors; nomogram rows convert every number.
 */
#include "cli/csv_rows.h"

namespace risk::cli {
namespace {

// Room for a row of `numbers` numbers and `texts`, with a separator or line end after each.
std::size_t RowRoom(std::size_t numbers, std::size_t texts) {
  // Each number gets kMaxNumberText bytes plus one for its separator, and texts must already
  // include their own separators; a score row asks 7 × (kMaxNumberText + 1) + category length + 1.
  return numbers * (kMaxNumberText + 1) + texts;
}

char* WriteLine(char* out, const LinePlacement& line, std::string_view direction) {
  out = WriteField(out, line.Top);
  out = WriteField(out, line.Height);
  out = WriteText(out, direction);
  *out++ = ',';
  return out;
}

}  // namespace

void ScoreRowWriter::Write(const RiskInputs& inputs) {
  // EvaluateRisk refuses positions outside 0..50, so they index the text tables safely.
  const RiskEvaluation result = EvaluateRisk(inputs);
  const auto p = static_cast<std::size_t>(inputs.ProbabilityPosition);
  const auto e = static_cast<std::size_t>(inputs.ExposurePosition);
  const auto c = static_cast<std::size_t>(inputs.ConsequencePosition);
  const std::string_view category = CategoryText(result.Category);
  // Seven numbers: three positions, three factors and the score; the category adds its length plus
  // one for the line end.
  char* cursor = out_.Reserve(RowRoom(7, category.size() + 1));
  cursor = WriteRowText(cursor, kPositionTexts[p]);
  cursor = WriteRowText(cursor, kPositionTexts[e]);
  cursor = WriteRowText(cursor, kPositionTexts[c]);
  cursor = probabilityFactors_.Write(cursor, p, result.ProbabilityFactor);
  cursor = exposureFactors_.Write(cursor, e, result.ExposureFactor);
  cursor = consequenceFactors_.Write(cursor, c, result.ConsequenceFactor);
  cursor = WriteField(cursor, result.Score);
  cursor = WriteText(cursor, category);
  *cursor++ = '\n';
  out_.Commit(cursor);
}

void WriteNomogramRow(OutputBuffer& out, const RiskInputs& inputs,
                      const NomogramPlacement& placement) {
  const std::string_view first = LineDirectionName(placement.FirstLine.Direction);
  const std::string_view second = LineDirectionName(placement.SecondLine.Direction);
  // 13 numbers: five leading fields, two per line placement, then tie, consequence, end and bar;
  // each direction text adds one for the comma that follows it.
  char* cursor = out.Reserve(RowRoom(13, first.size() + second.size() + 2));
  for (const std::int32_t number :
       {inputs.ProbabilityPosition, inputs.ExposurePosition, inputs.ConsequencePosition,
        placement.ProbabilityY, placement.ExposureY}) {
    cursor = WriteField(cursor, number);
  }
  cursor = WriteLine(cursor, placement.FirstLine, first);
  cursor = WriteField(cursor, placement.TieY);
  cursor = WriteField(cursor, placement.ConsequenceY);
  cursor = WriteLine(cursor, placement.SecondLine, second);
  cursor = WriteField(cursor, placement.EndY);
  cursor = WriteNumber(cursor, placement.BarPosition);
  *cursor++ = '\n';
  out.Commit(cursor);
}

}  // namespace risk::cli
