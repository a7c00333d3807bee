#pragma once
// The one record of measurement state, the numeric conventions every step
// shares, and the port through which the core reaches the window.

#include "core/area_size.h"
#include "core/step_stack.h"
#include "core/traced_line.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

struct WalkPoint {
    std::int16_t x;
    std::int16_t y;
    bool operator==(const WalkPoint&) const = default;
};

// One pass of the current measurement: its ruler and its points as captured.
struct PassRecord {
    std::int16_t ruler;
    std::vector<WalkPoint> points;
    bool operator==(const PassRecord&) const = default;
};

enum class PassMode : std::int16_t { Idle = 0, NthPass = 1, NextPass = 2 };

// Indices 0 to 1000: a pass captures at most this many points.
inline constexpr int kPointCapacity = 1001;

// Passes one measurement records at most; with S of 1 or -1 the ruler never shrinks to 0,
// and the record of every pass must stay bounded all the same.
inline constexpr int kPassCapacity = 1000;

// Colour 0x00BBGGRR; this value stands for a pixel outside the picture area.
inline constexpr std::int32_t kNoPixel = -1;

// The pixels saved under the marker: [column offset][row offset], only the 3 x 3
// block 0..2 used; kNoPixel where nothing was saved, which is never painted back.
using Backdrop = std::array<std::array<std::int32_t, 4>, 4>;
inline constexpr Backdrop kNothingSaved = {{{kNoPixel, kNoPixel, kNoPixel, kNoPixel},
                                            {kNoPixel, kNoPixel, kNoPixel, kNoPixel},
                                            {kNoPixel, kNoPixel, kNoPixel, kNoPixel},
                                            {kNoPixel, kNoPixel, kNoPixel, kNoPixel}}};

// The part of the picture the area shows: picture pixels per area pixel (2 for a view
// reduced by 2, 0.25 for one enlarged 4 times) and the picture pixel at the area's
// top-left corner.
struct PictureView {
    std::int32_t left = 0;
    std::int32_t top = 0;
    double scale = 1;
    bool operator==(const PictureView&) const = default;
};

// A point in the picture's own pixels, which may lie past 32767 in a large scan.
struct PicturePoint {
    double x;
    double y;
    bool operator==(const PicturePoint&) const = default;
};

// The centre of the picture pixels the area pixel covers: at scale 1, left + x.
PicturePoint toPicture(const PictureView& view, WalkPoint point);

// The picture under a measurement: its file's name as the user reads it, and its whole
// upright size in its own pixels (0 while none is loaded).
struct MeasuredPicture {
    std::string fileName;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Which reading of the file: another once the file has changed on the disk, so that a
    // picture of the same name and size counts as another picture.
    std::uint32_t revision = 0;
    bool operator==(const MeasuredPicture&) const = default;
};

// How long one pixel of the picture is on the ground, and the unit the user gave it
// in, which lengths are then written in.
struct MapScale {
    double metresPerPixel = 0;
    bool kilometres = true;
    bool operator==(const MapScale&) const = default;
};

// What a step of the walk may change besides the points; undo puts it back.
struct WalkScalars {
    std::int16_t prevMarkerX = 0;
    std::int16_t prevMarkerY = 0;
    std::int16_t markerX = 0;
    std::int16_t markerY = 0;
    std::int16_t pointerX = 0;
    std::int16_t pointerY = 0;
    std::int16_t awaitingFirstPoint = 0;
    PassMode passMode = PassMode::Idle;
    std::int16_t ratioS = 0;
    std::int16_t countN = 0;
    std::int16_t countN1 = 0;
    std::int16_t rulerLength = 0;
    Backdrop backdrop = kNothingSaved;
    std::int16_t markerFromLastPoint = 0;
    std::int16_t resultListed = 0;
    std::string entryNote;
    bool operator==(const WalkScalars&) const = default;
};

enum class WalkStepKind : std::int16_t { Capture, NthPass, NextPass, End };

