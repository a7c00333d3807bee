#pragma once
// "Mjerilo…": how the user tells the program what a length on the picture is. Either two
// clicks on the picture across a known length (a map's scale bar), whose length is then
// typed with its unit, or the map's scale 1 : n with the scan's resolution in dpi (the
// file's own where it holds one). The core keeps the scale; this dialog only asks.

#include "core/views/map_scale.h"
#include "core/walk/Module1.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;

namespace ravnalo {

class ScaleDialog : public QDialog {
    Q_OBJECT

public:
    enum class Choice { None, TwoClicks, MapRatio, Remove };

    // current is the picture's scale now; dotsPerInch the file's resolution, if it has one.
    ScaleDialog(QWidget* parent, const std::optional<MapScale>& current,
                std::optional<double> dotsPerInch);

    Choice choice() const { return choice_; }
    // The scale from the map's ratio, when that was chosen.
    const std::optional<MapScale>& scale() const { return scale_; }

private:
    void takeMapRatio();

    QLineEdit* ratio_ = nullptr;
    QLineEdit* resolution_ = nullptr;
    QLabel* problem_ = nullptr;
    Choice choice_ = Choice::None;
    std::optional<MapScale> scale_;
};

// After the two clicks, pixels apart on the picture (the prompt says so): the length
// between them, typed with its unit; none when the user gives up. Asks again, saying why,
// while the text is no length.
std::optional<GroundLength> askGroundLength(QWidget* parent, double pixels);

} // namespace ravnalo
