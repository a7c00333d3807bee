/*
 * Finds the first local file in a drag and answers the event with a copy, else a link, else a
 * refusal.
 */
#include "forms/file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace ravnalo {

QByteArray droppedFile(const QMimeData& data) {
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile() && !url.path().isEmpty()) {
            // The encoded path is plain ASCII, so toLatin1 loses nothing; decoding turns "%E9"
            // back into the one byte E9.
            return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        }
    }
    return {};
}

QByteArray acceptFileDrop(QDropEvent& event) {
    const Qt::DropActions possible = event.possibleActions();
    const Qt::DropAction action = possible.testFlag(Qt::CopyAction)   ? Qt::CopyAction
                                  : possible.testFlag(Qt::LinkAction) ? Qt::LinkAction
                                                                      : Qt::IgnoreAction;
    const QByteArray file =
        event.mimeData() != nullptr ? droppedFile(*event.mimeData()) : QByteArray();
    if (action == Qt::IgnoreAction || file.isEmpty()) {
        event.ignore();
        return {};
    }
    // Set before accepting, since the action proposed may be a move.
    event.setDropAction(action);
    event.accept();
    return file;
}

} // namespace ravnalo
