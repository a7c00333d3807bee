#include "core/geometry/ellipsoid_walk.h"

#include "core/geometry/gallop.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <thread>

namespace ravnalo {

namespace {

// A vertex this close to one ruler, relative, ends a step, as in the plane.
constexpr double kTolerance = 1e-9;

// Up to this ruler a step is walked by its chord (below); past it on the surface distance.
constexpr double kChordRuler = 10000.0;

// The chord of an arc on the sphere of the surface's mean curvature at a point: the
// geodesic's chord within 1e-9 of the arc up to kChordRuler, whichever way it runs (the
// curvatures of the sections through a point differ by 1 %, and the arc from its chord
// by the arc's square over 24 radii squared).
double chordOfArc(double arc, const SurfacePoint& at) {
    constexpr double a = kWgs84A;
    constexpr double e2 = kWgs84F * (2.0 - kWgs84F);
    constexpr double b = a * (1.0 - kWgs84F);
    const double normal = at[2] / (b * b);
    const double horizontal = std::hypot(at[0], at[1]) / (a * a);
    const double sinLat = normal / std::hypot(normal, horizontal);
    const double w2 = 1.0 - e2 * sinLat * sinLat;
    // The Gaussian mean radius, the root of the meridian's and the prime vertical's.
    const double radius = a * std::sqrt(1.0 - e2) / w2;
    return 2.0 * radius * std::sin(arc / (2.0 * radius));
}

struct SurfaceArcs {
    std::vector<SurfacePoint> vertices;
    std::vector<double> arcs;
    double length = 0.0; // of one round
    bool closed = false;
};

bool finitePoint(GeoPoint p) {
    return std::isfinite(p.lon) && std::isfinite(p.lat) && std::fabs(p.lat) <= 90.0;
}

double squaredChord(const SurfacePoint& a, const SurfacePoint& b) {
    const double dx = b[0] - a[0];
    const double dy = b[1] - a[1];
    const double dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}

SurfacePoint between(const SurfacePoint& a, const SurfacePoint& b, double t) {
    return ontoSurface(
        {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
}

// The line's vertices on the surface with the arc at each, in `rounds` rounds of a
// closed line, as arcLine does in the plane.
SurfaceArcs surfaceArcs(const GeoLine& line, int rounds) {
    SurfaceArcs result;
    std::vector<SurfacePoint> points;
    points.reserve(line.points.size() + 1);
    for (const GeoPoint& p : line.points) {
        if (finitePoint(p)) {
            points.push_back(surfacePoint(p));
        }
    }
    if (points.empty()) {
        return result;
    }
    result.closed = line.closed;
    if (line.closed) {
        points.push_back(points.front());
    }
    const int roundCount = line.closed ? std::max(1, rounds) : 1;
    result.vertices.reserve(points.size() * static_cast<std::size_t>(roundCount));
    result.arcs.reserve(result.vertices.capacity());
    double sum = 0.0;
    for (int round = 0; round < roundCount; ++round) {
        for (std::size_t i = round == 0 ? 0 : 1; i < points.size(); ++i) {
            if (!result.vertices.empty()) {
                sum += surfaceDistance(result.vertices.back(), points[i]);
            }
            result.vertices.push_back(points[i]);
            result.arcs.push_back(sum);
        }
        if (round == 0) {
            result.length = sum;
        }
    }
    return result;
}

SurfacePoint pointAtArc(const SurfaceArcs& line, double arc) {
    const std::vector<double>& arcs = line.arcs;
    if (!(arc > 0.0)) {
        return line.vertices.front();
    }
    if (arc >= arcs.back()) {
        return line.vertices.back();
    }
    const std::size_t end =
        static_cast<std::size_t>(std::upper_bound(arcs.begin(), arcs.end(), arc) - arcs.begin());
    const double span = arcs[end] - arcs[end - 1];
    const double t = span > 0.0 ? (arc - arcs[end - 1]) / span : 0.0;
    return between(line.vertices[end - 1], line.vertices[end], t);
}

bool usableRuler(double length, double ruler) {
    return std::isfinite(ruler) && ruler > 0.0 && ruler <= kMaxSurfaceRuler &&
           length / ruler <= kMaxDividerSteps;
}

class SurfaceWalker {
public:
    SurfaceWalker(const SurfaceArcs& line, double from, double to, double ruler)
        : line_(line), from_(from), span_(std::fabs(to - from)), ruler_(ruler),
          near_(ruler * (1.0 - kTolerance)), shortChord_(shortestChordFor(ruler)) {
        done_ = !usableRuler(line.length, ruler) || line.vertices.empty();
        if (line.vertices.empty()) {
            return;
        }
        end_ = pointAtArc(line, to);
        centre_ = pointAtArc(line, from);
        tail_ = centre_;
        const std::vector<double>& arcs = line.arcs;
        const bool ahead = to >= from;
        const std::ptrdiff_t upper =
            std::upper_bound(arcs.begin(), arcs.end(), ahead ? from : to) - arcs.begin();
        const std::ptrdiff_t lower =
            std::lower_bound(arcs.begin(), arcs.end(), ahead ? to : from) - arcs.begin();
        count_ = std::max<std::ptrdiff_t>(0, lower - upper);
        direction_ = ahead ? 1 : -1;
        first_ = ahead ? upper : lower - 1;
    }

    bool done() const { return done_; }
    int steps() const { return steps_; }
    const SurfacePoint& centre() const { return centre_; }
    double remainder() const {
        if (!usableRuler(line_.length, ruler_) || line_.vertices.empty()) {
            return 0.0;
        }
        return std::min(surfaceDistance(centre_, end_) / ruler_, std::nextafter(1.0, 0.0));
    }

    void step() {
        if (done_) {
            return;
        }
        // A short ruler's arc is the chord of its length on the sphere of the surface's
        // curvature at the centre, within 1e-9 of it up to kChordRuler: the step is then
        // a chord's, as in the plane.
        const bool byChord = ruler_ <= kChordRuler;
        const double chord = byChord ? chordOfArc(ruler_, centre_) : shortChord_;
        const double nearChord = chord * (1.0 - kTolerance);
        // Vertices nearer by arc than the shortest chord of a ruler are within it.
        const double reach = centreArc_ + nearChord;
        std::ptrdiff_t skipped = next_;
        if (next_ < count_ && walked(next_) < reach) {
            next_ = endOfRun(next_, count_,
                             [this, reach](std::ptrdiff_t i) { return walked(i) < reach; });
        }
        // Then those nearer in a straight line: surely within below the shortest chord,
        // surely beyond at a chord of the ruler, measured along the surface between.
        const double nearSquared = nearChord * nearChord;
        const double rulerSquared = ruler_ * ruler_;
        while (next_ < count_) {
            const double squared = squaredChord(vertex(next_), centre_);
            if (byChord ? squared >= nearSquared
                        : squared >= rulerSquared ||
                              (squared >= nearSquared &&
                               surfaceDistance(centre_, vertex(next_)) >= near_)) {
                break;
            }
            ++next_;
        }
        if (next_ > skipped) {
            tail_ = vertex(next_ - 1);
            tailArc_ = walked(next_ - 1);
        }
        const bool atEnd = next_ == count_;
        const SurfacePoint b = atEnd ? end_ : vertex(next_);
        const double bArc = atEnd ? span_ : walked(next_);
        // How far b is, on the scale of the ruler: its chord over the ruler's, or its
        // surface distance over the ruler.
        const double reached = byChord ? std::sqrt(squaredChord(centre_, b)) / chord
                                       : surfaceDistance(centre_, b) / ruler_;
        if (atEnd && reached < 1.0 - kTolerance) {
            done_ = true; // the rest of the line stays within the ruler
            return;
        }
        if (reached <= 1.0 + kTolerance) {
            centre_ = b;
            centreArc_ = bArc;
            next_ += atEnd ? 0 : 1;
        } else {
            const double t = byChord ? chordExit(b, chord) : crossing(b, reached * ruler_);
            centre_ = between(tail_, b, t);
            centreArc_ = tailArc_ + t * (bArc - tailArc_);
        }
        tail_ = centre_;
        tailArc_ = centreArc_;
        ++steps_;
    }

private:
    const SurfacePoint& vertex(std::ptrdiff_t k) const {
        return line_.vertices[static_cast<std::size_t>(first_ + direction_ * k)];
    }
    double walked(std::ptrdiff_t k) const {
        return (line_.arcs[static_cast<std::size_t>(first_ + direction_ * k)] - from_) * direction_;
    }

    // Where the surface from tail_ to b, inside the ruler at tail_ and beyond it at b
    // (`reached` away), meets the ruler from the centre, as a fraction of the way.
    double crossing(const SurfacePoint& b, double reached) const {
        const double fLow = surfaceDistance(centre_, tail_) - ruler_;
        if (!(fLow < 0.0)) {
            return 0.0;
        }
        double low = 0.0;
        double high = 1.0;
        const SurfacePoint d{b[0] - tail_[0], b[1] - tail_[1], b[2] - tail_[2]};
        // First guess: the chord's crossing with the sphere of the chord the ruler takes
        // near b, within a few parts in a million of the answer; then Newton's steps, the
        // slope the chord's (the surface distance's within as much), kept in the bracket.
        const double chordRuler = ruler_ * std::sqrt(squaredChord(centre_, b)) / reached;
        double t = chordExit(b, chordRuler);
        for (int i = 0; i < 60; ++i) {
            if (!(t > low && t < high)) {
                t = 0.5 * (low + high);
            }
            const SurfacePoint p = between(tail_, b, t);
            const double f = surfaceDistance(centre_, p) - ruler_;
            if (std::fabs(f) <= ruler_ * 1e-12 || high - low <= 1e-15) {
                return t;
            }
            (f < 0.0 ? low : high) = t;
            const SurfacePoint q{p[0] - centre_[0], p[1] - centre_[1], p[2] - centre_[2]};
            const double distance = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
            const double slope = (q[0] * d[0] + q[1] * d[1] + q[2] * d[2]) / distance;
            t = slope > 0.0 ? t - f / slope : 0.5 * (low + high);
        }
        return t;
    }

    // Where the straight chord from tail_ to b leaves the sphere of radius r about the
    // centre, as a fraction.
    double chordExit(const SurfacePoint& b, double r) const {
        const SurfacePoint d{b[0] - tail_[0], b[1] - tail_[1], b[2] - tail_[2]};
        const SurfacePoint f{tail_[0] - centre_[0], tail_[1] - centre_[1], tail_[2] - centre_[2]};
        const double qa = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        const double qb = f[0] * d[0] + f[1] * d[1] + f[2] * d[2];
        const double qc = f[0] * f[0] + f[1] * f[1] + f[2] * f[2] - r * r;
        if (!(qa > 0.0)) {
            return 1.0;
        }
        const double root = std::sqrt(std::max(0.0, qb * qb - qa * qc));
        const double t = qb >= 0.0 ? -qc / (qb + root) : (root - qb) / qa;
        return std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.5;
    }

    const SurfaceArcs& line_;
    double from_;
    double span_;
    double ruler_;
    double near_;
    double shortChord_;
    SurfacePoint end_{};
    SurfacePoint centre_{};
    double centreArc_ = 0.0;
    SurfacePoint tail_{};
    double tailArc_ = 0.0;
    std::ptrdiff_t first_ = 0;
    std::ptrdiff_t direction_ = 1;
    std::ptrdiff_t count_ = 0;
    std::ptrdiff_t next_ = 0;
    int steps_ = 0;
    bool done_ = false;
};

struct Span {
    double from;
    double to;
};

Span walkedSpan(const SurfaceArcs& line, double start, bool forward) {
    const double s = std::isnan(start) ? 0.0 : std::clamp(start, 0.0, line.length);
    if (line.closed) {
        return forward ? Span{s, s + line.length} : Span{s + line.length, s};
    }
    return forward ? Span{s, line.length} : Span{s, 0.0};
}

} // namespace

double surfaceLength(const GeoLine& line) {
    return surfaceArcs(line, 1).length;
}

GeoSteps walkOnSurface(const GeoLine& line, double ruler, double start, bool forward) {
    const SurfaceArcs arcs = surfaceArcs(line, line.closed ? 2 : 1);
    GeoSteps result;
    if (arcs.vertices.empty()) {
        return result;
    }
    const Span span = walkedSpan(arcs, start, forward);
    SurfaceWalker walker(arcs, span.from, span.to, ruler);
    result.points.push_back(geoPoint(walker.centre()));
    while (!walker.done() && walker.steps() < kMaxDividerSteps) {
        walker.step();
        if (result.points.size() < static_cast<std::size_t>(walker.steps()) + 1) {
            result.points.push_back(geoPoint(walker.centre()));
        }
    }
    result.steps = walker.steps();
    result.remainder = walker.remainder();
    return result;
}

ReferenceMeasurement measureSurfaceReference(const GeoLine& line, const std::vector<double>& rulers,
                                             int starts) {
    const SurfaceArcs arcs = surfaceArcs(line, line.closed ? 2 : 1);
    const int startCount = std::clamp(starts, 1, kMaxReferenceStarts);
    const std::size_t perRuler = static_cast<std::size_t>(startCount);
    // Every start's count for every ruler, each walked by whichever thread is free.
    std::vector<double> counts(rulers.size() * perRuler, 0.0);
    std::vector<char> walked(rulers.size(), 0);
    for (std::size_t i = 0; i < rulers.size(); ++i) {
        walked[i] = !arcs.vertices.empty() && usableRuler(arcs.length, rulers[i]);
    }
    std::atomic<std::size_t> nextTask{0};
    const auto work = [&] {
        for (std::size_t task = nextTask++; task < counts.size(); task = nextTask++) {
            const std::size_t r = task / perRuler;
            if (!walked[r]) {
                continue;
            }
            const double start = arcs.length * static_cast<double>(task % perRuler) / startCount;
            double both = 0.0;
            for (const bool forward : {true, false}) {
                const Span span = walkedSpan(arcs, start, forward);
                SurfaceWalker walker(arcs, span.from, span.to, rulers[r]);
                while (!walker.done() && walker.steps() < kMaxDividerSteps) {
                    walker.step();
                }
                both += walker.steps() + walker.remainder();
            }
            counts[task] = arcs.closed ? both / 2.0 : both;
        }
    };
    const unsigned threads = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(),
                                                             static_cast<unsigned>(counts.size())));
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < threads; ++i) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }

    ReferenceMeasurement result;
    std::vector<FitPoint> points;
    for (std::size_t r = 0; r < rulers.size(); ++r) {
        ReferenceRuler row{rulers[r], 0.0, 0.0, 0};
        if (walked[r]) {
            double sum = 0.0;
            for (std::size_t i = 0; i < perRuler; ++i) {
                sum += counts[r * perRuler + i];
            }
            row.meanCount = sum / startCount;
            double squares = 0.0;
            for (std::size_t i = 0; i < perRuler; ++i) {
                const double d = counts[r * perRuler + i] - row.meanCount;
                squares += d * d;
            }
            row.sdCount = startCount > 1 ? std::sqrt(squares / (startCount - 1)) : 0.0;
            row.walks = startCount;
            if (row.meanCount > 0.0) {
                points.push_back({std::log(rulers[r]), std::log(row.meanCount)});
            }
        }
        result.rulers.push_back(row);
    }
    result.fit = fitLogLog(points);
    return result;
}

} // namespace ravnalo
