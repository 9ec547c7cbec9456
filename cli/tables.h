#pragma once

// --table and --nomogram: a header and one row for every triple of positions, probability
// outermost and consequence innermost.

#include "cli/output_buffer.h"

namespace risk::cli {

void WriteScoreTable(OutputBuffer& out);
void WriteNomogramTable(OutputBuffer& out);

}  // namespace risk::cli
