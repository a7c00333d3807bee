#include "core/geometry/divider_walker.h"

#include "core/geometry/gallop.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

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

// The point at an arc of the line; a line without a point walks nothing from (0, 0).
LinePoint pointOrNone(const ArcLine& line, double arc) {
    return line.vertices.empty() ? LinePoint{0.0, 0.0} : pointAtArc(line, arc);
}

} // namespace

bool walkableRuler(double ruler) {
    const double near = ruler * (1.0 - kTolerance);
    const double far = ruler * (1.0 + kTolerance);
    return ruler > 0.0 && near * near >= std::numeric_limits<double>::min() &&
           std::isfinite(far * far);
}

DividerWalker::DividerWalker(const ArcLine& line, double from, double to, double ruler)
    : from_(from), span_(std::fabs(to - from)), end_(pointOrNone(line, to)), ruler_(ruler),
      near_(ruler * (1.0 - kTolerance)), nearSquared_(near_ * near_),
      farSquared_(ruler * ruler * (1.0 + kTolerance) * (1.0 + kTolerance)),
      // A vertex less than near_ away along the line is less than that in a straight
      // line: such vertices are passed over unseen, short of the arcs' own rounding.
      rounding_(64.0 * std::numeric_limits<double>::epsilon() * line.length * 2.0),
      centre_(pointOrNone(line, from)), tail_(centre_) {
    done_ = !walkableRuler(ruler) || line.vertices.empty();
    // The vertices strictly between the two arcs, in the walk's order.
    const std::vector<double>& arcs = line.arcs;
    const bool ahead = to >= from;
    const std::ptrdiff_t upper =
        std::upper_bound(arcs.begin(), arcs.end(), ahead ? from : to) - arcs.begin();
    const std::ptrdiff_t lower =
        std::lower_bound(arcs.begin(), arcs.end(), ahead ? to : from) - arcs.begin();
    vertexCount_ = std::max<std::ptrdiff_t>(0, lower - upper);
    direction_ = ahead ? 1 : -1;
    const std::ptrdiff_t first = ahead ? upper : lower - 1;
    if (vertexCount_ > 0) {
        vertices_ = line.vertices.data() + first;
        arcs_ = line.arcs.data() + first;
    }
}

void DividerWalker::step() {
    if (done_) {
        return;
    }
    // Gallop, then bisect, past the vertices nearer by arc than the ruler, when they
    // are many: a few the scan below passes as quickly, without mispredicted branches.
    constexpr std::ptrdiff_t kGallopFrom = 8;
    const double reach = centreArc_ + near_ - rounding_;
    if (next_ + kGallopFrom < vertexCount_ && walked(next_ + kGallopFrom) < reach) {
        const std::ptrdiff_t beyond =
            endOfRun(next_ + kGallopFrom, vertexCount_,
                     [this, reach](std::ptrdiff_t i) { return walked(i) < reach; });
        const std::ptrdiff_t inside = beyond - 1;
        tail_ = vertex(inside);
        tailArc_ = walked(inside);
        next_ = beyond;
    }
    // Then past those nearer in a straight line, four to a branch: where the line
    // winds, many lie within the ruler beyond its arc.
    const std::ptrdiff_t scanFrom = next_;
    const auto outside = [&](std::ptrdiff_t k) {
        return squaredDistance(vertex(k), centre_) >= nearSquared_ ? 1u : 0u;
    };
    while (next_ + 4 <= vertexCount_) {
        const unsigned found = outside(next_) | outside(next_ + 1) << 1 | outside(next_ + 2) << 2 |
                               outside(next_ + 3) << 3;
        if (found != 0) {
            next_ += std::countr_zero(found);
            break;
        }
        next_ += 4;
    }
    if (next_ + 4 > vertexCount_) {
        while (next_ < vertexCount_ && outside(next_) == 0) {
            ++next_;
        }
    }
    if (next_ > scanFrom) {
        tail_ = vertex(next_ - 1);
        tailArc_ = walked(next_ - 1);
    }
    const bool atEnd = next_ == vertexCount_;
    const LinePoint b = atEnd ? end_ : vertex(next_);
    const double bArc = atEnd ? span_ : walked(next_);
    const double squared = squaredDistance(b, centre_);
    if (atEnd && squared < nearSquared_) {
        done_ = true; // the rest of the line stays within the ruler
        return;
    }
    if (squared <= farSquared_) {
        centre_ = b;
        centreArc_ = bArc;
        next_ += atEnd ? 0 : 1;
    } else {
        const double t = circleExit(tail_, b, centre_, ruler_);
        centre_ = along(tail_, b, t);
        centreArc_ = tailArc_ + t * (bArc - tailArc_);
    }
    tail_ = centre_;
    tailArc_ = centreArc_;
    ++steps_;
}

double DividerWalker::remainder() const {
    if (!(ruler_ > 0.0) || !std::isfinite(ruler_)) {
        return 0.0;
    }
    // Below 1 - kTolerance once done; the clamp guards the last digit.
    return std::min(std::sqrt(squaredDistance(end_, centre_)) / ruler_, std::nextafter(1.0, 0.0));
}

namespace {
// Walks stepped in turn, so that each one's wait for its root overlaps the others'.
constexpr std::size_t kTogether = 4;
} // namespace

void walkAll(std::span<DividerWalker> walkers, int maxSteps) {
    for (std::size_t first = 0; first < walkers.size(); first += kTogether) {
        const std::span<DividerWalker> group =
            walkers.subspan(first, std::min(kTogether, walkers.size() - first));
        bool running = true;
        while (running) {
            running = false;
            for (DividerWalker& walker : group) {
                if (!walker.done() && walker.steps() < maxSteps) {
                    walker.step();
                    running = true;
                }
            }
        }
    }
}

void walkInGroups(std::span<DividerWalker> walkers, int maxSteps, int threads) {
    const std::size_t groups = (walkers.size() + kTogether - 1) / kTogether;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count =
        std::min(groups, threads > 0 ? static_cast<std::size_t>(threads) : cores);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t g = next++; g < groups; g = next++) {
            const std::size_t first = g * kTogether;
            const std::span<DividerWalker> group =
                walkers.subspan(first, std::min(kTogether, walkers.size() - first));
            // Walked in a copy of the thread's own: neighbouring groups share cache lines,
            // and two threads writing them each step took turns at the line.
            std::vector<DividerWalker> own(group.begin(), group.end());
            walkAll(own, maxSteps);
            std::copy(own.begin(), own.end(), group.begin());
        }
    };
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < count; ++t) {
        helpers.emplace_back(work);
    }
    work();
}

} // namespace ravnalo
