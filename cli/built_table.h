#pragma once

// The bytes of --table, written by make_table_bytes when the program was built.

#include <string_view>

namespace risk::cli {

std::string_view BuiltScoreTable();

}  // namespace risk::cli
