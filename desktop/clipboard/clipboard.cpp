#include "desktop/clipboard/clipboard.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include "desktop/clipboard/placed_mime_data.h"

namespace risk {
namespace {

using clipboard_internal::PlacedMimeData;

// A fresh object replaces everything the clipboard held, so nothing of the old contents stays.
// Who deletes the contents Qt is given differs between its clipboards: xcb's, and the Wayland
// one from Qt 6.8 on, delete what they held once new contents replace it; Qt 6.4's Wayland
// clipboard never deletes it. So the earlier contents are deleted here only where Qt has not
// deleted them already, and only once the new ones have taken their place.
void Place(std::unique_ptr<PlacedMimeData> data) {
  static QPointer<PlacedMimeData> latest;
  QClipboard* clipboard = QGuiApplication::clipboard();
  PlacedMimeData* placed = data.release();
  const QPointer<PlacedMimeData> replaced = std::exchange(latest, placed);
  clipboard->setMimeData(placed);
  // On X11 Qt only warns when the server refuses it the selection; the data Qt hands back is
  // then another owner's, not ours. Where nothing took the new contents, the earlier ones may
  // still be Qt's: they stay.
  if (clipboard->mimeData() != placed) throw std::runtime_error("Cannot open clipboard");
  delete replaced.data();
}

}  // namespace

Clipboard::~Clipboard() = default;

void SystemClipboard::SetText(const QByteArray& bytes) {
  auto data = std::make_unique<PlacedMimeData>();
  // As raw data rather than setText(): no round trip through QString, the bytes stay as given.
  data->setData(QStringLiteral("text/plain"), bytes);
  Place(std::move(data));
}

void SystemClipboard::SetImage(const QByteArray& png, const QByteArray& bmp) {
  auto data = std::make_unique<PlacedMimeData>();
  // Not setImageData(): that would add Qt's own image formats and every encoder it knows.
  data->setData(QStringLiteral("image/png"), png);
  data->setData(QStringLiteral("image/bmp"), bmp);
  Place(std::move(data));
}

}  // namespace risk
