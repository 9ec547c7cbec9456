#pragma once
// Where OK and Cancel also write their answer, beside the clipboard, for `answer=$(risk)`.
// The window's tests put their own in its place.

#include <string_view>

namespace risk {

class AnswerCopy {
 public:
  virtual ~AnswerCopy() = default;
  // Writes the answer's text. Never throws: whatever becomes of the copy, the clipboard holds
  // the answer.
  virtual void Write(std::string_view text) = 0;
};

}  // namespace risk
