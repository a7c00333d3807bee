/*
 * Carries calls over to the window's controls, converting strings, colours and coordinates between
 * the caller's types and Qt's. Entries, swatch and locale are read at the moment of the call; of
 * what is written, only the coordinate and distance texts are remembered here.
 */
#include "forms/window_port.h"

#include "forms/line_colour_swatch.h"
#include "forms/picture_area.h"
#include "forms/point_list.h"
#include "forms/port_colour.h"
#include "forms/warning_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace ravnalo {

WindowPort::WindowPort(QWidget& window, const Form1Controls& controls)
    : window_(window), controls_(controls) {}

void WindowPort::clearPicture() {
    controls_.picture->clearMarks();
}

// The corners may come in any order, and both belong to the rectangle: (10, 5) and (3, 8) give
// columns 3 to 10 and rows 5 to 8.
void WindowPort::restorePicture(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                std::int16_t y2) {
    controls_.picture->restorePicture(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                                            QPoint(std::max(x1, x2), std::max(y1, y2))));
}

std::int32_t WindowPort::pixelAt(std::int16_t x, std::int16_t y) const {
    return controls_.picture->pixelAt(x, y);
}

void WindowPort::setDrawColor(std::int32_t colour) {
    controls_.picture->setDrawColor(colour);
}

void WindowPort::plot(std::int16_t x, std::int16_t y) {
    controls_.picture->plot(x, y);
}

void WindowPort::drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    controls_.picture->drawLine(x1, y1, x2, y2);
}

void WindowPort::clearList() {
    controls_.list->clear();
}

void WindowPort::addListItem(const std::string& text) {
    controls_.list->addLine(text);
}

void WindowPort::removeLastListItem() {
    controls_.list->removeLastLine();
}

// Compared with the last text sent from here, not with the label, so a text set on the label by
// another way would stay when the same text comes again.
void WindowPort::setCoordinateText(const std::string& text) {
    if (text != coordinateText_) {
        coordinateText_ = text;
        controls_.coordinates->setText(QString::fromStdString(text));
    }
}

void WindowPort::setDistanceText(const std::string& text) {
    if (text != distanceText_) {
        distanceText_ = text;
        controls_.distance->setText(QString::fromStdString(text));
    }
}

std::int32_t WindowPort::lineColor() const {
    return toPortColour(controls_.swatch->colour().rgb());
}

// The text as typed, not checked or converted to a number.
std::string WindowPort::rulerText() const {
    return controls_.ruler->text().toStdString();
}

std::string WindowPort::ratioText() const {
    return controls_.ratio->text().toStdString();
}

std::string WindowPort::decimalSeparator() const {
    return QLocale().decimalPoint().toStdString();
}

// Returns only after the user closes the box; events are handled meanwhile.
void WindowPort::reportProblem(const std::string& text) {
    showWarning(&window_, QString::fromStdString(text));
}

} // namespace ravnalo
