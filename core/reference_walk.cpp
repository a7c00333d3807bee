#include "core/reference_walk.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace ravnalo {

namespace {

// A vertex this close to one ruler, relative, ends a step: rounding must not let a
// shape's own vertices at its natural rulers slip past.
constexpr double kTolerance = 1e-9;

double squaredDistance(LinePoint a, LinePoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// Where [a, b] leaves the circle of radius r about c, as a fraction of the segment,
// for a inside the circle and b outside it.
double circleExit(LinePoint a, LinePoint b, LinePoint c, double r) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double fx = a.x - c.x;
    const double fy = a.y - c.y;
    const double qa = dx * dx + dy * dy;
    const double qb = fx * dx + fy * dy;
    const double qc = fx * fx + fy * fy - r * r;
    if (!(qa > 0.0)) {
        return 1.0;
    }
    const double root = std::sqrt(std::max(0.0, qb * qb - qa * qc));
    // The positive root of qa t^2 + 2 qb t + qc, in the form that subtracts nothing.
    const double t = qb >= 0.0 ? -qc / (qb + root) : (root - qb) / qa;
    return std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 1.0;
}

// Each step uses up at least a ruler's length of arc, so length / ruler bounds the number of steps
// before any is taken. A length of 1048576 accepts ruler 1 and refuses 0.5, which could take
// 2097152.
bool usableRuler(double length, double ruler) {
    return std::isfinite(ruler) && ruler > 0.0 && length / ruler <= kMaxDividerSteps;
}

struct StepCount {
    int steps = 0;
    double remainder = 0.0;
    LinePoint last{};
};

// The walk from arc `from` to arc `to` of the line (either way round), taking at most
// `maxSteps` steps; each step's end goes to `points` when given.
StepCount walkSpan(const ArcLine& line, double from, double to, double ruler, int maxSteps,
                   std::vector<LinePoint>* points) {
    const LinePoint start = pointAtArc(line, from);
    const LinePoint end = pointAtArc(line, to);
    StepCount count;
    count.last = start;
    if (points != nullptr) {
        points->push_back(start);
    }
    if (!usableRuler(line.length, ruler)) {
        return count;
    }

    // The walk's path: P_0 = start, the vertices strictly between the two arcs in the
    // walk's order, P_m = end; walked arcs measured from the start.
    const std::vector<double>& arcs = line.arcs;
    const bool ahead = to >= from;
    const std::ptrdiff_t upper =
        std::upper_bound(arcs.begin(), arcs.end(), ahead ? from : to) - arcs.begin();
    const std::ptrdiff_t lower =
        std::lower_bound(arcs.begin(), arcs.end(), ahead ? to : from) - arcs.begin();
    const std::ptrdiff_t inner = std::max<std::ptrdiff_t>(0, lower - upper);
    const std::ptrdiff_t first = ahead ? upper : lower - 1;
    const std::ptrdiff_t direction = ahead ? 1 : -1;
    const std::ptrdiff_t m = inner + 1;
    const double span = std::fabs(to - from);
    const auto vertex = [&](std::ptrdiff_t k) {
        return k == 0   ? start
               : k == m ? end
                        : line.vertices[static_cast<std::size_t>(first + direction * (k - 1))];
    };
    const auto walked = [&](std::ptrdiff_t k) {
        return k == 0   ? 0.0
               : k == m ? span
                        : (arcs[static_cast<std::size_t>(first + direction * (k - 1))] - from) *
                              static_cast<double>(direction);
    };

    const double near = ruler * (1.0 - kTolerance);
    const double nearSquared = near * near;
    const double farSquared = ruler * ruler * (1.0 + kTolerance) * (1.0 + kTolerance);
    // A vertex less than `near` away along the line is less than that in a straight
    // line: such vertices are passed over unseen, short of the arcs' own rounding.
    const double rounding = 64.0 * std::numeric_limits<double>::epsilon() * arcs.back();

    LinePoint centre = start;
    double centreArc = 0.0;
    std::ptrdiff_t segment = 0; // the centre lies on [P_segment, P_segment+1]
    while (count.steps < maxSteps) {
        // Gallop, then bisect, to the first vertex that may lie a ruler away.
        const double reach = centreArc + near - rounding;
        std::ptrdiff_t low = segment + 1;
        std::ptrdiff_t stride = 1;
        while (low + stride <= m && walked(low + stride) < reach) {
            low += stride;
            stride *= 2;
        }
        std::ptrdiff_t high = std::min(low + stride, m + 1);
        while (low < high) {
            const std::ptrdiff_t middle = low + (high - low) / 2;
            if (walked(middle) < reach) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        std::ptrdiff_t q = low;
        while (q <= m && squaredDistance(vertex(q), centre) < nearSquared) {
            ++q;
        }
        if (q > m) {
            break; // the rest of the line stays within the ruler
        }
        const LinePoint b = vertex(q);
        if (squaredDistance(b, centre) <= farSquared) {
            centre = b;
            centreArc = walked(q);
            segment = q;
        } else {
            const std::ptrdiff_t i = q - 1;
            const LinePoint a = i == segment ? centre : vertex(i);
            const double aArc = i == segment ? centreArc : walked(i);
            const double t = circleExit(a, b, centre, ruler);
            centre = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            centreArc = aArc + t * (walked(q) - aArc);
            segment = i;
        }
        ++count.steps;
        if (points != nullptr) {
            points->push_back(centre);
        }
    }
    count.last = centre;
    // Below 1 - kTolerance by the loop's end; the clamp guards the last digit.
    count.remainder =
        std::min(std::sqrt(squaredDistance(end, centre)) / ruler, std::nextafter(1.0, 0.0));
    return count;
}

// The arcs a walk from `start` runs between on a line made with two rounds when closed.
struct Span {
    double from;
    double to;
};

// With length 100 and start 30, a closed line runs from 30 to 130 forward and from 130 to 30
// backward, an open one from 30 to 100 or from 30 to 0. NaN is replaced before the clamp, which
// would let it through.
Span walkedSpan(const ArcLine& line, double start, bool forward) {
    const double s = std::isnan(start) ? 0.0 : std::clamp(start, 0.0, line.length);
    if (line.closed) {
        return forward ? Span{s, s + line.length} : Span{s + line.length, s};
    }
    return forward ? Span{s, line.length} : Span{s, 0.0};
}

StepCount walkFrom(const ArcLine& line, double ruler, double start, bool forward, int maxSteps,
                   std::vector<LinePoint>* points) {
    const Span span = walkedSpan(line, start, forward);
    return walkSpan(line, span.from, span.to, ruler, maxSteps, points);
}

DividerSteps dividerSteps(const ArcLine& line, double ruler, double start, bool forward) {
    DividerSteps result{0, 0.0, {}};
    if (line.vertices.empty()) {
        return result;
    }
    const StepCount count = walkFrom(line, ruler, start, forward, kMaxDividerSteps, &result.points);
    result.steps = count.steps;
    result.remainder = count.remainder;
    return result;
}

std::vector<LinePoint> handPoints(const PassRecord& pass) {
    std::vector<LinePoint> points;
    points.reserve(pass.points.size());
    for (const WalkPoint& p : pass.points) {
        points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    return points;
}

// The end of the first step from `start`, when there is one.
std::optional<LinePoint> firstStepEnd(const ArcLine& line, double ruler, double start,
                                      bool forward) {
    const StepCount count = walkFrom(line, ruler, start, forward, 1, nullptr);
    return count.steps == 1 ? std::optional<LinePoint>(count.last) : std::nullopt;
}

bool forwardFrom(const ArcLine& line, const std::vector<LinePoint>& hand, double ruler) {
    if (hand.size() < 2 || line.vertices.empty()) {
        return true;
    }
    const double start = nearestArc(line, hand[0]);
    const std::optional<LinePoint> ahead = firstStepEnd(line, ruler, start, true);
    const std::optional<LinePoint> back = firstStepEnd(line, ruler, start, false);
    if (!ahead || !back) {
        return ahead.has_value() || !back.has_value();
    }
    return squaredDistance(*ahead, hand[1]) <= squaredDistance(*back, hand[1]);
}

// The second round lets a closed walk from any start run past the first vertex without wrapping;
// arcLine keeps an open line at one round.
ArcLine walkedLine(const TracedLine& line) {
    return arcLine(line, line.closed ? 2 : 1);
}

} // namespace

DividerSteps walkDivider(const TracedLine& line, double ruler, double start, bool forward) {
    return dividerSteps(walkedLine(line), ruler, start, forward);
}

DividerSteps walkFromNearest(const TracedLine& line, double ruler, LinePoint near, bool forward) {
    const ArcLine arcs = walkedLine(line);
    return dividerSteps(arcs, ruler, nearestArc(arcs, near), forward);
}

bool handPassForward(const TracedLine& line, const PassRecord& pass) {
    return forwardFrom(walkedLine(line), handPoints(pass), pass.ruler);
}

DividerSteps referenceForHandPass(const TracedLine& line, const PassRecord& pass) {
    const ArcLine arcs = walkedLine(line);
    const std::vector<LinePoint> hand = handPoints(pass);
    if (hand.empty()) {
        return {0, 0.0, {}};
    }
    return dividerSteps(arcs, pass.ruler, nearestArc(arcs, hand[0]),
                        forwardFrom(arcs, hand, pass.ruler));
}

double handRemainder(const TracedLine& line, const PassRecord& pass) {
    const ArcLine arcs = walkedLine(line);
    const std::vector<LinePoint> hand = handPoints(pass);
    if (hand.empty() || arcs.vertices.empty() || pass.ruler <= 0) {
        return 0.0;
    }
    const bool forward = forwardFrom(arcs, hand, pass.ruler);
    const double start = nearestArc(arcs, hand[0]);
    const Span span = walkedSpan(arcs, start, forward);
    // On a closed line span.to is the start or the start plus one length, which is the same place
    // in the picture. A last point 25 pixels from the end with ruler 10 gives 2.5.
    return distance(hand.back(), pointAtArc(arcs, span.to)) / pass.ruler;
}

ReferenceMeasurement measureReference(const TracedLine& line, const std::vector<double>& rulers,
                                      int starts) {
    const ArcLine arcs = walkedLine(line);
    const int startCount = std::clamp(starts, 1, kMaxReferenceStarts);
    ReferenceMeasurement result;
    std::vector<FitPoint> points;
    std::vector<double> counts(static_cast<std::size_t>(startCount));
    for (const double ruler : rulers) {
        ReferenceRuler row{ruler, 0.0, 0.0, 0};
        if (!arcs.vertices.empty() && usableRuler(arcs.length, ruler)) {
            double sum = 0.0;
            for (int i = 0; i < startCount; ++i) {
                const double start = arcs.length * i / startCount;
                const StepCount ahead =
                    walkFrom(arcs, ruler, start, true, kMaxDividerSteps, nullptr);
                const StepCount back =
                    walkFrom(arcs, ruler, start, false, kMaxDividerSteps, nullptr);
                const double both = ahead.steps + ahead.remainder + back.steps + back.remainder;
                counts[static_cast<std::size_t>(i)] = arcs.closed ? both / 2.0 : both;
                sum += counts[static_cast<std::size_t>(i)];
            }
            row.meanCount = sum / startCount;
            double squares = 0.0;
            for (const double count : counts) {
                squares += (count - row.meanCount) * (count - row.meanCount);
            }
            row.sdCount = startCount > 1 ? std::sqrt(squares / (startCount - 1)) : 0.0;
            row.walks = startCount;
            if (row.meanCount > 0.0) {
                points.push_back({std::log(ruler), std::log(row.meanCount)});
            }
        }
        result.rulers.push_back(row);
    }
    result.fit = fitLogLog(points);
    return result;
}

std::vector<double> suggestedRulers(const TracedLine& line, double smallest) {
    const ArcLine arcs = arcLine(line);
    std::vector<double> rulers;
    if (arcs.vertices.size() < 2) {
        return rulers;
    }
    const double spacing = arcs.length / static_cast<double>(arcs.vertices.size() - 1);
    double ruler = std::max({std::isfinite(smallest) ? smallest : 1.0, 1.0, 2.0 * spacing});
    const double largest = arcs.length / 10.0;
    // Sixty-four steps of sqrt(2) span a factor of 2^32: more than any picture holds.
    for (int k = 0; k < 64 && ruler <= largest * (1.0 + kTolerance); ++k) {
        rulers.push_back(ruler);
        ruler *= std::sqrt(2.0);
    }
    return rulers;
}

} // namespace ravnalo
