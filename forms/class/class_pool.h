#pragma once
// A class's lab files read and pooled, off the window's thread and without one (for
// "ravnalo --razred"): every file read and checked at once on the pool's threads, each
// distinct trace's reference walk worked out once for every student who walked it, and the
// rows of the class table.

#include "core/walk/class_table.h"
#include "core/walk/lab_contents.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace ravnalo {

struct PooledClass {
    // The labs read, each at a place of its own, and by the file's name.
    std::vector<std::shared_ptr<const LabContents>> labs;
    std::vector<ClassLab> entries;
    // The files that are no lab, each "name: why".
    QStringList problems;
    std::vector<ClassRow> rows;
};

// The lab files among the paths, a folder's own .ravnalo files in their place, each once.
QStringList labFilesIn(const QStringList& pathsOrFolders);

// Reads and pools the files (paths as Qt names them). Blocks; the work runs in parallel.
PooledClass poolClass(const QStringList& files);

} // namespace ravnalo
