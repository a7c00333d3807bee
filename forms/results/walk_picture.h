#pragma once
// The picture with the walk of every pass drawn on it, each in a colour of its own, and
// a legend: the figure "Spremi sliku…" saves.

#include "core/walk/Module1.h"

#include <QColor>
#include <QImage>

#include <vector>

namespace ravnalo {

// Distinct, strong colours for the passes in turn; after the last they repeat.
QColor passColour(int passIndex);

QImage walksOverPicture(const QImage& picture, const std::vector<PassRecord>& passes);

} // namespace ravnalo
