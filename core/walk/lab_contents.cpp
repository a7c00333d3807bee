/*
 * Decides whether a lab can become a measurement state and gives the first obstacle as a
 * translated message. labProblem runs one shared check over the finished measurements and then the
 * current one, and after that compares the walk's own fields with the current passes. The shared
 * check returns a marked message or nothing, and labProblem translates it. Nothing is changed or
 * repaired on the way.
 */
#include "core/walk/lab_contents.h"

#include "core/language/translation.h"
#include "core/walk/Module1.h"

#include <cmath>
#include <optional>

namespace ravnalo {

namespace {

// What a lab that no walk could have left is told with.
constexpr MarkedText kTooManyMeasurements = marked("lab_contents", "vježba ima previše mjerenja");
constexpr MarkedText kTooManyPasses = marked("lab_contents", "mjerenje ima više od 1000 iteracija");
constexpr MarkedText kTooManyPoints = marked("lab_contents", "iteracija ima više od 32767 točaka");
constexpr MarkedText kBadPassScale =
    marked("lab_contents", "iteracija ima neispravno mjerilo prikaza");
constexpr MarkedText kTooManyTicks =
    marked("lab_contents", "mjerenje ima više oznaka pravca nego iteracija");
constexpr MarkedText kBadPicture = marked("lab_contents", "veličina slike nije ispravna");
constexpr MarkedText kBadView = marked("lab_contents", "prikaz slike nije ispravan");
constexpr MarkedText kBadScale = marked("lab_contents", "mjerilo slike nije ispravno");
constexpr MarkedText kBadTrace = marked("lab_contents", "trag linije nije ispravan");
constexpr MarkedText kBadCount = marked("lab_contents", "broj točaka iteracije nije ispravan");
constexpr MarkedText kBadMode = marked("lab_contents", "iteracija koja traje nije ispravna");

// Labs hold the measurements of a session; far more than any session walks.
constexpr std::size_t kMostMeasurements = 100000;
// A trace of a scan's whole coast, or a vector line's.
constexpr std::size_t kMostTracePoints = std::size_t{1} << 24;
// The area grows with the window, never past what 16 bits reach.
constexpr std::int32_t kMostArea = 32767;

// Infinity passes v > 0 by itself, so isfinite has to refuse it; zero, negatives and NaN are
// refused too.
bool positiveFinite(double v) {
    return std::isfinite(v) && v > 0.0;
}

bool countOk(std::int16_t count) {
    return count >= 0 && count <= kPassPointCapacity;
}

// The first failing test decides the message, so a measurement with several problems reports one.
// The optional parts (line, scale, trace) are tested only when present.
std::optional<MarkedText> measurementProblem(const FinishedMeasurement& m) {
    if (m.passes.size() > static_cast<std::size_t>(kPassCapacity)) {
        return kTooManyPasses;
    }
    for (const PassRecord& pass : m.passes) {
        if (pass.points.size() > static_cast<std::size_t>(kPassPointCapacity)) {
            return kTooManyPoints;
        }
        // A view's scale, from 256 times enlarged to any reduction a picture allows.
        if (!positiveFinite(pass.scale) || pass.scale < 1.0 / 256 || pass.scale > 1e6) {
            return kBadPassScale;
        }
    }
    if (m.fitIncluded.size() > static_cast<std::size_t>(kPassCapacity)) {
        return kTooManyTicks;
    }
    const MeasuredPicture& picture = m.picture;
    // Both sides zero stands for no picture and passes; 0 by 600 is refused, since just one side
    // is zero.
    if (picture.width < 0 || picture.height < 0 || (picture.width == 0) != (picture.height == 0)) {
        return kBadPicture;
    }
    if (picture.line) {
        const LineFrame& f = picture.line.value();
        // The finite tests are needed beside the ranges: NaN > 90 is false, so a NaN latitude
        // would slip through the range test alone. A longitude of 190 is accepted, one of 361 is
        // not.
        if (!std::isfinite(f.left) || !std::isfinite(f.top) || !positiveFinite(f.metresPerPixel) ||
            !positiveFinite(f.metresPerUnit) || !std::isfinite(f.centre.lon) ||
            !std::isfinite(f.centre.lat) || std::fabs(f.centre.lat) > 90.0 ||
            std::fabs(f.centre.lon) > 360.0) {
            return kBadPicture;
        }
    }
    const PictureView& view = m.view;
    // Both scale limits are inclusive, so 1/256 itself passes. The area must be at least 1 by 1
    // even when the measurement has no picture.
    if (!positiveFinite(view.scale) || view.scale < 1.0 / 256 || view.scale > 1e6 ||
        view.area.width < 1 || view.area.height < 1 || view.area.width > kMostArea ||
        view.area.height > kMostArea) {
        return kBadView;
    }
    if (m.scale && !positiveFinite(m.scale->metresPerPixel)) {
        return kBadScale;
    }
    if (m.trace) {
        if (m.trace->points.size() > kMostTracePoints) {
            return kBadTrace;
        }
        for (const LinePoint& p : m.trace->points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                return kBadTrace;
            }
        }
    }
    if (!countOk(m.twoPass.pointsN) || !countOk(m.twoPass.pointsN1)) {
        return kBadCount;
    }
    return std::nullopt;
}

} // namespace

std::string labProblem(const LabContents& lab) {
    if (lab.finished.size() > kMostMeasurements) {
        return translated(kTooManyMeasurements);
    }
    for (const LabMeasurement& m : lab.finished) {
        if (const std::optional<MarkedText> problem = measurementProblem(m.record)) {
            return translated(*problem);
        }
    }
    if (const std::optional<MarkedText> problem = measurementProblem(lab.current.record)) {
        return translated(*problem);
    }
    const LabWalk& walk = lab.walk;
    const std::vector<PassRecord>& passes = lab.current.record.passes;
    if (!countOk(walk.countN) || !countOk(walk.countN1)) {
        return translated(kBadCount);
    }
    const PassMode mode = walk.passMode;
    // An enum variable can hold a number that none of its names has, for instance after a cast, so
    // the mode is matched against the names the walk knows.
    if (mode != PassMode::Idle && mode != PassMode::NthPass && mode != PassMode::NextPass) {
        return translated(kBadMode);
    }
    // passes.empty() is tested first because back() on an empty vector is undefined. With 5 points
    // in the last pass, a walk still awaiting its first point is refused, and so is one that
    // awaits nothing while the last pass has none. A running pass also rules out a listed result.
    if (isPassRunning(mode)) {
        // A running pass awaits its first point exactly when it has none.
        if (passes.empty() || walk.awaitingFirstPoint != passes.back().points.empty() ||
            walk.resultListed) {
            return translated(kBadMode);
        }
    } else if (walk.awaitingFirstPoint) {
        return translated(kBadMode);
    }
    return {};
}

} // namespace ravnalo
