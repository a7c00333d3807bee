#pragma once
// A picture area, list and readouts held in memory, standing in for the main
// window so the core can be driven and inspected without one.

#include "core/walk/Module1.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace ravnalo::testing {

inline constexpr int kPictureWidth = 638;
inline constexpr int kPictureHeight = 478;

inline constexpr std::int32_t kBlack = 0x000000;
inline constexpr std::int32_t kWhite = 0xFFFFFF;
inline constexpr std::int32_t kRed = 0x0000FF;
inline constexpr std::int32_t kGreen = 0x00FF00;

struct LineCall {
    std::int16_t x1;
    std::int16_t y1;
    std::int16_t x2;
    std::int16_t y2;
    std::int32_t colour;
    bool operator==(const LineCall&) const = default;
};

// Everything the window shows or was told, so a test can compare it whole.
struct ViewRecord {
    std::vector<std::int32_t> picture; // row by row
    std::int32_t drawColor = kBlack;
    std::vector<std::string> lines;
    std::string coordinateText = "(x, y) = (0, 0)";
    std::string distanceText = "udaljenost = 0";
    std::vector<LineCall> lineCalls;
    std::vector<std::string> problems;
    int pictureClears = 0;
    int listClears = 0;
    bool operator==(const ViewRecord&) const = default;
};

// Short forms for failure messages; the picture as a count of marked pixels.
void PrintTo(const LineCall& call, std::ostream* out);
void PrintTo(const ViewRecord& record, std::ostream* out);

class MemoryView final : public MeasureView {
public:
    // A plain picture in one colour.
    explicit MemoryView(std::int32_t fill = kWhite);
    // A picture in which every pixel has its own colour, none of them black,
    // white or red, so that pixels painted back at the wrong place show.
    static MemoryView patterned();

    // Another picture in place of the loaded one, marks and all: its pixels are
    // patterned from seed, so that none equals a pixel of the first picture.
    void loadPicture(std::int32_t seed);

    // The loaded picture, as clearPicture shows it again.
    std::int32_t basePixel(int x, int y) const;
    const std::vector<std::int32_t>& basePicture() const { return base_; }
    bool showsNoMarks() const { return shown_.picture == base_; }
    const ViewRecord& shown() const { return shown_; }

    // What the entries, the swatch and the locale hold.
    std::string ruler = "100";
    std::string ratio = "3";
    std::int32_t swatch = kRed;
    std::string separator = ".";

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
    std::int32_t lineColor() const override { return swatch; }
    std::string rulerText() const override { return ruler; }
    std::string ratioText() const override { return ratio; }
    std::string decimalSeparator() const override { return separator; }
    void reportProblem(const std::string& text) override;

private:
    void paint(int x, int y);

    std::vector<std::int32_t> base_;
    ViewRecord shown_;
    bool marked_ = false; // spares a full copy when clearing a clean picture
};

} // namespace ravnalo::testing
