#pragma once
// The clipboard as the calculator window uses it: exact text, or one image in two encodings.

#include <QByteArray>

namespace risk {

class Clipboard {
 public:
  virtual ~Clipboard();
  // Replaces the whole clipboard with these bytes as plain text, exactly (CR LF kept, nothing
  // added).
  virtual void SetText(const QByteArray& bytes) = 0;
  // Replaces the whole clipboard with one image, offered as image/png and image/bmp.
  virtual void SetImage(const QByteArray& png, const QByteArray& bmp) = 0;
};

// The system clipboard through QClipboard. Both setters throw std::runtime_error
// ("Cannot open clipboard") when the clipboard does not end up holding the new contents.
// The contents outlive the program only with HandClipboardToHolders() at its end.
class SystemClipboard final : public Clipboard {
 public:
  void SetText(const QByteArray& bytes) override;
  void SetImage(const QByteArray& png, const QByteArray& bmp) override;
};

}  // namespace risk
