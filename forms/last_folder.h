#pragma once
// Where the file dialogs start: the folder the user last opened a picture from or saved
// into since the program started. One value shared by the opening and the saving.

#include <QString>

namespace ravnalo {

struct LastFolder {
    QString path; // empty until the first file
};

} // namespace ravnalo
