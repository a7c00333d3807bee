/*
 * Walks rulers along a traced line, singly or from many starts, and turns the steps into counts
 * and a fit. Walks use the ArcLine of walkedLine, which holds a closed line twice so that a full
 * round from any start is one unbroken span. walkedSpan turns a start and a direction into two
 * arcs, and a DividerWalker steps between them. For a hand walk, nearestArc and forwardFrom supply
 * the start and direction; measureReference instead prepares all its walkers, runs them together
 * and reads them back in the order it made them.
 */
#include "core/geometry/reference_walk.h"

#include "core/geometry/divider_walker.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace ravnalo {

namespace {

// A step covers at least a ruler's length of arc, so length / ruler bounds the steps before any
// walk begins: a length of 1000 with ruler 0.0005 could need 2,000,000, above the limit of
// 1,048,576.
bool usableRuler(double length, double ruler) {
    return walkableRuler(ruler) && length / ruler <= kMaxDividerSteps;
}

struct StepCount {
    int steps = 0;
    double remainder = 0.0;
    LinePoint last{};
};

StepCount stepCount(const DividerWalker& walker) {
    return {walker.steps(), walker.remainder(), walker.centre()};
}

// A usable ruler as given; any other as one that walks nothing.
double walkedRuler(const ArcLine& line, double ruler) {
    return usableRuler(line.length, ruler) ? ruler : 0.0;
}

// The walk from arc `from` to arc `to` of the line (either way round), taking at most
// `maxSteps` steps; each step's end goes to `points` when given.
StepCount walkSpan(const ArcLine& line, double from, double to, double ruler, int maxSteps,
                   std::vector<LinePoint>* points) {
    DividerWalker walker(line, from, to, walkedRuler(line, ruler));
    if (points != nullptr) {
        points->push_back(walker.centre());
    }
    while (!walker.done() && walker.steps() < maxSteps) {
        walker.step();
        // A call of step() may end the walk without adding a step. Comparing sizes adds a point
        // only when the step count has risen, which relies on `points` being empty when the walk
        // starts.
        if (points != nullptr && points->size() < static_cast<std::size_t>(walker.steps()) + 1) {
            points->push_back(walker.centre());
        }
    }
    return stepCount(walker);
}

// The arcs a walk from `start` runs between on a line made with two rounds when closed.
struct Span {
    double from;
    double to;
};

// For a length of 100 and a start at 30, an open line gives 30 to 100 ahead and 30 to 0 back; a
// closed one gives 30 to 130 and 130 to 30. NaN is tested first because clamp would let it
// through.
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

// The end of the first step from `start`, when there is one.
std::optional<LinePoint> firstStepEnd(const ArcLine& line, double ruler, double start,
                                      bool forward) {
    const StepCount count = walkFrom(line, ruler, start, forward, 1, nullptr);
    return count.steps == 1 ? std::optional<LinePoint>(count.last) : std::nullopt;
}

// Takes one trial step each way from the hand walk's start and compares where they end with the
// hand's second point; a tie goes forward.
bool forwardFrom(const ArcLine& line, std::span<const LinePoint> hand, double ruler) {
    if (hand.size() < 2 || line.vertices.empty()) {
        return true;
    }
    const double start = nearestArc(line, hand[0]);
    const std::optional<LinePoint> ahead = firstStepEnd(line, ruler, start, true);
    const std::optional<LinePoint> back = firstStepEnd(line, ruler, start, false);
    // With only one step possible, its direction wins: at the last point of an open line only the
    // step back exists, so the answer is backward. With neither, it is forward.
    if (!ahead || !back) {
        return ahead.has_value() || !back.has_value();
    }
    return distance(*ahead, hand[1]) <= distance(*back, hand[1]);
}

// The second round lets a walk on a closed line pass the joint without wrapping its arcs;
// walkedSpan depends on it for arcs beyond one length.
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

bool handWalkForward(const TracedLine& line, std::span<const LinePoint> hand, double ruler) {
    return forwardFrom(walkedLine(line), hand, ruler);
}

DividerSteps referenceForHandWalk(const TracedLine& line, std::span<const LinePoint> hand,
                                  double ruler) {
    const ArcLine arcs = walkedLine(line);
    if (hand.empty()) {
        return {0, 0.0, {}};
    }
    // The start and the direction come from the same ArcLine and the same first hand point, so the
    // walk sets out from the very arc at which the direction was judged.
    return dividerSteps(arcs, ruler, nearestArc(arcs, hand[0]), forwardFrom(arcs, hand, ruler));
}

double handWalkRemainder(const TracedLine& line, std::span<const LinePoint> hand, double ruler) {
    const ArcLine arcs = walkedLine(line);
    if (hand.empty() || arcs.vertices.empty() || ruler <= 0) {
        return 0.0;
    }
    const bool forward = forwardFrom(arcs, hand, ruler);
    const double start = nearestArc(arcs, hand[0]);
    const Span span = walkedSpan(arcs, start, forward);
    // On a closed line this is the start again, reached one round later, or at the lower arc when
    // walking back.
    const LinePoint end = pointAtArc(arcs, span.to);
    // On a closed line the walk's first point is where it ends: it cannot have gone past it.
    if (hand.size() >= (arcs.closed ? 3u : 2u)) {
        const double before = distance(hand[hand.size() - 2], end);
        // With ruler 10 and the last point but one 4 from the end, the share is 4 / 10 - 1 = -0.6,
        // so 8 hand steps count as 7.4. A walk that stopped 7 short, with its last point but one
        // at least a ruler away, gets 0.7 instead.
        if (before < ruler) {
            return before / ruler - 1.0; // the last step went past the end
        }
    }
    return distance(hand.back(), end) / ruler;
}

ReferenceMeasurement measureReference(const TracedLine& line, const std::vector<double>& rulers,
                                      int starts, int threads) {
    const ArcLine arcs = walkedLine(line);
    const int startCount = std::clamp(starts, 1, kMaxReferenceStarts);
    const std::size_t perRuler = 2 * static_cast<std::size_t>(startCount);
    // Every walk of every ruler, each start's walk ahead, then back; ruler by ruler.
    std::vector<DividerWalker> walkers;
    // Refused rulers get no walkers, so these flags tell the second loop which rulers own a block
    // of perRuler entries.
    std::vector<bool> walked(rulers.size(), false);
    for (std::size_t r = 0; r < rulers.size(); ++r) {
        if (arcs.vertices.empty() || !usableRuler(arcs.length, rulers[r])) {
            continue;
        }
        walked[r] = true;
        for (int i = 0; i < startCount; ++i) {
            // Four starts on a length of 100 lie at 0, 25, 50 and 75. The end is left out, since
            // on a closed line it is the first start again.
            const double start = arcs.length * i / startCount;
            for (const bool forward : {true, false}) {
                const Span span = walkedSpan(arcs, start, forward);
                walkers.emplace_back(arcs, span.from, span.to, rulers[r]);
            }
        }
    }
    // The counts below are read straight from the walkers, so all walks must have finished by
    // then.
    walkInGroups(walkers, kMaxDividerSteps, threads);

    ReferenceMeasurement result;
    std::vector<FitPoint> points;
    std::vector<double> counts(static_cast<std::size_t>(startCount));
    std::size_t first = 0;
    for (std::size_t r = 0; r < rulers.size(); ++r) {
        const double ruler = rulers[r];
        ReferenceRuler row{ruler, 0.0, 0.0, 0};
        if (walked[r]) {
            double sum = 0.0;
            double remainders = 0.0;
            for (std::size_t i = 0; i < counts.size(); ++i) {
                const DividerWalker& ahead = walkers[first + 2 * i];
                const DividerWalker& back = walkers[first + 2 * i + 1];
                // On an open line the two walks cover the parts on either side of the start, so
                // they add up: 6.5 ahead and 3.25 back make 9.75. On a closed line each covers the
                // full round, so 9.5 and 9.7 are averaged to 9.6.
                const double both =
                    ahead.steps() + ahead.remainder() + back.steps() + back.remainder();
                counts[i] = arcs.closed ? both / 2.0 : both;
                sum += counts[i];
                remainders += (ahead.remainder() + back.remainder()) / (arcs.closed ? 2.0 : 1.0);
            }
            row.meanRemainder = remainders / startCount;
            // Moves on only past a walked ruler; doing so for a refused one would read another
            // ruler's walks.
            first += perRuler;
            row.meanCount = sum / startCount;
            double squares = 0.0;
            for (const double count : counts) {
                squares += (count - row.meanCount) * (count - row.meanCount);
            }
            row.sdCount = startCount > 1 ? std::sqrt(squares / (startCount - 1)) : 0.0;
            row.walks = startCount;
            // A count of zero has no logarithm; its row is still reported but stays out of the
            // fit.
            if (row.meanCount > 0.0) {
                points.push_back({std::log(ruler), std::log(row.meanCount)});
            }
        }
        // Refused rulers are reported too, with zero walks, so the rows match `rulers` index for
        // index.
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
    // A length of 400 over 101 vertices has spacing 4, so with a small `smallest` the rulers start
    // at 8 and run 8, 11.3, 16, 22.6, 32; the next, 45.3, passes the limit of 40.
    double ruler = std::max({std::isfinite(smallest) ? smallest : 1.0, 1.0, 2.0 * spacing});
    const double largest = arcs.length / 10.0;
    // Sixty-four steps of sqrt(2) span a factor of 2^32: more than any picture holds.
    // The last ruler may meet a tenth of the length within rounding of the ratio.
    for (int k = 0; k < 64 && ruler <= largest * (1.0 + 1e-9); ++k) {
        rulers.push_back(ruler);
        ruler *= std::sqrt(2.0);
    }
    return rulers;
}

} // namespace ravnalo
