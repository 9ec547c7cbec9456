#pragma once

#include <string>
#include <string_view>

namespace risk::cli {

// Input text as it may appear in a one-line message: in double quotes, cut to a few dozen
// bytes, and with control and non-ASCII bytes written as \xHH, so random input can neither
// flood the terminal nor break the line.
std::string QuoteForMessage(std::string_view text);

}  // namespace risk::cli
