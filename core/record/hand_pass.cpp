/*
 * Hands a recorded pass to the walk functions of the traced line. Each of the three calls converts
 * the points with handPoints and takes the ruler from rulerOnPicture, so that points and ruler are
 * both measured on the picture.
 */
#include "core/record/hand_pass.h"

namespace ravnalo {

std::vector<LinePoint> handPoints(const PassRecord& pass) {
    std::vector<LinePoint> points;
    points.reserve(pass.points.size());
    for (const PicturePixel& p : pass.points) {
        points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    return points;
}

bool handPassForward(const TracedLine& line, const PassRecord& pass) {
    return handWalkForward(line, handPoints(pass), rulerOnPicture(pass));
}

DividerSteps referenceForHandPass(const TracedLine& line, const PassRecord& pass) {
    return referenceForHandWalk(line, handPoints(pass), rulerOnPicture(pass));
}

double handRemainder(const TracedLine& line, const PassRecord& pass) {
    return handWalkRemainder(line, handPoints(pass), rulerOnPicture(pass));
}

} // namespace ravnalo
