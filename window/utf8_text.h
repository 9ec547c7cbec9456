#pragma once

// The core's texts are UTF-8 views; this is how the window turns them into Qt's strings.

#include <string_view>

#include <QString>

namespace risk {

inline QString Utf8Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace risk
