#pragma once
// The line colour (Label5): a swatch that shows it and, clicked, lets the user choose another
// in the colour dialog; cancelled, the colour stays.

#include "forms/clickable_label.h"

#include <QColor>

namespace ravnalo {

class LineColourSwatch : public ClickableLabel {
    Q_OBJECT

public:
    LineColourSwatch(QColor colour, QWidget* parent);

    // The colour shown, which the walk is drawn in.
    QColor colour() const;
    // Another colour shown, as a lab brings it.
    void setColour(QColor colour) { showColour(colour); }

private:
    void choose();
    void showColour(QColor colour);
};

} // namespace ravnalo
