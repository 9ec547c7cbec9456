#pragma once

// Reading slider positions typed by a person or a calling program: plain decimal digits,
// 0 to 50. Shared by the command line and --batch so both accept exactly the same texts.

#include <array>
#include <string>
#include <string_view>

#include "scoring/risk_model.h"

namespace risk::cli {

// In the order of RiskInputs and of every CSV row.
inline constexpr std::array<std::string_view, 3> kPositionNames{"probability", "exposure",
                                                                "consequence"};

// Empty when all three are valid; otherwise a one-line account of the first bad field.
struct ParsedPositions {
  RiskInputs Inputs;
  std::string Problem;
};

// Digits only (leading zeros allowed); signs, blanks and decimals are refused.
ParsedPositions ParsePositions(const std::array<std::string_view, 3>& fields);

}  // namespace risk::cli
