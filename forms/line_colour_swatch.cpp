/*
 * Keeps the chosen colour nowhere but in the widget's own palette: showColour writes the Window
 * role, the filled background paints it, and colour() reads it back, so the colour seen and the
 * colour reported are one value.
 */
#include "forms/line_colour_swatch.h"

#include <QColorDialog>
#include <QCoreApplication>

namespace ravnalo {

LineColourSwatch::LineColourSwatch(QColor colour, QWidget* parent) : ClickableLabel(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    // Reached by Tab and chosen with Space or Enter, as a button is.
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QCoreApplication::translate("line_colour_swatch", "Odaberite boju linije"));
    showColour(colour);
    connect(this, &ClickableLabel::clicked, this, &LineColourSwatch::choose);
}

QColor LineColourSwatch::colour() const {
    return palette().color(QPalette::Window);
}

void LineColourSwatch::choose() {
    QColorDialog dialog(colour(), this);
    dialog.setObjectName(QStringLiteral("Dialog1"));
    if (dialog.exec() == QDialog::Accepted && dialog.selectedColor().isValid()) {
        showColour(dialog.selectedColor());
    }
}

void LineColourSwatch::showColour(QColor colour) {
    // palette() gives a palette that cannot be changed in place, so a copy is altered and set
    // back.
    QPalette swatch = palette();
    swatch.setColor(QPalette::Window, colour);
    setPalette(swatch);
}

} // namespace ravnalo
