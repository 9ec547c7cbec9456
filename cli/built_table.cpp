#include "cli/built_table.h"

// The file goes into the program as it is: a C array of its 5 MB would take the compiler
// far longer than the assembler's copy.
asm(".pushsection .rodata.risk_score_table, \"a\"\n"
    ".balign 64\n"
    "risk_score_table_begin:\n"
    ".incbin \"" RISK_TABLE_BYTES
    "\"\n"
    "risk_score_table_end:\n"
    ".popsection\n");

extern "C" const char risk_score_table_begin[];
extern "C" const char risk_score_table_end[];

namespace risk::cli {

std::string_view BuiltScoreTable() {
  return {risk_score_table_begin,
          static_cast<std::size_t>(risk_score_table_end - risk_score_table_begin)};
}

}  // namespace risk::cli
