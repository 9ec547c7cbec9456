// Runs the score rule's steps over every position triple and writes the risk model's table of
// the triples that they put a tenth below their decimal product, as a C++ header. Run once
// when the library is built: forming the table in the compiler took a quarter of a minute.
//   make_tenth_below_table OUTPUT

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "scoring/score_steps.h"

int main(int argc, char** argv) {
  using namespace risk::score_steps;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_tenth_below_table OUTPUT\n");
    return 2;
  }
  std::array<std::uint64_t, (kTriples + 63) / 64> bits{};
  for (std::size_t p = 0; p < kPositions; ++p) {
    for (std::size_t e = 0; e < kPositions; ++e) {
      for (std::size_t c = 0; c < kPositions; ++c) {
        if (!ATenthBelow(p, e, c)) continue;
        const std::size_t index = TripleIndex(p, e, c);
        bits[index / 64] |= std::uint64_t{1} << (index % 64);
      }
    }
  }

  std::ofstream out(argv[1]);
  out << "#pragma once\n// Written by make_tenth_below_table when the library is built.\n"
         "#include <array>\n#include <cstdint>\nnamespace risk::score_steps {\n"
         "inline constexpr std::array<std::uint64_t, "
      << bits.size() << "> kTenthBelowBits = {\n";
  for (std::uint64_t word : bits) out << "    0x" << std::hex << word << "u,\n";
  out << "};\n}  // namespace risk::score_steps\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_tenth_below_table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
