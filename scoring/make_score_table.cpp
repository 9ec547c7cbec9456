// Runs the score rule's steps over every position triple and writes the risk model's table of
// their scores and categories, as a C++ source. Run once when the library
// is built: forming the table in the compiler took a quarter of a minute.
//   make_score_table OUTPUT

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ios>
#include <vector>

#include "scoring/score_steps.h"

int main(int argc, char** argv) {
  using namespace risk::score_steps;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_score_table OUTPUT\n");
    return 2;
  }
  std::vector<double> scores;
  for (std::size_t p = 0; p < kPositions; ++p) {
    for (std::size_t e = 0; e < kPositions; ++e) {
      for (std::size_t c = 0; c < kPositions; ++c) {
        const std::int64_t product = DecimalProduct(p, e, c);
        const std::int64_t tenths = product / 100 - (ATenthBelow(p, e, c) ? 1 : 0);
        scores.push_back(static_cast<double>(tenths) / 10);
      }
    }
  }

  std::ofstream out(argv[1]);
  out << "// Written by make_score_table when the library is built.\n"
         "#include \"scoring/risk_model.h\"\n"
         "namespace risk::detail {\n"
         "const std::array<double, 51 * 51 * 51> kScores = {\n";
  // Hexadecimal: the double exactly, with no decimal reading in between.
  for (std::size_t i = 0; i < scores.size(); ++i)
    out << std::hexfloat << scores[i] << (i % kPositions == kPositions - 1 ? ",\n" : ",");
  out << "};\nconst std::array<std::uint8_t, 51 * 51 * 51> kCategories = {\n";
  for (std::size_t i = 0; i < scores.size(); ++i)
    out << static_cast<int>(risk::ScoreCategory(scores[i]))
        << (i % kPositions == kPositions - 1 ? ",\n" : ",");
  out << "};\n}  // namespace risk::detail\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_score_table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
