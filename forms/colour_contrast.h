#pragma once
// How far apart two colours stand for the eye: the contrast ratio of their relative
// luminances (1 : 1 for the same, 21 : 1 for black and white), as the guidelines for
// readable graphics count it.

#include <QColor>

namespace ravnalo {

double relativeLuminance(QColor colour);
double contrastRatio(QColor a, QColor b);

} // namespace ravnalo
