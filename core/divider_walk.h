#pragma once
// Walking a fixed ruler along the line: starting passes, following the
// pointer, and capturing points on clicks.

#include "core/Module1.h"

namespace ravnalo {

inline constexpr std::string_view kRulerProblem =
    "Duljina linije mora biti broj od -32768 do 32767, različit od nule.";
inline constexpr std::string_view kRatioProblem =
    "S mora biti broj od -32768 do 32767, različit od nule.";
inline constexpr std::string_view kNoNthPassProblem = "Najprije pokrenite n-tu iteraciju.";
inline constexpr std::string_view kZeroRulerProblem =
    "Duljina linije u sljedećoj iteraciji bila bi 0 piksela. Zadajte dulju liniju ili manji S.";
inline constexpr std::string_view kPointTableFullProblem =
    "U jednoj iteraciji može se zabilježiti najviše 1001 točka.";

void startNthPass(MeasureState& state, MeasureView& view);
void startNextPass(MeasureState& state, MeasureView& view);

// Pointer over the picture area, in picture pixels: trackPointer, then
// moveMarker, then updateDistance.
void pointerMoved(MeasureState& state, MeasureView& view, double x, double y);

// Click on the picture area at the last pointer position: the capture, then
// captureOrigin.
void pictureClicked(MeasureState& state, MeasureView& view);

// Rounds the pointer, shows it, and snaps the marker one ruler from the last
// point towards the pointer.
void trackPointer(MeasureState& state, MeasureView& view, double x, double y);

// Stores the next point of the pass (the pointer first, the marker after),
// logs it and draws its segment.
void capturePoint(MeasureState& state, MeasureView& view);

// "Tocka N: (x, y)" for the point stored at index.
std::string pointLogLine(int index, WalkPoint point);

} // namespace ravnalo
