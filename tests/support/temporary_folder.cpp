#include "tests/support/temporary_folder.h"

#include <QFile>

#include <ftw.h>
#include <unistd.h>

#include <cstdio>

namespace ravnalo::testing {

namespace {

int removeOne(const char* path, const struct stat*, int kind, struct FTW* at) {
    if (at->level == 0) {
        return 0; // the folder itself
    }
    const int failed = kind == FTW_DP ? ::rmdir(path) : ::unlink(path);
    if (failed != 0) {
        std::perror(path);
    }
    return 0;
}

} // namespace

void removeContents(const QByteArray& folder) {
    // Depth first, so that a folder is empty when its turn comes; links are not followed.
    ::nftw(folder.constData(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}

TemporaryFolder::~TemporaryFolder() {
    if (isValid()) {
        removeContents(QFile::encodeName(path()));
    }
}

} // namespace ravnalo::testing
