#pragma once

// One line of --batch input: "P,E,C" with blanks (spaces, tabs) allowed around each field
// and one trailing CR dropped, so CR LF files work. Lines that are blank or whose first
// non-blank character is "#" are skipped.

#include <string>
#include <string_view>

#include "scoring/risk_model.h"

namespace risk::cli {

struct BatchLine {
  enum class Kind { Blank, Comment, Scored, Bad };
  Kind LineKind = Kind::Blank;
  RiskInputs Inputs;    // for Scored
  std::string Problem;  // for Bad
};

BatchLine ParseBatchLine(std::string_view text);

}  // namespace risk::cli
