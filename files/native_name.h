#pragma once
// The file system's own bytes for a path as Qt shows it. Qt decodes every name as UTF-8,
// so a name that is not (written on another system) shows with replacement characters,
// and encodes back to other bytes: saved by those, it would be a new file beside the
// one the user chose, or a folder that does not exist.

#include <QByteArray>
#include <QString>

namespace ravnalo::files {

// Each part of the path that is not there by its encoded bytes is looked for among its
// folder's entries by how it shows; one entry that shows so gives its own bytes. A part
// found nowhere (a new name), or shown alike by several entries, keeps its encoded bytes.
QByteArray nativePathOf(const QString& shownPath);

} // namespace ravnalo::files