// One step the user may take back: what it was and the state it left.
struct WalkStep {
    WalkStepKind kind = WalkStepKind::Capture;
    WalkScalars before;
    // NthPass: the measurement it replaced went to the list of finished ones; or,
    // when that had no point, its passes as they were.
    bool archived = false;
    std::vector<PassRecord> replaced;
    bool operator==(const WalkStep&) const = default;
};

// A step taken back, to be taken again by redo.
struct UndoneStep {
    WalkStep step;
    WalkScalars beforeUndo;
    WalkPoint point{}; // Capture: the point taken back
    bool operator==(const UndoneStep&) const = default;
};

// The two-pass result a finished measurement had.
struct TwoPassRecord {
    std::int16_t pointsN = 0;
    std::int16_t pointsN1 = 0;
    std::int16_t ratioS = 0;
    bool operator==(const TwoPassRecord&) const = default;
};

// A measurement set aside when a new one began: nothing of it is lost.
struct FinishedMeasurement {
    std::vector<PassRecord> passes;
    MeasuredPicture picture;
    PictureView view;
    std::optional<MapScale> scale;
    TwoPassRecord twoPass;
    std::optional<TracedLine> trace;
    std::vector<bool> fitIncluded;
    bool operator==(const FinishedMeasurement&) const = default;
};

struct MeasureState {
    std::int16_t pointerX = 0;
    std::int16_t pointerY = 0;
    std::int16_t prevMarkerX = 0;
    std::int16_t prevMarkerY = 0;
    std::int16_t markerX = 0;
    std::int16_t markerY = 0;
    // Entries past pointCount are (0, 0): they hold nothing of the walk.
    std::array<WalkPoint, kPointCapacity> points{};
    std::int16_t pointCount = 0;
    std::int16_t awaitingFirstPoint = 0;
    PassMode passMode = PassMode::Idle;
    std::int16_t ratioS = 0;
    std::int16_t countN = 0;
    std::int16_t countN1 = 0;
    std::int16_t rulerLength = 0;
    Backdrop backdrop = kNothingSaved;
    std::int16_t distanceArmed = 0;
    std::int16_t originSet = 0;
    std::int16_t originX = 0;
    std::int16_t originY = 0;
    // 1 once a pointer move has snapped the marker from the last captured point:
    // only then does a click capture it, so that every point lies a ruler from
    // the one before.
    std::int16_t markerFromLastPoint = 0;
    // Every pass of the current measurement, from its n-th pass on; the running or
    // last one at the back.
    std::vector<PassRecord> passes;
    // 1 while the list shows End's result instead of the point log.
    std::int16_t resultListed = 0;
    // What the n-th pass made of the entries when it rounded them or took a negative
    // ruler; empty when they were taken as typed.
    std::string entryNote;
    // The picture and the view under the current measurement, and the picture's scale
    // once the user has given it.
    MeasuredPicture picture;
    PictureView view;
    std::optional<MapScale> scale;
    // The scale's two clicks: 1 awaits the first, 2 the second, 3 both are in and the
    // length between them is asked for.
    std::int16_t scaleClicks = 0;
    WalkPoint scaleFrom{};
    WalkPoint scaleTo{};
    // The line traced from the picture under this measurement, in the area's pixels; it
    // belongs to the view it was traced on.
    std::optional<TracedLine> trace;
    // The trace's clicks: 1 awaits the click on an edge or the start of a drawn line, 2
    // the end of the drawn line, 3 they are in and the window traces.
    std::int16_t traceClicks = 0;
    bool traceOfEdge = true;
    WalkPoint traceFrom{};
    WalkPoint traceTo{};
    // Which passes the user lets into the Richardson fit, by index; passes past its end
    // are in.
    std::vector<bool> fitIncluded;
    // Every earlier measurement since the program started, oldest first.
    std::vector<FinishedMeasurement> finished;
    // Steps of the current measurement undo can take back, oldest first, and those it
    // took back, for redo, the last taken back at the end.
    StepStack<WalkStep> history;
    StepStack<UndoneStep> undone;

