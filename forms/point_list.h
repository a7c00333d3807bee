#pragma once
// The list of points (List1): the log of the running pass and End's result, a line each.
// Ctrl+C copies every line. It holds its lines as text and paints only the rows that
// change, as a list view paints its items, so a line added or taken at the end costs the
// same at the 1000th point as at the 10th: Qt's own list lays out every row again for
// each, and a scroll area's bar, on a change of range, lays out and paints its whole view.

#include <QFrame>
#include <QStringList>

#include <string>

class QScrollBar;

namespace ravnalo {

class PointList : public QFrame {
    Q_OBJECT

public:
    explicit PointList(QWidget* parent);

    // A line at the end, scrolled into sight.
    void addLine(const std::string& text);
    void removeLastLine();
    void clear();
    int count() const { return static_cast<int>(lines_.size()); }
    const QStringList& lineTexts() const { return lines_; }
    // Every line, one to a line of text.
    QString lines() const;

    QScrollBar* verticalScrollBar() const { return vertical_; }
    // The row under a point of the list, or -1; a row's place in the list (empty when out
    // of sight).
    int rowAt(QPoint at) const;
    QRect rowRect(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class Rows;

    int rowHeight() const;
    int visibleRows() const;
    // The bars' ranges for the lines held; toBottom shows the last line.
    void updateRange(bool toBottom);
    void layOut();
    // The rows to where the bar now stands.
    void followBar();
    void updateRow(int row);

    QStringList lines_;
    int widest_ = 0;       // the widest line's text, in pixels
    int scrolledFrom_ = 0; // the first row the rows show
    int rowHeight_ = 0;    // measured once for the font, 0 until then
    Rows* rows_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
};

} // namespace ravnalo
