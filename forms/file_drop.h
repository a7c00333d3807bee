#pragma once
// What a drag over the main window brings: a picture file to open, or nothing for us.

#include <QByteArray>

class QDropEvent;
class QMimeData;

namespace ravnalo {

// The first local file among the dragged URLs, by its name as the system holds it, byte
// for byte: the URL's percent-encoded path keeps a name that is not valid UTF-8, which
// QUrl::toLocalFile would turn into another. Empty when the drag brings no local file.
QByteArray droppedFile(const QMimeData& data);

// Accepts a drag or drop (enter, move or drop event) that brings a local file, as a copy
// or a link, and gives the file; ignores anything else and gives nothing. A move is never
// accepted: its source would delete the file once the drop is done.
QByteArray acceptFileDrop(QDropEvent& event);

} // namespace ravnalo
