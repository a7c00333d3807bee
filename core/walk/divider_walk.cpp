#include "core/walk/divider_walk.h"

#include "core/views/map_scale.h"
#include "core/walk/dimension_estimate.h"
#include "core/walk/distance_readout.h"
#include "core/walk/measurements.h"
#include "core/walk/scale_clicks.h"
#include "core/walk/step_marker.h"
#include "core/walk/walk_history.h"
#include "core/walk/walk_points.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>

namespace ravnalo {

// Built on the stack and copied out once: this runs on every pointer move. The words are
// translated once per language.
std::string pointerReadout(const MeasureState& state) {
    static const CachedText kOpening(marked("divider_walk", "(x, y) = ("));
    const PicturePixel at = picturePixelAt(state.view, WalkPoint{state.pointerX, state.pointerY});
    const std::string_view opening = kOpening.text();
    char text[96];
    char* end = appendText(text, opening.substr(0, 32));
    end = appendDigits(end, at.x);
    end = appendText(end, ", ");
    end = appendDigits(end, at.y);
    *end++ = ')';
    return std::string(text, end);
}

namespace {

std::int32_t clampedToLong(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The area pixels of the segment from point i - 1 to point i of the running pass, as far
// as 16 bits reach them: points shown past that reach are met where the segment crosses
// the edge of it, so that the part over the area keeps its direction. None when the
// segment lies wholly off the area, a pixel to spare.
std::optional<std::array<std::int16_t, 4>> segmentOnArea(const MeasureState& state, int i) {
    const WalkPoint to = shownPoint(state, i);
    const WalkPoint from = shownPoint(state, i - 1);
    const int width = state.view.area.width;
    const int height = state.view.area.height;
    if (std::max(to.x, from.x) < -1 || std::max(to.y, from.y) < -1 ||
        std::min<int>(to.x, from.x) > width || std::min<int>(to.y, from.y) > height) {
        return std::nullopt;
    }
    const auto reached = [](WalkPoint p) {
        return p.x > -32768 && p.x < 32767 && p.y > -32768 && p.y < 32767;
    };
    if (reached(to) && reached(from)) {
        return std::array<std::int16_t, 4>{to.x, to.y, from.x, from.y};
    }
    const std::vector<PicturePixel>& points = state.passes.back().points;
    const auto onArea = [&state](PicturePixel p) {
        return toArea(state.view, PicturePoint{static_cast<double>(p.x), static_cast<double>(p.y)});
    };
    const PicturePoint a = onArea(points[static_cast<std::size_t>(i)]);
    const PicturePoint b = onArea(points[static_cast<std::size_t>(i - 1)]);
    // The part of the segment within the area and two pixels around it.
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const auto clip = [&](double p, double q) {
        if (p == 0.0) {
            return q >= 0.0;
        }
        const double t = q / p;
        if (p < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        return t0 <= t1;
    };
    if (!(clip(-dx, a.x + 2) && clip(dx, width + 1 - a.x) && clip(-dy, a.y + 2) &&
          clip(dy, height + 1 - a.y))) {
        return std::nullopt;
    }
    return std::array<std::int16_t, 4>{toShort(a.x + t0 * dx), toShort(a.y + t0 * dy),
                                       toShort(a.x + t1 * dx), toShort(a.y + t1 * dy)};
}

// The typed text as a message shows it: long pastes are cut, never inside a character.
std::string shownEntry(std::string_view typed) {
    constexpr std::size_t kShownBytes = 40;
    if (typed.size() <= kShownBytes) {
        return std::string(typed);
    }
    // Cut before the character that holds byte kShownBytes.
    std::size_t cut = kShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(typed[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(typed.substr(0, cut)) + "\u2026";
}

std::string quotedEntry(std::string_view typed) {
    return filled(translated("divider_walk", " Upisano je: \u201E%1\u201D."), {shownEntry(typed)});
}

struct EntryWords {
    MarkedText empty;  // nothing typed
    MarkedText wanted; // what a number must look like, with an example
    MarkedText range;  // the same with the range
    MarkedText zero;   // zero would stop the walk
};

std::string entryProblem(const EntryWords& words, EntryReading reading, std::string_view typed) {
    switch (reading.fault) {
    case EntryFault::Empty:
        return translated(words.empty);
    case EntryFault::NotANumber:
        return translated(words.wanted) + quotedEntry(typed);
    case EntryFault::OutOfRange:
        return translated(words.range) + quotedEntry(typed);
    case EntryFault::None:
        break;
    }
    return translated(words.zero) + quotedEntry(typed);
}

struct PassEntries {
    std::int16_t ruler = 0;
    std::int16_t ratio = 0;
    std::string note;
};

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A ruler typed as a length on the ground ("5 km", "800 m"): its pixels on the view shown,
// through the picture's scale. None, having said why, without a scale or when the length
// comes to no whole number of pixels the walk can take.
std::optional<EntryReading> rulerFromGround(const MeasureState& state, MeasureView& view,
                                            const std::string& typed) {
    if (!state.scale) {
        view.reportProblem(translated("divider_walk",
                                      "Duljina linije u m ili km treba mjerilo slike: zadajte ga "
                                      "tipkom Mjerilo…, ili upišite duljinu u pikselima.") +
                           quotedEntry(typed));
        return std::nullopt;
    }
    std::string reason;
    const std::optional<GroundLength> length =
        readGroundLength(typed, view.decimalSeparator(), reason);
    if (!length) {
        view.reportProblem(reason + quotedEntry(typed));
        return std::nullopt;
    }
    const double pixels = length->metres / state.scale->metresPerPixel / state.view.scale;
    if (!(pixels < 32767.5)) {
        view.reportProblem(translated("divider_walk",
                                      "Ta je duljina na ovom prikazu dulja od 32767 piksela: "
                                      "upišite kraću ili smanjite prikaz.") +
                           quotedEntry(typed));
        return std::nullopt;
    }
    const std::int16_t ruler = toShort(pixels);
    if (ruler == 0) {
        view.reportProblem(translated("divider_walk",
                                      "Ta je duljina na ovom prikazu kraća od pola piksela: "
                                      "upišite dulju ili povećajte prikaz.") +
                           quotedEntry(typed));
        return std::nullopt;
    }
    return EntryReading{ruler, EntryFault::None, pixels != ruler};
}

// Both entries, or none: a typing slip costs nothing of the walk on screen.
std::optional<PassEntries> readPassEntries(const MeasureState& state, MeasureView& view) {
    const std::string separator = view.decimalSeparator();
    const std::string rulerText = view.rulerText();
    EntryReading rulerReading = readEntry(rulerText, separator);
    const bool onGround = rulerReading.fault == EntryFault::NotANumber && hasLengthUnit(rulerText);
    if (onGround) {
        const std::optional<EntryReading> fromGround = rulerFromGround(state, view, rulerText);
        if (!fromGround) {
            return std::nullopt;
        }
        rulerReading = *fromGround;
    }
    if (rulerReading.fault != EntryFault::None || rulerReading.value == 0) {
        view.reportProblem(rulerProblem(rulerReading, rulerText));
        return std::nullopt;
    }
    const std::string ratioText = view.ratioText();
    const EntryReading ratioReading = readEntry(ratioText, separator);
    if (ratioReading.fault != EntryFault::None || ratioReading.value == 0) {
        view.reportProblem(ratioProblem(ratioReading, ratioText));
        return std::nullopt;
    }
    std::string note = entryNote(onGround ? EntryReading{rulerReading.value} : rulerReading,
                                 rulerText, ratioReading, ratioText, separator);
    if (onGround) {
        std::string ground =
            filled(translated("divider_walk", "duljina linije %1 px (upisano %2)"),
                   {integerText(rulerReading.value), shownEntry(trimmed(rulerText))});
        note = note.empty() ? ground : ground + "; " + note;
    }
    return PassEntries{rulerReading.value, ratioReading.value, std::move(note)};
}

} // namespace

std::string pointLogLine(int index, PicturePixel point) {
    static const CachedText kPoint(marked("divider_walk", "Tocka "));
    std::string text(kPoint.text());
    appendInteger(text, index + 1);
    text += ": (";
    appendInteger(text, point.x);
    text += ", ";
    appendInteger(text, point.y);
    text += ')';
    return text;
}

std::string rulerProblem(EntryReading reading, std::string_view typed) {
    static constexpr EntryWords kWords{
        marked("divider_walk", "Upišite duljinu linije: cijeli broj piksela, na primjer 100."),
        marked("divider_walk", "Duljina linije mora biti cijeli broj piksela, na primjer 100."),
        marked("divider_walk",
               "Duljina linije mora biti cijeli broj piksela od -32768 do 32767, na primjer 100."),
        marked("divider_walk", "Duljina linije ne može biti 0 piksela: upišite cijeli broj "
                               "piksela, na primjer 100.")};
    return entryProblem(kWords, reading, typed);
}

std::string ratioProblem(EntryReading reading, std::string_view typed) {
    static constexpr EntryWords kWords{
        marked("divider_walk", "Upišite S: broj, na primjer 3."),
        marked("divider_walk", "S mora biti broj, na primjer 3."),
        marked("divider_walk", "S mora biti broj od -32768 do 32767, na primjer 3."),
        marked("divider_walk", "S ne može biti 0: upišite broj, na primjer 3.")};
    return entryProblem(kWords, reading, typed);
}

std::string entryNote(EntryReading ruler, std::string_view rulerTyped, EntryReading ratio,
                      std::string_view ratioTyped, std::string_view) {
    std::string note;
    const auto add = [&note](const std::string& part) {
        if (!note.empty()) {
            note += "; ";
        }
        note += part;
    };
    if (ruler.rounded) {
        add(filled(translated("divider_walk",
                              "duljina linije %1 px (upisano %2: duljina je cijeli broj piksela)"),
                   {integerText(ruler.value), shownEntry(trimmed(rulerTyped))}));
    }
    if (ruler.value < 0) {
        add(translated("divider_walk",
                       "negativna duljina linije: marker stoji nasuprot pokazivaču, hod ide "
                       "unatrag"));
    }
    if (ratio.rounded) {
        add(filled(translated("divider_walk", "S = %1 (upisano %2: S je cijeli broj)"),
                   {integerText(ratio.value), shownEntry(trimmed(ratioTyped))}));
    }
    if (ratio.value < 0) {
        add(translated("divider_walk", "negativan S: svaka sljedeća iteracija mijenja smjer hoda"));
    }
    return note;
}

void startNthPass(MeasureState& state, MeasureView& view) {
    std::optional<PassEntries> entries = readPassEntries(state, view);
    if (!entries) {
        return;
    }
    WalkStep step{WalkStepKind::NthPass, walkFieldsOf(state), state.view, false, {}};
    // A measurement with points is kept among the finished ones; one without any
    // loses nothing, and undo brings its passes back.
    if (hasAnyPoint(state.passes)) {
        archiveMeasurement(state);
        step.archived = true;
    } else {
        step.replaced = state.passes;
    }

    view.clearPicture();
    state.awaitingFirstPoint = 1;
    state.passMode = PassMode::NthPass;
    // Whatever the marker covered before belongs to marks no longer shown.
    resampleMarker(state, view);
    state.ratioS = entries->ratio;
    view.clearList();
    beginMeasurement(state, PassRecord{entries->ruler, {}, state.view.scale});
    state.fitIncluded.clear();
    state.markerFromLastPoint = 0;
    // A new measurement: nothing of an earlier one may reach its result.
    state.countN = 0;
    state.countN1 = 0;
    state.resultListed = 0;
    state.entryNote = std::move(entries->note);
    recordStep(state, std::move(step));
}

void startNextPass(MeasureState& state, MeasureView& view) {
    if (state.ratioS == 0 || state.passes.empty()) {
        view.reportProblem(translated(kNoNthPassProblem));
        return;
    }
    // The last ruler in the pixels of the view this pass begins on.
    const PassRecord& last = state.passes.back();
    const double lastOnView = last.scale == state.view.scale
                                  ? static_cast<double>(last.ruler)
                                  : rulerOnPicture(last) / state.view.scale;
    const std::int16_t nextRuler = toShort(lastOnView / static_cast<double>(state.ratioS));
    if (nextRuler == 0) {
        view.reportProblem(translated(kZeroRulerProblem));
        return;
    }
    if (state.passes.size() >= static_cast<std::size_t>(kPassCapacity)) {
        view.reportProblem(translated(kTooManyPassesProblem));
        return;
    }

    WalkStep step{WalkStepKind::NextPass, walkFieldsOf(state), state.view, false, {}};
    view.clearPicture();
    state.awaitingFirstPoint = 1;
    state.passMode = PassMode::NextPass;
    resampleMarker(state, view);
    state.countN = state.pointCount;
    beginNextPass(state, PassRecord{nextRuler, {}, state.view.scale});
    state.markerFromLastPoint = 0;
    view.clearList();
    state.resultListed = 0;
    recordStep(state, std::move(step));
}

void snapMarker(MeasureState& state) {
    state.prevMarkerX = state.markerX;
    state.prevMarkerY = state.markerY;
    if (state.passes.empty()) {
        return;
    }
    // On the picture: the pointer where it lies on the view shown, the last point and the
    // pass's ruler as they lie on the picture, the marker to the nearest picture pixel.
    const PicturePixel anchor = lastPoint(state);
    const PicturePoint pointer = toPicture(state.view, WalkPoint{state.pointerX, state.pointerY});
    const double dx = pointer.x - anchor.x;
    const double dy = pointer.y - anchor.y;
    const double ruler = rulerOnPicture(state.passes.back());
    // r is rounded before the division, as the walk has always done.
    const std::int32_t r = toLong(std::sqrt(dx * dx + dy * dy));
    std::int64_t stepX = 0;
    std::int64_t stepY = 0;
    // A zero ruler leaves no step to take: the marker stays on the last point.
    if (ruler != 0) {
        const double k = static_cast<double>(r) / ruler;
        stepX = toLong(k != 0.0 ? dx / k : dx);
        stepY = toLong(k != 0.0 ? dy / k : dy);
    }
    placeMarker(state, withinAreaReach(state.view, PicturePixel{clampedToLong(anchor.x + stepX),
                                                                clampedToLong(anchor.y + stepY)}));
    state.markerFromLastPoint = 1;
}

void trackPointer(MeasureState& state, MeasureView& view, double x, double y) {
    state.pointerX = toShort(x);
    state.pointerY = toShort(y);
    view.setCoordinateText(pointerReadout(state));
    if (state.pointCount >= 1) {
        snapMarker(state);
    }
}

void drawSegmentTo(const MeasureState& state, MeasureView& view, int i) {
    if (const auto segment = segmentOnArea(state, i)) {
        const auto [x1, y1, x2, y2] = *segment;
        view.drawLine(x1, y1, x2, y2);
    }
}

void redrawSegments(const MeasureState& state, MeasureView& view) {
    view.setDrawColor(view.lineColor());
    for (int i = 1; i < state.pointCount; ++i) {
        drawSegmentTo(state, view, i);
    }
}

void capturePoint(MeasureState& state, MeasureView& view) {
    if (!isPassRunning(state.passMode)) {
        return;
    }
    const WalkFields before = walkFieldsOf(state);
    if (state.awaitingFirstPoint == 1 || state.pointCount <= 0) {
        clearPassPoints(state);
        // The picture pixel under the pointer itself.
        const PicturePixel first =
            picturePixelAt(state.view, WalkPoint{state.pointerX, state.pointerY});
        if (!appendPoint(state, first)) {
            return;
        }
        state.awaitingFirstPoint = 0;
        state.markerFromLastPoint = 0;
        view.addListItem(pointLogLine(0, first));
        recordStep(state, WalkStep{WalkStepKind::Capture, before, state.view, false, {}});
        return;
    }
    const int i = state.pointCount;
    const PicturePixel next = state.marker;
    // Without a move since the last capture the marker is not one ruler from the
    // last point (a double-click, a second click on the spot); on the last point it
    // would make a segment of length 0.
    if (state.markerFromLastPoint != 1 || next == lastPoint(state)) {
        return;
    }
    if (i >= kPassPointCapacity) {
        view.reportProblem(translated(kPointTableFullProblem));
        return;
    }
    appendPoint(state, next);
    view.addListItem(pointLogLine(i, next));
    drawCapturedSegment(state, view);
    state.markerFromLastPoint = 0;
    recordStep(state, WalkStep{WalkStepKind::Capture, before, state.view, false, {}});
}

void pointerMoved(MeasureState& state, MeasureView& view, double x, double y) {
    trackPointer(state, view, x, y);
    moveMarker(state, view);
    updateDistance(state, view);
}

void pictureClicked(MeasureState& state, MeasureView& view) {
    // The distance and scale tools have clicks of their own: they never add to the walk.
    if (state.distanceArmed == 1) {
        captureOrigin(state);
        return;
    }
    if (captureScalePoint(state) || captureTracePoint(state)) {
        return;
    }
    capturePoint(state, view);
}

void showWalkAgain(MeasureState& state, MeasureView& view) {
    view.clearList();
    if (state.resultListed == 1) {
        listResult(state, view);
    } else if (!state.passes.empty()) {
        const std::vector<PicturePixel>& points = state.passes.back().points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            view.addListItem(pointLogLine(static_cast<int>(i), points[i]));
        }
    }
    showMarksAgain(state, view);
}

void showMarksAgain(MeasureState& state, MeasureView& view) {
    view.clearPicture();
    if (isPassRunning(state.passMode)) {
        redrawSegments(state, view);
    }
    resampleMarker(state, view);
}

} // namespace ravnalo
