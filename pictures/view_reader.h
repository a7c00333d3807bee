#pragma once
// One reading of an opened picture file: its format known by its first bytes, the view
// asked for read by that format's reader, or by Qt's, into a row sink.

#include "files/read_only_file.h"
#include "pictures/picture_loader.h"
#include "pictures/view_request.h"

namespace ravnalo::pictures {

// name is the file's as the message shows it.
LoadedPicture readOpenedView(const files::ReadOnlyFile& file, const QString& name,
                             const ViewRequest& request, QColor background, ReadControl* control);

// The message for a file that cannot be shown.
LoadedPicture refusedPicture(const QString& name, const QString& reason);

} // namespace ravnalo::pictures
