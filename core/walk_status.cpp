/*
 * Composes the status text from the measuring state, which it reads and leaves unchanged.
 * statusText is the outermost step: it puts a waiting tool's prompt before the walk's line, or
 * follows the walk's line with an entry note or a description of the view. The walk's line depends
 * on whether a pass is running, and for a running pass it also names points that map outside the
 * picture. The caller's decimal separator is handed down to wherever fractions are written.
 */
#include "core/walk_status.h"

#include "core/dimension_estimate.h"
#include "core/map_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace ravnalo {

namespace {

constexpr std::string_view kJoin = " \u00B7 ";

std::string passName(const MeasureState& state) {
    if (state.passMode == PassMode::NthPass) {
        return "n-ta iteracija";
    }
    std::string name = "(n+1)-va iteracija";
    // The record counts the n-th pass too, so two recorded passes read as \", 2. prolaz\"; with
    // fewer, no number is added.
    if (state.passes.size() >= 2) {
        name += ", ";
        appendInteger(name, static_cast<std::int64_t>(state.passes.size()));
        name += ". prolaz";
    }
    return name;
}

std::string endStatus(const MeasureState& state, std::string_view decimalSeparator) {
    // The result is worked out afresh from the state on each call, so the line follows whatever
    // passes the state holds now.
    const TwoPassResult result = twoPassResult(state);
    std::string text = "Kraj: N = ";
    appendInteger(text, result.segmentsN);
    text += ", N1 = ";
    appendInteger(text, result.segmentsN1);
    text += ", S = ";
    appendInteger(text, result.ratioS);
    text += kJoin;
    text += dimensionLine(result, decimalSeparator);
    if (result.fault != EndFault::None) {
        text += ": ";
        text += endFaultReason(result.fault);
    }
    return text;
}

// Two decimals, for a reduction factor.
std::string twoDecimals(double value, std::string_view decimalSeparator) {
    char digits[64];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    std::string text(digits, end.ptr);
    // std::to_chars writes a point whatever the locale, so that is what is searched for: 14.636
    // becomes \"14.64\" and, with a comma as separator, \"14,64\".
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, decimalSeparator);
    }
    return text;
}

} // namespace

bool outsidePicture(const MeasuredPicture& picture, const PictureView& view, WalkPoint point) {
    // A point off the drawing area counts as outside even when no picture is loaded; a point on
    // the area does not, because there is then nothing to compare it with.
    if (point.x < 0 || point.y < 0 || point.x >= kAreaWidth || point.y >= kAreaHeight) {
        return true;
    }
    if (picture.width <= 0 || picture.height <= 0) {
        return false;
    }
    const PicturePoint at = toPicture(view, point);
    // Pixel 0 is taken to reach from -0.5 to 0.5, so a picture 100 wide accepts x from -0.5 up to,
    // but not including, 99.5.
    return at.x < -0.5 || at.y < -0.5 || at.x >= picture.width - 0.5 ||
           at.y >= picture.height - 0.5;
}

bool outsidePicture(const MeasureState& state, WalkPoint point) {
    return outsidePicture(state.picture, state.view, point);
}

OutsidePoints pointsOutside(const MeasuredPicture& picture, const PictureView& view,
                            std::span<const WalkPoint> points) {
    OutsidePoints outside;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (outsidePicture(picture, view, points[i])) {
            // Counting goes on after the list of numbers is full, so that outsideList can tell how
            // many are left unnamed.
            ++outside.count;
            if (outside.first.size() < OutsidePoints::kNamed) {
                outside.first.push_back(static_cast<int>(i) + 1);
            }
        }
    }
    return outside;
}

std::string outsideList(const OutsidePoints& outside) {
    std::string text;
    const std::size_t named = outside.first.size();
    for (std::size_t k = 0; k < named; ++k) {
        // The \" i \" goes before the last number only when every outside point is named: 3 and 5
        // of two give \"3 i 5\", while 3, 5 and 9 of five keep commas, and the remainder below
        // adds \" i još 2\".
        text += k == 0                                                         ? ""
                : (k + 1 == named && outside.count <= static_cast<int>(named)) ? " i "
                                                                               : ", ";
        appendInteger(text, outside.first[k]);
    }
    if (outside.count > static_cast<int>(named)) {
        text += " i još ";
        appendInteger(text, outside.count - static_cast<int>(named));
    }
    return text;
}

std::string outsideNote(const MeasureState& state) {
    // The count is clamped before it sizes the span, so the span cannot reach past the table's
    // capacity.
    const OutsidePoints outside = pointsOutside(
        state.picture, state.view,
        std::span<const WalkPoint>(state.points.data(), static_cast<std::size_t>(std::clamp<int>(
                                                            state.pointCount, 0, kPointCapacity))));
    if (outside.count == 0) {
        return "";
    }
    if (outside.count == 1) {
        return "točka " + outsideList(outside) + " je izvan slike";
    }
    return "točke " + outsideList(outside) + " su izvan slike";
}

