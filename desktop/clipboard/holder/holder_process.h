#pragma once
// What every clipboard holder does around serving: it finds the payload and the ready pipe that
// the program opened for it, leaves the program's process tree, and gives its one answer.

#include <string>
#include <string_view>
#include <vector>

#include "desktop/clipboard/holder_payload.h"

namespace risk::holder {

// Checks that the program started us (else a hint on standard error and exit code 2), forks so
// that the serving process is nobody's child and no session leader, and reads the payload into
// `storage`, which the returned targets point into. Fails on a malformed payload.
std::vector<Target> BeginHolding(std::string_view name, std::string& storage);

// The one line the program waits for, with our PID: the clipboard is ours from now on.
void ReportReady();

// Returns once the program has closed the go pipe, or at once where it gave none.
void AwaitGo();

// The one line, with why we could not hold the clipboard; then ends the process.
[[noreturn]] void Fail(std::string_view why);

}  // namespace risk::holder
