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
#include <cmath>

namespace ravnalo {

namespace {

// Built on the stack and copied out once: this runs on every pointer move.
std::string pointerText(const MeasureState& state) {
    char text[40];
    char* end = appendText(text, "(x, y) = (");
    end = appendDigits(end, state.pointerX);
    end = appendText(end, ", ");
    end = appendDigits(end, state.pointerY);
    *end++ = ')';
    return std::string(text, end);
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
    return " Upisano je: \u201E" + shownEntry(typed) + "\u201D.";
}

struct EntryWords {
    const char* empty;  // nothing typed
    const char* wanted; // what a number must look like, with an example
    const char* range;  // the same with the range
    const char* zero;   // zero would stop the walk
};

std::string entryProblem(const EntryWords& words, EntryReading reading, std::string_view typed) {
    switch (reading.fault) {
    case EntryFault::Empty:
        return words.empty;
    case EntryFault::NotANumber:
        return words.wanted + quotedEntry(typed);
    case EntryFault::OutOfRange:
        return words.range + quotedEntry(typed);
    case EntryFault::None:
        break;
    }
    return words.zero + quotedEntry(typed);
}

struct PassEntries {
    std::int16_t ruler = 0;
    std::int16_t ratio = 0;
    std::string note;
};

// Both entries, or none: a typing slip costs nothing of the walk on screen.
std::optional<PassEntries> readPassEntries(MeasureView& view) {
    const std::string separator = view.decimalSeparator();
    const std::string rulerText = view.rulerText();
    const EntryReading rulerReading = readEntry(rulerText, separator);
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
    return PassEntries{rulerReading.value, ratioReading.value,
                       entryNote(rulerReading, rulerText, ratioReading, ratioText, separator)};
}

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

} // namespace

std::string pointLogLine(int index, WalkPoint point) {
    std::string text = "Tocka ";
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
        "Upišite duljinu linije: cijeli broj piksela, na primjer 100.",
        "Duljina linije mora biti cijeli broj piksela, na primjer 100.",
        "Duljina linije mora biti cijeli broj piksela od -32768 do 32767, na primjer 100.",
        "Duljina linije ne može biti 0 piksela: upišite cijeli broj piksela, na primjer 100."};
    return entryProblem(kWords, reading, typed);
}

std::string ratioProblem(EntryReading reading, std::string_view typed) {
    static constexpr EntryWords kWords{"Upišite S: broj, na primjer 3.",
                                       "S mora biti broj, na primjer 3.",
                                       "S mora biti broj od -32768 do 32767, na primjer 3.",
                                       "S ne može biti 0: upišite broj, na primjer 3."};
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
        add("duljina linije " + integerText(ruler.value) + " px (upisano " +
            shownEntry(trimmed(rulerTyped)) + ": duljina je cijeli broj piksela)");
    }
    if (ruler.value < 0) {
        add("negativna duljina linije: marker stoji nasuprot pokazivaču, hod ide unatrag");
    }
    if (ratio.rounded) {
        add("S = " + integerText(ratio.value) + " (upisano " + shownEntry(trimmed(ratioTyped)) +
            ": S je cijeli broj)");
    }
    if (ratio.value < 0) {
        add("negativan S: svaka sljedeća iteracija mijenja smjer hoda");
    }
    return note;
}

void startNthPass(MeasureState& state, MeasureView& view) {
    std::optional<PassEntries> entries = readPassEntries(view);
    if (!entries) {
        return;
    }
    WalkStep step{WalkStepKind::NthPass, walkFieldsOf(state), false, {}};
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
    beginMeasurement(state, PassRecord{entries->ruler, {}});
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
        view.reportProblem(std::string(kNoNthPassProblem));
        return;
    }
    const std::int16_t nextRuler =
        toShort(static_cast<double>(state.rulerLength()) / static_cast<double>(state.ratioS));
    if (nextRuler == 0) {
        view.reportProblem(std::string(kZeroRulerProblem));
        return;
    }
    if (state.passes.size() >= static_cast<std::size_t>(kPassCapacity)) {
        view.reportProblem(std::string(kTooManyPassesProblem));
        return;
    }

    WalkStep step{WalkStepKind::NextPass, walkFieldsOf(state), false, {}};
    view.clearPicture();
    state.awaitingFirstPoint = 1;
    state.passMode = PassMode::NextPass;
    resampleMarker(state, view);
    state.countN = state.pointCount;
    beginNextPass(state, PassRecord{nextRuler, {}});
    state.markerFromLastPoint = 0;
    view.clearList();
    state.resultListed = 0;
    recordStep(state, std::move(step));
}

