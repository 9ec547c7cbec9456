#pragma once
// A start without a display: Qt would abort with a message about its platform plugins. While
// the application object is being made, this watch holds Qt's messages back; if no platform
// can be opened, it says in one line which display was missing and ends the program with
// kNoDisplayExitCode, the one exit code that is not 0, so that a caller does not take what an
// earlier run left on the clipboard for an answer.

namespace risk {

inline constexpr int kNoDisplayExitCode = 1;

class DisplayFailureWatch {
 public:
  // `argc` and `argv` as main has them, before Qt takes its own options out.
  DisplayFailureWatch(int argc, char** argv);
  // The application object stands: the messages held back go out as Qt would have sent them.
  void Stop();
  ~DisplayFailureWatch() { Stop(); }

  DisplayFailureWatch(const DisplayFailureWatch&) = delete;
  DisplayFailureWatch& operator=(const DisplayFailureWatch&) = delete;
};

}  // namespace risk
