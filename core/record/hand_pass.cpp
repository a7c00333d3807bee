#include "core/record/hand_pass.h"

namespace ravnalo {

std::vector<LinePoint> handPoints(const PassRecord& pass) {
    std::vector<LinePoint> points;
    points.reserve(pass.points.size());
    for (const WalkPoint& p : pass.points) {
        points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    return points;
}

bool handPassForward(const TracedLine& line, const PassRecord& pass) {
    return handWalkForward(line, handPoints(pass), pass.ruler);
}

DividerSteps referenceForHandPass(const TracedLine& line, const PassRecord& pass) {
    return referenceForHandWalk(line, handPoints(pass), pass.ruler);
}

double handRemainder(const TracedLine& line, const PassRecord& pass) {
    return handWalkRemainder(line, handPoints(pass), pass.ruler);
}

} // namespace ravnalo