void snapMarker(MeasureState& state) {
    state.prevMarkerX = state.markerX;
    state.prevMarkerY = state.markerY;

    const int last = std::min<int>(state.pointCount, kPointCapacity) - 1;
    const WalkPoint anchor = state.points[static_cast<std::size_t>(last)];
    std::int32_t dx = narrowShort(std::int32_t{state.pointerX} - anchor.x);
    std::int32_t dy = narrowShort(std::int32_t{state.pointerY} - anchor.y);

    const std::int32_t r = toLong(std::sqrt(static_cast<double>(squaredLength(dx, dy))));
    const std::int16_t ruler = state.rulerLength();
    if (ruler == 0) {
        // A zero ruler leaves no step to take: the marker stays on the last point.
        dx = 0;
        dy = 0;
    } else {
        const double k = static_cast<double>(r) / ruler;
        if (k != 0.0) {
            dx = toLong(dx / k);
            dy = toLong(dy / k);
        }
    }
    state.markerX = narrowShort(std::int64_t{anchor.x} + dx);
    state.markerY = narrowShort(std::int64_t{anchor.y} + dy);
    state.markerFromLastPoint = 1;
}

void trackPointer(MeasureState& state, MeasureView& view, double x, double y) {
    state.pointerX = toShort(x);
    state.pointerY = toShort(y);
    view.setCoordinateText(pointerText(state));
    if (state.pointCount >= 1) {
        snapMarker(state);
    }
}

void drawSegmentTo(const MeasureState& state, MeasureView& view, int i) {
    const WalkPoint to = state.points[static_cast<std::size_t>(i)];
    const WalkPoint from = state.points[static_cast<std::size_t>(i - 1)];
    view.drawLine(to.x, to.y, from.x, from.y);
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
        if (!appendPoint(state, WalkPoint{state.pointerX, state.pointerY})) {
            return;
        }
        state.awaitingFirstPoint = 0;
        state.markerFromLastPoint = 0;
        view.addListItem(pointLogLine(0, state.points[0]));
        recordStep(state, WalkStep{WalkStepKind::Capture, before, false, {}});
        return;
    }
    const int i = state.pointCount;
    const WalkPoint next{state.markerX, state.markerY};
    // Without a move since the last capture the marker is not one ruler from the
    // last point (a double-click, a second click on the spot); on the last point it
    // would make a segment of length 0.
    if (state.markerFromLastPoint != 1 ||
        next == state.points[static_cast<std::size_t>(std::min(i, kPointCapacity) - 1)]) {
        return;
    }
    if (i >= kPointCapacity) {
        view.reportProblem(std::string(kPointTableFullProblem));
        return;
    }
    appendPoint(state, next);
    view.addListItem(pointLogLine(i, state.points[static_cast<std::size_t>(i)]));
    drawCapturedSegment(state, view);
    state.markerFromLastPoint = 0;
    recordStep(state, WalkStep{WalkStepKind::Capture, before, false, {}});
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
    } else {
        for (int i = 0; i < state.pointCount; ++i) {
            view.addListItem(pointLogLine(i, state.points[static_cast<std::size_t>(i)]));
        }
    }
    view.clearPicture();
    if (isPassRunning(state.passMode)) {
        redrawSegments(state, view);
    }
    resampleMarker(state, view);
}

} // namespace ravnalo
