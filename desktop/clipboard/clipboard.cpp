#include "desktop/clipboard/clipboard.h"

#include <memory>
#include <stdexcept>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "desktop/clipboard/placed_mime_data.h"

namespace risk {
namespace {

using clipboard_internal::PlacedMimeData;

// A fresh object replaces everything the clipboard held, so nothing of the old contents stays.
void Place(std::unique_ptr<PlacedMimeData> data) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  QMimeData* placed = data.get();
  // Qt's Wayland clipboard (6.4) never deletes the data it is given: the program keeps the
  // latest until the next replaces it, when Qt no longer offers it, or until the very end.
  static std::unique_ptr<PlacedMimeData> keptForWayland;
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    clipboard->setMimeData(placed);
    keptForWayland = std::move(data);
  } else {
    clipboard->setMimeData(data.release());
  }
  // On X11 Qt only warns when the server refuses it the selection; the data Qt hands back is
  // then another owner's, not ours.
  if (clipboard->mimeData() != placed) throw std::runtime_error("Cannot open clipboard");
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
