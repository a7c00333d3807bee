/*
 * Holds the picture row by row in one array and the texts in strings, so the core's calls touch
 * nothing but memory. The colour, ruler, ratio and separator are fixed answers, which keeps the
 * settings the same from run to run.
 */
#pragma once
// A MeasureView over plain memory, so the core's pointer path can be timed
// without a window: a 638 x 478 picture of 0x00BBGGRR pixels and the texts.

#include "core/walk/Module1.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ravnalo::bench {

class BenchView final : public MeasureView {
public:
    static constexpr int kWidth = 638;
    static constexpr int kHeight = 478;
    static constexpr std::int32_t kBackground = 0x00F0F0F0;

    // Round brackets ask for 638 x 478 = 304964 pixels of background; braces would make a list of
    // two values.
    BenchView() : picture_(kWidth * kHeight, kBackground) {}

    void clearPicture() override { picture_.assign(picture_.size(), kBackground); }
    void restorePicture(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                        std::int16_t y2) override {
        // Both corners belong to the area, so 4 to 6 covers three pixels, and what lies outside
        // the picture is skipped. The int counters can pass 32767, so the loops end for any 16-bit
        // corner.
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                if (inside(x, y)) {
                    picture_[index(x, y)] = kBackground;
                }
            }
        }
    }
    std::int32_t pixelAt(std::int16_t x, std::int16_t y) const override {
        return inside(x, y) ? picture_[index(x, y)] : kNoPixel;
    }
    void setDrawColor(std::int32_t colour) override { drawColour_ = colour; }
    void plot(std::int16_t x, std::int16_t y) override {
        if (inside(x, y)) {
            picture_[index(x, y)] = drawColour_;
        }
    }
    void drawLine(std::int16_t x1, std::int16_t y1, std::int16_t, std::int16_t) override {
        // Clicks are not timed; the segment only needs to leave a mark.
        plot(x1, y1);
    }
    void clearList() override { list_.clear(); }
    void addListItem(const std::string& text) override { list_.push_back(text); }
    void removeLastListItem() override {
        // pop_back on an empty vector is undefined, so an empty list is left alone.
        if (!list_.empty()) {
            list_.pop_back();
        }
    }
    void setCoordinateText(const std::string& text) override { coordinateText_ = text; }
    void setDistanceText(const std::string& text) override { distanceText_ = text; }
    // Pure red, as the lowest byte is red.
    std::int32_t lineColor() const override { return 0x000000FF; }
    std::string rulerText() const override { return "100"; }
    std::string ratioText() const override { return "3"; }
    std::string decimalSeparator() const override { return ","; }
    void reportProblem(const std::string& text) override { problem_ = text; }

    const std::string& coordinateText() const { return coordinateText_; }
    const std::string& distanceText() const { return distanceText_; }

private:
    static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }
    // Rows follow one another: (2, 1) is 638 + 2 = 640. Callers test inside first.
    static std::size_t index(int x, int y) { return static_cast<std::size_t>(y) * kWidth + x; }

    std::vector<std::int32_t> picture_;
    std::int32_t drawColour_ = 0;
    std::vector<std::string> list_;
    std::string coordinateText_;
    std::string distanceText_;
    std::string problem_;
};

} // namespace ravnalo::bench
