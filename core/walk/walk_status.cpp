/*
 * Turns a MeasureState into the text of the status line, reading the state and leaving it
 * unchanged. statusText joins the parts: a waiting tool's prompt from toolStatus comes first, then
 * the walk's line from walkStatus, then a line from the entries' note or viewStatus. walkStatus
 * branches on whether a pass is running: if so, it names the pass, its ruler and its points,
 * otherwise it gives a start prompt or the result through endStatus.
 */
#include "core/walk/walk_status.h"

#include "core/language/translation.h"
#include "core/views/map_scale.h"
#include "core/walk/dimension_estimate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace ravnalo {

namespace {

constexpr std::string_view kJoin = " \u00B7 ";

std::string passName(const MeasureState& state) {
    if (state.passMode == PassMode::NthPass) {
        return translated("walk_status", "n-ta iteracija");
    }
    // The running pass is already in the record, so the size is its own number: two passes give
    // "2. prolaz". With fewer, no number is shown.
    if (state.passes.size() >= 2) {
        return filled(translated("walk_status", "(n+1)-va iteracija, %1. prolaz"),
                      {integerText(static_cast<std::int64_t>(state.passes.size()))});
    }
    return translated("walk_status", "(n+1)-va iteracija");
}

// The result is worked out from the state again on each call. A fault does not hide the figures;
// its reason follows them after a colon.
std::string endStatus(const MeasureState& state, std::string_view decimalSeparator) {
    const TwoPassResult result = twoPassResult(state);
    std::string text = translated("walk_status", "Kraj: N = ");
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

} // namespace

// Looks at the last pass only. The empty record is tested first because back() on an empty vector
// is undefined.
std::string outsideNote(const MeasureState& state) {
    const OutsidePoints outside =
        state.passes.empty() ? OutsidePoints{}
                             : pointsOutside(state.picture, state.view, state.passes.back().points);
    if (outside.count == 0) {
        return "";
    }
    // Noun and verb both change with the number, so each form is a whole sentence to translate
    // rather than pieces joined here.
    if (outside.count == 1) {
        return filled(translated("walk_status", "točka %1 je izvan slike"), {outsideList(outside)});
    }
    return filled(translated("walk_status", "točke %1 su izvan slike"), {outsideList(outside)});
}

std::string walkStatus(const MeasureState& state, std::string_view decimalSeparator) {
    if (!isPassRunning(state.passMode)) {
        // The start prompt needs both an empty record and no listed result; either one alone leads
        // to endStatus.
        return state.passes.empty() && state.resultListed == 0
                   ? translated("walk_status", "Učitajte sliku i pokrenite n-tu iteraciju.")
                   : endStatus(state, decimalSeparator);
    }
    std::string text = passName(state);
    text += kJoin;
    text += filled(translated("walk_status", "duljina linije %1 px"),
                   {integerText(state.rulerLength())});
    // Begun on a view of another scale: what the ruler is on the picture.
    if (!state.passes.empty() && state.passes.back().scale != 1.0) {
        // Rounded to one decimal by way of tenths: 33.27 becomes 332.7, then 333, then 33.3.
        text += filled(translated("walk_status", " (%1 px slike)"),
                       {decimalText(std::round(rulerOnPicture(state.passes.back()) * 10) / 10,
                                    decimalSeparator)});
    }
    text += kJoin;
    if (state.awaitingFirstPoint == 1) {
        text += translated("walk_status", "kliknite prvu točku");
    } else {
        // The count comes from pointCount, but outsideNote reads the record's points, so the line
        // is consistent only while the two are kept in step.
        text += filled(translated("walk_status", "točaka: %1"), {integerText(state.pointCount)});
        const std::string outside = outsideNote(state);
        if (!outside.empty()) {
            text += kJoin;
            text += outside;
        }
    }
    return text;
}

// The first match wins: distance, then scale, then trace. An empty result is what tells statusText
// that no tool is waiting.
std::string toolStatus(const MeasureState& state) {
    if (state.distanceArmed == 1) {
        return translated("walk_status", "Udaljenost: kliknite točku od koje se mjeri.");
    }
    if (state.scaleClicks == 1) {
        return translated("walk_status", "Mjerilo: kliknite prvi kraj duljine koju znate (na "
                                         "primjer mjerne skale karte).");
    }
    if (state.scaleClicks == 2) {
        return translated("walk_status", "Mjerilo: kliknite drugi kraj te duljine.");
    }
    if (state.traceClicks == 1) {
        return state.traceOfEdge
                   ? translated("walk_status", "Trag linije: kliknite uz rub lika ili kopna.")
                   : translated("walk_status", "Trag linije: kliknite početak nacrtane linije.");
    }
    if (state.traceClicks == 2) {
        return translated("walk_status", "Trag linije: kliknite kraj nacrtane linije.");
    }
    return "";
}

// The pixel figure is the ruler as stored in the pass, while the ground length is converted from
// the ruler on the picture, by its magnitude.
std::string passRulerText(const MeasureState& state, std::string_view decimalSeparator) {
    if (state.passes.empty()) {
        return "";
    }
    const PassRecord& pass = state.passes.back();
    std::string text = filled(translated("walk_status", "sada %1 px"), {integerText(pass.ruler)});
    if (state.scale) {
        text += " = ";
        text +=
            groundText(*state.scale, groundMetres(*state.scale, std::fabs(rulerOnPicture(pass))),
                       decimalSeparator);
    }
    return text;
}

std::string statusText(const MeasureState& state, std::string_view decimalSeparator) {
    // A tool that waits for a click on the picture says so first: the click adds no point.
    if (const std::string tool = toolStatus(state); !tool.empty()) {
        // Returns early, so the picture's line and the entries' note are left out while a tool
        // waits.
        return tool + '\n' + walkStatus(state, decimalSeparator);
    }
    const bool loaded = state.picture.width > 0 && state.picture.height > 0;
    // With a picture already shown, only the walk is left to start.
    std::string text =
        loaded && !isPassRunning(state.passMode) && state.passes.empty() && state.resultListed == 0
            ? translated("walk_status", "Zadajte duljinu linije i S, pa pokrenite n-tu iteraciju.")
            : walkStatus(state, decimalSeparator);
    // At a pass's start, what became of the entries matters more than the picture's
    // line, which comes back with the first point.
    const bool noteFirst =
        isPassRunning(state.passMode) && state.awaitingFirstPoint == 1 && !state.entryNote.empty();
    // The note takes the place of the picture's line instead of adding a third one.
    const std::string second =
        noteFirst ? state.entryNote
                  : viewStatus(state.picture, state.view, state.scale, decimalSeparator);
    // The line break is added only with text after it, so an empty second line leaves no blank
    // row.
    if (!second.empty()) {
        text += '\n';
        text += second;
    }
    return text;
}

} // namespace ravnalo