std::string walkStatus(const MeasureState& state, std::string_view decimalSeparator) {
    // Without a running pass, the prompt to begin appears only if there is neither a recorded pass
    // nor a listed result; either one leads to the End line.
    if (!isPassRunning(state.passMode)) {
        return state.passes.empty() && state.resultListed == 0
                   ? "Učitajte sliku i pokrenite n-tu iteraciju."
                   : endStatus(state, decimalSeparator);
    }
    std::string text = passName(state);
    text += kJoin;
    text += "duljina linije ";
    appendInteger(text, state.rulerLength);
    text += " px";
    text += kJoin;
    // Until the first point is placed, the line asks for it and gives neither a count nor a note
    // on outside points.
    if (state.awaitingFirstPoint == 1) {
        text += "kliknite prvu točku";
    } else {
        text += "točaka: ";
        appendInteger(text, state.pointCount);
        const std::string outside = outsideNote(state);
        if (!outside.empty()) {
            text += kJoin;
            text += outside;
        }
    }
    return text;
}

std::string viewFactorText(double factor, std::string_view decimalSeparator) {
    const double whole = std::round(factor);
    // Below this difference two decimals would add nothing but zeros: 2.004 is written \"2\",
    // while 1.414 goes on to become \"1.41\" with the separator put in.
    if (std::fabs(factor - whole) < 0.005) {
        return integerText(static_cast<std::int64_t>(whole));
    }
    return twoDecimals(factor, decimalSeparator);
}

std::string viewStatus(const MeasuredPicture& picture, const PictureView& view,
                       const std::optional<MapScale>& scale, std::string_view decimalSeparator) {
    // The scale test also rejects NaN and keeps zero away from the division 1.0 / view.scale
    // below.
    if (picture.width <= 0 || picture.height <= 0 || !(view.scale > 0)) {
        return "";
    }
    std::string text;
    if (std::fabs(view.scale - 1.0) < 1e-9) {
        text = "prikaz 1 : 1";
    } else if (view.scale > 1.0) {
        text = "smanjeno " + viewFactorText(view.scale, decimalSeparator) + " \u00D7";
    } else {
        // The scale is picture pixels per area pixel, so an enlargement is its inverse: 0.25 is
        // written as 4.
        text = "povećano " + viewFactorText(1.0 / view.scale, decimalSeparator) + " \u00D7";
    }
    // The far edge is left plus the rounded extent, cut at the picture's side: left 900 and extent
    // 200 on a width of 1000 give 1000. Rounding also lets a fitted extent that falls a hair short
    // of the width still count as the whole picture below.
    const auto right = static_cast<std::int64_t>(
        std::min<double>(picture.width, view.left + std::round(kAreaWidth * view.scale)));
    const auto bottom = static_cast<std::int64_t>(
        std::min<double>(picture.height, view.top + std::round(kAreaHeight * view.scale)));
    const std::string size = integerText(picture.width) + " \u00D7 " + integerText(picture.height);
    if (view.left <= 0 && view.top <= 0 && right >= picture.width && bottom >= picture.height) {
        text += ", cijela slika " + size;
    } else {
        text += ", x " + integerText(view.left) + "\u2013" + integerText(right) + ", y " +
                integerText(view.top) + "\u2013" + integerText(bottom) + " od " + size;
    }
    if (scale) {
        text += kJoin;
        text += "mjerilo ";
        text += scaleText(*scale, decimalSeparator);
    }
    return text;
}

std::string toolStatus(const MeasureState& state) {
    // The first match wins, so if several tools were waiting at once the distance would be named
    // before the scale, and the scale before the trace.
    if (state.distanceArmed == 1) {
        return "Udaljenost: kliknite točku od koje se mjeri.";
    }
    if (state.scaleClicks == 1) {
        return "Mjerilo: kliknite prvi kraj duljine koju znate (na primjer mjerne skale karte).";
    }
    if (state.scaleClicks == 2) {
        return "Mjerilo: kliknite drugi kraj te duljine.";
    }
    if (state.traceClicks == 1) {
        return state.traceOfEdge ? "Trag linije: kliknite uz rub lika ili kopna."
                                 : "Trag linije: kliknite početak nacrtane linije.";
    }
    if (state.traceClicks == 2) {
        return "Trag linije: kliknite kraj nacrtane linije.";
    }
    return "";
}

std::string statusText(const MeasureState& state, std::string_view decimalSeparator) {
    // A tool that waits for a click on the picture says so first: the click adds no point.
    if (const std::string tool = toolStatus(state); !tool.empty()) {
        // Returning here leaves out the entry note and the view's line, so the text stays at two
        // lines while a tool waits.
        return tool + '\n' + walkStatus(state, decimalSeparator);
    }
    const bool loaded = state.picture.width > 0 && state.picture.height > 0;
    // With a picture already shown, only the walk is left to start.
    std::string text =
        loaded && !isPassRunning(state.passMode) && state.passes.empty() && state.resultListed == 0
            ? "Zadajte duljinu linije i S, pa pokrenite n-tu iteraciju."
            : walkStatus(state, decimalSeparator);
    // At a pass's start, what became of the entries matters more than the picture's
    // line, which comes back with the first point.
    const bool noteFirst =
        isPassRunning(state.passMode) && state.awaitingFirstPoint == 1 && !state.entryNote.empty();
    // The note replaces the view's line instead of adding a third one.
    const std::string second =
        noteFirst ? state.entryNote
                  : viewStatus(state.picture, state.view, state.scale, decimalSeparator);
    // viewStatus gives an empty text while no picture is loaded, and the line break is then left
    // out too.
    if (!second.empty()) {
        text += '\n';
        text += second;
    }
    return text;
}

} // namespace ravnalo
