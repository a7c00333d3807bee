#pragma once
// The one record of measurement state, MeasureState, with the point capacity and the
// port MeasureView through which the core reaches the window, and resetState. It brings
// in what the state holds and every step uses: the numeric conventions, the walk's own
// fields (the pass mode, the marker and its backdrop ...), the area's points and views,
// the record's passes and measurements and the news of their changes, the map's scale and
// the steps undo keeps.

#include "core/geometry/traced_line.h"
#include "core/numbers/numeric_conventions.h"
#include "core/record/finished_measurement.h"
#include "core/record/measured_picture.h"
#include "core/record/pass_record.h"
#include "core/record/record_change.h"
#include "core/views/area_size.h"
#include "core/views/map_scale_value.h"
#include "core/views/picture_view.h"
#include "core/views/walk_point.h"
#include "core/walk/step_stack.h"
#include "core/walk/walk_fields.h"
#include "core/walk/walk_step.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

// Indices 0 to 1000: the table of the running pass's points holds its first this many.
inline constexpr int kPointCapacity = 1001;
// A pass captures at most this many points, as many as its 16-bit count reaches: a coast
// walked at a scan's own resolution runs past the table; its record holds them all.
inline constexpr int kPassPointCapacity = 32767;

// The walk's fields (walk_fields.h) first, then the points, the distance readout's and
// everything the measurement keeps beside them.
//
// The walk lies on the picture: its points, its marker and the distance origin are held in
// the picture's pixels (passes, marker, origin), and the fields in the area's pixels that
// the walk's steps name (points, markerX and markerY, originX and originY) show them on the
// view shown; walk_points.h alone writes both.
struct MeasureState : WalkFields {
    std::int16_t markerX = 0;
    std::int16_t markerY = 0;
    // The running pass's first points on the view shown (walk_points.h: shownPoint gives
    // any of them). Entries past pointCount are (0, 0): they hold nothing of the walk.
    std::array<WalkPoint, kPointCapacity> points{};
    std::int16_t pointCount = 0;
    std::int16_t distanceArmed = 0;
    std::int16_t originSet = 0;
    std::int16_t originX = 0;
    std::int16_t originY = 0;
    PicturePixel origin{0, 0};
    // Every pass of the current measurement, from its n-th pass on; the running or last
    // one at the back, whose ruler is the one the walk steps with.
    std::vector<PassRecord> passes;
    // The picture under the current measurement, the view of it the area shows, and the
    // picture's scale once the user has given it.
    MeasuredPicture picture;
    PictureView view;
    std::optional<MapScale> scale;
    // The scale's two clicks: 1 awaits the first, 2 the second, 3 both are in and the
    // length between them is asked for. Each is where it fell on the picture, through the
    // view it was clicked on.
    std::int16_t scaleClicks = 0;
    PicturePoint scaleFrom{0, 0};
    PicturePoint scaleTo{0, 0};
    // The line traced from the picture under this measurement, in the picture's pixels.
    std::optional<TracedLine> trace;
    // The trace's clicks, in the area's pixels of the view shown, where the window traces:
    // 1 awaits the click on an edge or the start of a drawn line, 2 the end of the drawn
    // line, 3 they are in and the window traces.
    std::int16_t traceClicks = 0;
    bool traceOfEdge = true;
    WalkPoint traceFrom{};
    WalkPoint traceTo{};
    // Which passes the user lets into the Richardson fit, by index; passes past its end
    // are in.
    FitTicks fitIncluded;
    // Every earlier measurement since the program started, oldest first.
    std::vector<FinishedMeasurement> finished;
    // Steps of the current measurement undo can take back, oldest first, and those it
    // took back, for redo, the last taken back at the end.
    StepStack<WalkStep> history;
    StepStack<UndoneStep> undone;
    // What the steps changed of the record since the window last took the news.
    RecordChange recordChange;

    // The length of one walking step, in pixels: the running (or last) pass's ruler, 0
    // before the first n-th pass.
    std::int16_t rulerLength() const { return passes.empty() ? 0 : passes.back().ruler; }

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

// Run once when the main window loads.
void resetState(MeasureState& state);

} // namespace ravnalo
