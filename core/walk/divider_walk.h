#pragma once
// Walking a fixed ruler along the line: starting passes, following the
// pointer, and capturing points on clicks.

#include "core/language/translation.h"
#include "core/walk/Module1.h"

namespace ravnalo {

// What the warning says when an entry cannot be used, with the text as typed.
std::string rulerProblem(EntryReading reading, std::string_view typed);
std::string ratioProblem(EntryReading reading, std::string_view typed);
inline constexpr MarkedText kNoNthPassProblem =
    marked("divider_walk", "Najprije pokrenite n-tu iteraciju.");
inline constexpr MarkedText kZeroRulerProblem = marked(
    "divider_walk",
    "Duljina linije u sljedećoj iteraciji bila bi 0 piksela. Zadajte dulju liniju ili manji S.");
inline constexpr MarkedText kTooManyPassesProblem =
    marked("divider_walk",
           "Jedno mjerenje može imati najviše 1000 iteracija. Pokrenite novo n-tom iteracijom.");
inline constexpr MarkedText kPointTableFullProblem =
    marked("divider_walk", "U jednoj iteraciji može se zabilježiti najviše 32767 točaka.");

// A new measurement; one that has points goes to the list of finished measurements.
void startNthPass(MeasureState& state, MeasureView& view);
void startNextPass(MeasureState& state, MeasureView& view);

// Pointer over the picture area, in the area's pixels: trackPointer, then
// moveMarker, then updateDistance.
void pointerMoved(MeasureState& state, MeasureView& view, double x, double y);

// Click on the picture area at the last pointer position: sets the distance origin
// when that is armed, and captures the next walk point otherwise.
void pictureClicked(MeasureState& state, MeasureView& view);

// Rounds the pointer, shows it, and snaps the marker one ruler from the last
// point towards the pointer.
void trackPointer(MeasureState& state, MeasureView& view, double x, double y);

// "(x, y) = (x, y)": the picture pixel under the pointer.
std::string pointerReadout(const MeasureState& state);

// Moves the marker one ruler from the last point along the ray towards the pointer, on
// the picture: to the picture pixel nearest that end, shown where it lies on the area.
void snapMarker(MeasureState& state);

// Stores the next point of the pass (the pointer first, then the marker once a move
// has snapped it from the last point), logs it and draws its segment.
void capturePoint(MeasureState& state, MeasureView& view);

// "Tocka N: (x, y)" for the point stored at index, in the picture's pixels.
std::string pointLogLine(int index, PicturePixel point);

// The segment that ends at point i of the running pass, from it back to the one before,
// on the view shown (nothing when it lies wholly off the area).
void drawSegmentTo(const MeasureState& state, MeasureView& view, int i);

// The running pass's segments in the line colour.
void redrawSegments(const MeasureState& state, MeasureView& view);

// The list, the picture's marks and the marker as the state holds them, drawn afresh.
void showWalkAgain(MeasureState& state, MeasureView& view);
// The picture's marks and the marker alone: the list is the same on every view.
void showMarksAgain(MeasureState& state, MeasureView& view);

// The note on entries that rounding changed or that walk backwards, for a ruler and S
// as read; empty when both were taken as typed.
std::string entryNote(EntryReading ruler, std::string_view rulerTyped, EntryReading ratio,
                      std::string_view ratioTyped, std::string_view decimalSeparator);

} // namespace ravnalo
