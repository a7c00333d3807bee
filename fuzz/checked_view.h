#pragma once
// The in-memory window (tests/support/memory_view.h) for driving the core in a fuzzer.
// Besides doing what the window does, it records every pixel the core paints during one
// operation and the first breach of the port's contract it sees (a colour that is not
// 0x00BBGGRR, a malformed list line).

#include "tests/support/memory_view.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ravnalo::fuzz {

struct PaintedPixel {
    std::int16_t x;
    std::int16_t y;
};

struct DrawnLine {
    WalkPoint from;
    WalkPoint to;
};

class CheckedView final : public testing::MemoryView {
public:
    static constexpr int kWidth = kAreaWidth;
    static constexpr int kHeight = kAreaHeight;

    CheckedView();

    // Back to a freshly opened window, reusing the buffers.
    void restart();

    // What the user can change between operations.
    void showPicture(std::uint32_t pattern, std::uint32_t seed);
    void setRuler(std::string text) { ruler = std::move(text); }
    void setRatio(std::string text) { ratio = std::move(text); }
    void setLineColour(std::int32_t colour) { swatch = colour; }
    void setSeparator(std::string text) { separator = std::move(text); }

    // Start of one core operation: forgets what the previous one painted.
    void beginOperation();

    // What the last operation did: each pixel it painted, once.
    const std::vector<PaintedPixel>& painted() const { return painted_; }
    // The areas restored to the picture, corners included.
    const std::vector<std::array<int, 4>>& restored() const { return restored_; }
    // The pixels set one by one (not by a line), and the lines asked for.
    const std::vector<PaintedPixel>& plotted() const { return plotted_; }
    const std::vector<DrawnLine>& lines() const { return lines_; }
    int problemsReported() const { return problems_; }
    bool listChanged() const { return listChanged_; }
    bool coordinateTextChanged() const { return coordinateChanged_; }
    bool distanceTextChanged() const { return distanceChanged_; }

    // Whether every pixel painted since the last clear shows the picture again.
    bool showsOnlyThePicture() const { return showsNoMarks(); }
    // Whether every mark on the area now was painted by the current operation.
    bool marksAllFromThisOperation() const;

    // What the area and the list show now.
    bool showsMarks() const { return !marked().empty(); }
    std::int32_t shownPixel(int x, int y) const { return shown().picture[indexOf(x, y)]; }
    const std::vector<std::string>& list() const { return shown().lines; }
    int pointLines() const { return pointLines_; }
    int resultLines() const { return resultLines_; }
    const std::string& coordinateText() const { return shown().coordinateText; }
    const std::string& distanceText() const { return shown().distanceText; }
    const std::string& fault() const { return fault_; }

    // MeasureView, as the in-memory window does it, watched.
    void clearPicture() override;
    void restorePicture(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                        std::int16_t y2) override;
    void setDrawColor(std::int32_t colour) override;
    void plot(std::int16_t x, std::int16_t y) override;
    void drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
    void clearList() override;
    void addListItem(const std::string& text) override;
    void removeLastListItem() override;
    void setCoordinateText(const std::string& text) override;
    void setDistanceText(const std::string& text) override;
    void reportProblem(const std::string& text) override;

private:
    void pixelPainted(int x, int y) override;
    void noteFault(const std::string& what);

    std::vector<std::uint64_t> paintedIn_; // the operation that last painted each pixel
    std::uint64_t operation_ = 0;
    std::vector<PaintedPixel> painted_;
    std::vector<PaintedPixel> plotted_;
    std::vector<DrawnLine> lines_;
    std::vector<std::array<int, 4>> restored_;
    int pointLines_ = 0;
    int resultLines_ = 0;
    int problems_ = 0;
    bool listChanged_ = false;
    bool coordinateChanged_ = false;
    bool distanceChanged_ = false;
    std::string fault_;
};

// "-?(0|[1-9][0-9]*)" of at most nine digits, as the core writes integers.
bool parseIntegerText(std::string_view text, std::int64_t& value);

} // namespace ravnalo::fuzz
