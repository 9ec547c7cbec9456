#pragma once

// The command line of risk-score.

#include <span>
#include <string>
#include <string_view>

#include "scoring/risk_model.h"

namespace risk::cli {

enum class Mode { Help, Score, Table, Nomogram, Batch };

struct Command {
  Mode CommandMode = Mode::Help;
  RiskInputs Inputs;  // for Mode::Score
  std::string Error;  // one line, without a newline; empty when the arguments are good
};

// `arguments` excludes the program name.
Command ParseArguments(std::span<const char* const> arguments);

std::string UsageText();

}  // namespace risk::cli
