#pragma once
// The picture with the walk of every pass drawn on it, each in a colour of its own, and
// a legend: the figure "Spremi sliku…" saves.

#include "core/walk/Module1.h"

#include <QColor>
#include <QImage>

#include <vector>

namespace ravnalo {

// Distinct, strong colours for the passes in turn, told apart with the common colour-vision
// deficiencies; after the last they repeat.
QColor passColour(int passIndex);
// The outline a pass is drawn within, white or black, at least 3 : 1 from its colour.
QColor passOutline(int passIndex);

// picture is what the area shows of the picture through view; the walks lie where their
// points lie on it.
QImage walksOverPicture(const QImage& picture, const PictureView& view,
                        const std::vector<PassRecord>& passes);

} // namespace ravnalo