    bool operator==(const MeasureState&) const = default;
};

// What the core needs of the main window. Every call is synchronous.
class MeasureView {
public:
    virtual ~MeasureView() = default;

    virtual void clearPicture() = 0;
    // clearPicture within the rectangle from (x1, y1) to (x2, y2), corners included;
    // the part outside the area is left out.
    virtual void restorePicture(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                std::int16_t y2) = 0;
    virtual std::int32_t pixelAt(std::int16_t x, std::int16_t y) const = 0;
    virtual void setDrawColor(std::int32_t colour) = 0;
    virtual void plot(std::int16_t x, std::int16_t y) = 0;
    virtual void drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) = 0;
    virtual void clearList() = 0;
    virtual void addListItem(const std::string& text) = 0;
    // Takes the list's last line away; an empty list stays empty.
    virtual void removeLastListItem() = 0;
    virtual void setCoordinateText(const std::string& text) = 0;
    virtual void setDistanceText(const std::string& text) = 0;
    virtual std::int32_t lineColor() const = 0;
    virtual std::string rulerText() const = 0;
    virtual std::string ratioText() const = 0;
    // The user's decimal separator ("," in a Croatian locale).
    virtual std::string decimalSeparator() const = 0;
    // A clear message for the user; the window shows it as a warning.
    virtual void reportProblem(const std::string& text) = 0;
};

// True while an n-th or a further pass runs; any other mode value is idle.
inline bool isPassRunning(PassMode mode) {
    return mode == PassMode::NthPass || mode == PassMode::NextPass;
}

// Nearest integer, halves to even; out of range saturates, NaN gives 0.
std::int16_t toShort(double value);
std::int32_t toLong(double value);

// 16-bit arithmetic that saturates instead of wrapping.
inline std::int16_t narrowShort(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32768, 32767));
}

// dx * dx + dy * dy with the products and the sum in 32 bits; two 16-bit
// extremes exceed that range by one, so the sum saturates.
inline std::int32_t squaredLength(std::int32_t dx, std::int32_t dy) {
    const std::int64_t sum = std::int64_t{dx} * dx + std::int64_t{dy} * dy;
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, 2147483647));
}

// Why an entry's text is no 16-bit number.
enum class EntryFault { None, Empty, NotANumber, OutOfRange };

struct EntryReading {
    std::int16_t value = 0;
    EntryFault fault = EntryFault::None;
    // The typed number had a fraction that rounding took away.
    bool rounded = false;
};

// An entry's text as a number: blanks around it ignored, an optional sign, digits
// and an optional fraction after a decimal separator, rounded as toShort rounds.
// "," and "." both separate the fraction, whatever the locale, as does the
// locale's own separator: a student types either.
EntryReading readEntry(std::string_view text, std::string_view decimalSeparator);

// The same, with none for anything that is no number in the 16-bit range.
std::optional<std::int16_t> parseShort(std::string_view text, std::string_view decimalSeparator);

// Decimal digits with a leading "-" when negative.
std::string integerText(std::int64_t value);
// The same, appended to text without a temporary.
void appendInteger(std::string& text, std::int64_t value);

// For texts built in a character buffer: each writes at out and returns the new
// end. appendDigits needs room for 20 characters.
inline char* appendText(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}
char* appendDigits(char* out, std::int64_t value);

// Up to 15 significant digits, no trailing zeros, never an exponent.
std::string decimalText(double value, std::string_view decimalSeparator);
// Exactly `decimals` decimals (0 to 17), never an exponent; "-0" is written "0".
std::string fixedText(double value, int decimals, std::string_view decimalSeparator);

// Run once when the main window loads.
void resetState(MeasureState& state);

} // namespace ravnalo
