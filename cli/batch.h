#pragma once

// --batch: scores "P,E,C" lines from a file descriptor into --table rows.

#include <cstdio>

#include "cli/output_buffer.h"

namespace risk::cli {

// Longest line kept; longer lines are refused whole, so memory stays constant.
inline constexpr std::size_t kMaxBatchLineBytes = 1024;

// Writes the header and one row per good line; reports each bad line on `errors` with its
// number. True when no line was bad. Throws std::system_error when reading fails.
bool RunBatch(int inputFd, OutputBuffer& out, std::FILE* errors);

}  // namespace risk::cli
