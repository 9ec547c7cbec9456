/*
 * Turns the program's arguments into a Command: either a known option, which must stand alone, or
 * exactly three positions handed to ParsePositions. Every failure comes back through Failure with
 * a one-line error. The usage text is built on each call because it embeds the batch line limit.
 */
#include "cli/arguments.h"

#include <array>

#include "cli/batch.h"
#include "cli/message_text.h"
#include "cli/positions.h"

namespace risk::cli {

// The line limit is spliced in from kMaxBatchLineBytes, so the text stays true if that constant
// changes.
std::string UsageText() {
  return "Usage: risk-score P E C\n"
         "       risk-score --table | --nomogram | --batch | --help\n"
         "\n"
         "Scores a risk as probability x exposure x consequence from three slider\n"
         "positions, each a whole number from 0 to 50 written in plain digits.\n"
         "\n"
         "  P E C        print the six result lines: OK, the three scale labels (blanks\n"
         "               kept), the score and its category\n"
         "  --table      CSV of factors, score and category for every triple of\n"
         "               positions, probability outermost, consequence innermost\n"
         "  --nomogram   CSV of the calculator window's nomogram geometry for every triple\n"
         "  --batch      read lines P,E,C from standard input, write --table rows for them;\n"
         "               blanks around fields and a CR before the line end are allowed,\n"
         "               blank lines and lines starting with # are skipped, lines longer\n"
         "               than " +
         std::to_string(kMaxBatchLineBytes) +
         " bytes are refused; each bad line is reported on standard\n"
         "               error with its number and gets no row\n"
         "  --help, -h   show this text\n"
         "\n"
         "Exit status: 0 success, 1 a bad --batch line or an input/output error,\n"
         "2 wrong arguments.\n";
}

namespace {

struct Option {
  std::string_view Name;
  Mode OptionMode;
};

// Matched by exact text only after LooksLikeOption says yes; -h and --help lead to the same mode.
constexpr std::array<Option, 5> kOptions{{
    {"--help", Mode::Help},
    {"-h", Mode::Help},
    {"--table", Mode::Table},
    {"--nomogram", Mode::Nomogram},
    {"--batch", Mode::Batch},
}};

// Every failure reports Mode::Help with default inputs; the non-empty error text is what marks it
// as a failure.
Command Failure(std::string error) {
  return {Mode::Help, {}, std::move(error)};
}

// "-1" is a (bad) position, "--x" and "-x" are options.
bool LooksLikeOption(std::string_view argument) {
  // A lone "-" fails the size test and so counts as a position; "-5" has a digit after the dash,
  // so it skips the option table and goes on to the count and position parsing below.
  return argument.size() > 1 && argument.front() == '-' &&
         !(argument[1] >= '0' && argument[1] <= '9');
}

}  // namespace

Command ParseArguments(std::span<const char* const> arguments) {
  // No arguments at all is an error, not a request for the help text.
  if (arguments.empty()) return Failure("expected three positions or an option (see --help)");
  const std::string_view first = arguments.front();
  if (LooksLikeOption(first)) {
    for (const Option& option : kOptions) {
      if (option.Name != first) continue;
      // Extra words after a known option, as in "--table 3", are refused rather than ignored.
      if (arguments.size() > 1) {
        return Failure(std::string(first) + " takes no further arguments (see --help)");
      }
      return {option.OptionMode, {}, {}};
    }
    return Failure("unknown option " + QuoteForMessage(first) + " (see --help)");
  }
  // Checked only after the option branch, so "-x 1 2" is reported as an unknown option, not as a
  // wrong count.
  if (arguments.size() != 3) {
    return Failure("expected three positions, got " + std::to_string(arguments.size()) +
                   " (see --help)");
  }
  ParsedPositions parsed = ParsePositions({arguments[0], arguments[1], arguments[2]});
  // The position parser's own message is passed on unchanged.
  if (!parsed.Problem.empty()) return Failure(std::move(parsed.Problem));
  return {Mode::Score, parsed.Inputs, {}};
}

}  // namespace risk::cli
