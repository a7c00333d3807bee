#pragma once
// TemporaryFolder, a test's temporary folder that takes everything in it along when it goes,
// names that are not UTF-8 included: QTemporaryDir removes by Qt's names, which cannot name
// them, so such a file or folder and the temporary folder around it stayed behind.

#include <QByteArray>
#include <QTemporaryDir>

namespace ravnalo::testing {

// Everything inside folder (the file system's own bytes of its name), removed by its own
// names, links as links; the folder itself stays.
void removeContents(const QByteArray& folder);

class TemporaryFolder : public QTemporaryDir {
public:
    TemporaryFolder() = default;
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();
};

} // namespace ravnalo::testing
