#pragma once
// A picture area, list and readouts held in memory, standing in for the main window so
// that the core can be driven and inspected without one: the one in-memory MeasureView of
// the tests, the fuzzers and the benchmarks. It keeps which pixels carry marks, so that a
// clear costs what was painted, and tells a subclass of every pixel it paints.

#include "core/views/area_size.h"
#include "core/walk/Module1.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace ravnalo::testing {

inline constexpr int kPictureWidth = kAreaWidth;
inline constexpr int kPictureHeight = kAreaHeight;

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

class MemoryView : public MeasureView {
public:
    // A plain picture in one colour, in an area of that size.
    explicit MemoryView(std::int32_t fill = kWhite, AreaSize size = {});
    // A picture in which every pixel has its own colour, none of them black,
    // white or red, so that pixels painted back at the wrong place show.
    static MemoryView patterned(AreaSize size = {});

    // Another picture in place of the loaded one, marks and all: its pixels are
    // patterned from seed, so that none equals a pixel of the first picture.
    void loadPicture(std::int32_t seed);
    // The same with these pixels, row by row (as many as the area has).
    void showPicture(const std::vector<std::int32_t>& pixels);
    // The same with the pixels colour(x, y) gives, in the buffers the window has.
    template <typename Colour> void showPicture(Colour colour) {
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                base_[indexOf(x, y)] = colour(x, y);
            }
        }
        pictureShown();
    }
    // Back to a freshly opened window over a plain picture of fill, reusing nothing of
    // what it was told.
    void restart(std::int32_t fill);

    int width() const { return size_.width; }
    int height() const { return size_.height; }
    bool inside(std::int64_t x, std::int64_t y) const {
        return x >= 0 && x < size_.width && y >= 0 && y < size_.height;
    }
    std::size_t indexOf(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width) +
               static_cast<std::size_t>(x);
    }

    // The loaded picture, as clearPicture shows it again.
    std::int32_t basePixel(int x, int y) const;
    const std::vector<std::int32_t>& basePicture() const { return base_; }
    bool showsNoMarks() const;
    const ViewRecord& shown() const { return shown_; }
    // The pixels painted since the picture was last shown whole, by index, each once.
    const std::vector<std::size_t>& marked() const { return marked_; }
    // Counts the times the picture beneath the marks changed or showed again whole.
    std::uint64_t pictureGeneration() const { return generation_; }
    // Forgets the lines and problems told so far, for a long session that reads only
    // what each operation told.
    void forgetCalls();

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
    // Both ends drawn, max(|dx|, |dy|) + 1 pixels along the segment, of which only the
    // part over the area is walked: a line to a point far off costs what one across the
    // area costs.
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

protected:
    // Told of every pixel painted, inside the area, after it is painted.
    virtual void pixelPainted(int /*x*/, int /*y*/) {}

private:
    void paint(int x, int y);
    void unmark(std::size_t index);
    // The new picture beneath, without the marks of the old.
    void pictureShown();

    AreaSize size_;
    std::vector<std::int32_t> base_;
    ViewRecord shown_;
    std::vector<std::size_t> marked_;
    std::vector<std::uint8_t> isMarked_;
    std::uint64_t generation_ = 0;
};

} // namespace ravnalo::testing
