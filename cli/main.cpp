// risk-score: the risk model without the window, for calling programs, batch use and audit.

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <span>

#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/built_table.h"
#include "cli/output_buffer.h"
#include "cli/tables.h"

namespace {

using namespace risk::cli;

// One output line per string that BuildResultLines makes from the evaluated inputs.
void WriteResultLines(OutputBuffer& out, const risk::RiskInputs& inputs) {
  for (const std::string& line : risk::BuildResultLines(risk::EvaluateRisk(inputs), ".")) {
    out.Append(line);
    out.Append("\n");
  }
}

// True when every input was good.
bool Run(const Command& command, OutputBuffer& out) {
  switch (command.CommandMode) {
    case Mode::Help:
      out.Append(UsageText());
      return true;
    case Mode::Score:
      WriteResultLines(out, command.Inputs);
      return true;
    case Mode::Table:
      out.WriteThrough(BuiltScoreTable());
      return true;
    case Mode::Nomogram:
      WriteNomogramTable(out);
      return true;
    case Mode::Batch:
      // The only mode whose result can be false; RunBatch reads standard input and is handed
      // stderr.
      return RunBatch(STDIN_FILENO, out, stderr);
  }
  // Reached only for a mode outside the listed cases.
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is the program name, and may be missing altogether.
  const std::span<const char* const> all(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
  // Drops the program name; with argc 0 an empty span is parsed.
  const Command command = ParseArguments(all.empty() ? all : all.subspan(1));
  if (!command.Error.empty()) {
    std::fprintf(stderr, "risk-score: %s\n", command.Error.c_str());
    // Status 2 marks an argument error; 1 marks bad input, a failed write or an exception.
    return 2;
  }
  OutputBuffer out(stdout);
  try {
    const bool allGood = Run(command, out);
    // Failed writes made during Run are remembered by the buffer and reported only here.
    if (!out.Flush()) {
      std::fprintf(stderr, "risk-score: cannot write standard output\n");
      return 1;
    }
    return allGood ? 0 : 1;
  } catch (const std::exception& error) {
    // Output produced before the exception is still written.
    out.Flush();
    std::fprintf(stderr, "risk-score: %s\n", error.what());
    return 1;
  }
}
