#pragma once
// The main window as the measurement core sees it: the MeasureView port over the picture
// area, the point list, the readouts and the entries. Drawing goes to the picture area,
// texts to the controls that show them, and the entries and the swatch are read as they
// stand.

#include "core/walk/Module1.h"
#include "forms/form1_layout.h"

#include <string>

class QWidget;

namespace ravnalo {

class WindowPort final : public MeasureView {
public:
    // window parents the warnings; controls outlive the port.
    WindowPort(QWidget& window, const Form1Controls& controls);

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
    std::int32_t lineColor() const override;
    std::string rulerText() const override;
    std::string ratioText() const override;
    std::string decimalSeparator() const override;
    void reportProblem(const std::string& text) override;

private:
    QWidget& window_;
    const Form1Controls& controls_;
    // The readouts as last set, so that an unchanged text costs nothing.
    std::string coordinateText_;
    std::string distanceText_;
};

} // namespace ravnalo
