#pragma once

// What the window tests expect of the window, formed from the core independently of it.

#include <string>

#include <QString>

#include "controls/tabc_line.h"
#include "scoring/nomogram.h"
#include "scoring/risk_model.h"

namespace risk {

// The result memo's text for the positions: six lines, each ended by CR LF.
inline QString ExpectedMemo(const RiskInputs& inputs, const char* separator = ".") {
  QString text;
  for (const std::string& line : BuildResultLines(EvaluateRisk(inputs), separator)) {
    text += QString::fromStdString(line) + "\r\n";
  }
  return text;
}

// The placement that a line control holds, as the window reads it back.
inline LinePlacement Placement(const TabcLine& line) {
  return {line.Top(), line.Height(), line.Direction()};
}

}  // namespace risk
