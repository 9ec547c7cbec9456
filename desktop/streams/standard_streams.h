#pragma once
// The standard streams of a program that a caller may start with any of them closed, full or
// unread: none of that may cost the answer on the clipboard.

#include <cstdio>
#include <string_view>

#include "desktop/streams/answer_copy.h"

namespace risk {

// Call first in main, before anything opens a file or a connection: opens /dev/null on each of
// descriptors 0, 1 and 2 that is closed, so that no file or connection of the program takes
// their place, and ignores SIGPIPE, so that a reader that has gone makes a write fail instead
// of ending the program.
void GuardStandardStreams();

// The answer's copy on a stream, standard output in the program. A write that fails (a reader
// that has gone, a full disk) is reported on standard error, and the program goes on.
class StreamAnswerCopy final : public AnswerCopy {
 public:
  explicit StreamAnswerCopy(std::FILE* stream) : stream_(stream) {}
  void Write(std::string_view text) override;

 private:
  std::FILE* stream_;
};

}  // namespace risk
