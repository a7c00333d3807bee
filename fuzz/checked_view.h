#pragma once
// An in-memory picture area, list and readouts for driving the core in a
// fuzzer. Besides doing what the window does, it records every pixel the core
// paints during one operation and the first breach of the port's contract it
// sees (a colour that is not 0x00BBGGRR, a malformed list line).

#include "core/walk/Module1.h"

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

class CheckedView final : public MeasureView {
public:
    static constexpr int kWidth = 638;
    static constexpr int kHeight = 478;

    CheckedView();

    // Back to a freshly opened window, reusing the buffers.
    void restart();

    // What the user can change between operations.
    void showPicture(std::uint32_t pattern, std::uint32_t seed);
    void setRuler(std::string text) { ruler_ = std::move(text); }
    void setRatio(std::string text) { ratio_ = std::move(text); }
    void setLineColour(std::int32_t colour) { lineColour_ = colour; }
    void setSeparator(std::string separator) { separator_ = std::move(separator); }

    // Start of one core operation: forgets what the previous one painted.
    void beginOperation();

    // What the last operation did.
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

    // Counts the times the picture beneath the marks changed (a clear or a new
    // picture), so that a saved block can be told apart from one of an older picture.
    std::uint64_t pictureGeneration() const { return pictureGeneration_; }

    // Whether every pixel painted since the last clear shows the picture again.
    bool showsOnlyThePicture() const;
    // Whether every mark on the area now was painted by the current operation.
    bool marksAllFromThisOperation() const;

    // What the area and the list show now.
    bool showsMarks() const { return !marked_.empty(); }
    std::int32_t shownPixel(int x, int y) const { return area_[index(x, y)]; }
    const std::vector<std::string>& list() const { return list_; }
    int pointLines() const { return pointLines_; }
    int resultLines() const { return resultLines_; }
    const std::string& coordinateText() const { return coordinateText_; }
    const std::string& distanceText() const { return distanceText_; }
    const std::string& fault() const { return fault_; }

    // MeasureView
    void clearPicture() override;
    void restorePicture(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                        std::int16_t y2) override;
    std::int32_t pixelAt(std::int16_t x, std::int16_t y) const override;
    void setDrawColor(std::int32_t colour) override;
    void plot(std::int16_t x, std::int16_t y) override;
    void drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
    void clearList() override;
    void addListItem(const std::string& text) override;
    void removeLastListItem() override;
    void setCoordinateText(const std::string& text) override;
    void setDistanceText(const std::string& text) override;
    std::int32_t lineColor() const override { return lineColour_; }
    std::string rulerText() const override { return ruler_; }
    std::string ratioText() const override { return ratio_; }
    std::string decimalSeparator() const override { return separator_; }
    void reportProblem(const std::string& text) override;

private:
    static int index(int x, int y) { return y * kWidth + x; }
    static bool inside(std::int64_t x, std::int64_t y) {
        return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
    }
    void paint(int x, int y);
    void noteFault(const std::string& what);

    std::vector<std::int32_t> picture_;
    std::uint64_t pictureGeneration_ = 0;
    bool pictureShown_ = false; // false: the plain background
    std::vector<std::int32_t> area_;
    std::vector<int> marked_; // area indices painted since the last clear
    std::vector<std::uint8_t> isMarked_;
    std::vector<std::uint64_t> paintedIn_; // the operation that last painted each pixel
    std::uint64_t operation_ = 0;
    std::vector<PaintedPixel> painted_;
    std::vector<PaintedPixel> plotted_;
    std::vector<DrawnLine> lines_;
    std::vector<std::array<int, 4>> restored_;
    std::int32_t drawColour_ = 0;
    std::int32_t lineColour_ = 0x0000FF;
    std::string ruler_ = "100";
    std::string ratio_ = "3";
    std::string separator_ = ",";
    std::vector<std::string> list_;
    int pointLines_ = 0;
    int resultLines_ = 0;
    std::string coordinateText_ = "(x, y) = (0, 0)";
    std::string distanceText_ = "udaljenost = 0";
    int problems_ = 0;
    bool listChanged_ = false;
    bool coordinateChanged_ = false;
    bool distanceChanged_ = false;
    std::string fault_;
};

// "-?(0|[1-9][0-9]*)" of at most nine digits, as the core writes integers.
bool parseIntegerText(std::string_view text, std::int64_t& value);

} // namespace ravnalo::fuzz
