#pragma once
// Marks the contents that SystemClipboard placed: once another program has the clipboard, Qt
// hands back a reader for that program's contents instead, even where ownsClipboard() still
// says true (after a refused SetSelectionOwner). Internal to the clipboard service.

#include <QMimeData>

namespace risk::clipboard_internal {

class PlacedMimeData final : public QMimeData {};

}  // namespace risk::clipboard_internal
