#pragma once
// One divider walk along a line, a step at a time, so that several walks can run
// interleaved: each step waits on a root and a division, and independent walks let
// the processor overlap those waits.

#include "core/geometry/traced_line.h"

#include <cstddef>
#include <span>

namespace ravnalo {

// Whether a ruler can be walked in double precision: a positive number whose square, less
// or more the tolerance, is neither below the least normal double nor infinite. A
// smaller one's circle collapses to a point and every vertex would end a step, so that
// a line of no length counted steps without end.
bool walkableRuler(double ruler);

class DividerWalker {
public:
    // From the point at arc `from` to the point at arc `to` of the line (either way
    // round). Each step ends at the first point further along at a straight distance of
    // the ruler from its start: where the line leaves the circle, or at a vertex a ruler
    // away within a relative 1e-9. A ruler that is not walkable, or a line without a
    // point, walks nothing.
    DividerWalker(const ArcLine& line, double from, double to, double ruler);

    bool done() const { return done_; }
    // The next step, or done when none remains before the end.
    void step();

    int steps() const { return steps_; }
    LinePoint centre() const { return centre_; }
    // How far along the line (from `from`, by arc) the last step ended.
    double walkedArc() const { return centreArc_; }
    // The straight distance from the last point to the end over the ruler; below 1
    // once done.
    double remainder() const;

private:
    LinePoint vertex(std::ptrdiff_t k) const { return vertices_[direction_ * k]; }
    double walked(std::ptrdiff_t k) const { return (arcs_[direction_ * k] - from_) * direction_; }

    const LinePoint* vertices_ = nullptr; // the first vertex strictly between the arcs
    const double* arcs_ = nullptr;
    std::ptrdiff_t direction_ = 1;
    std::ptrdiff_t vertexCount_ = 0; // vertices strictly between the arcs
    double from_;
    double span_;
    LinePoint end_;
    double ruler_;
    double near_;
    double nearSquared_;
    double farSquared_;
    double rounding_;

    LinePoint centre_;
    double centreArc_ = 0.0;
    // The segment on which the next step may end runs from tail_ to the next vertex.
    LinePoint tail_;
    double tailArc_ = 0.0;
    std::ptrdiff_t next_ = 0; // the next vertex not passed; vertexCount_ for the end
    int steps_ = 0;
    bool done_ = false;
};

// Runs every walk to its end, or to maxSteps steps, a few at a time interleaved: walks
// with one ruler take about as many steps, so that they finish about together.
void walkAll(std::span<DividerWalker> walkers, int maxSteps);

// The same on threads threads (0: one a core; never more than there are groups): each
// thread takes the next group of a few walks not yet taken, in the order listed (list
// the longest first, so that the last group taken is short).
void walkInGroups(std::span<DividerWalker> walkers, int maxSteps, int threads);

} // namespace ravnalo
