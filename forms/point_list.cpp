/*
 * Lays out and paints a scrolling list of text lines and keeps its two bars in step with them. A
 * change to the lines goes through updateRange, which places the child widgets by layOut, sets the
 * bars' ranges and brings the rows to the bar's value by followBar. Painting happens later in
 * Rows, which reads the lines, the widest width and the bar values straight from the list. The
 * vertical bar's value is the index of the first row shown, and scrolledFrom_ remembers the value
 * the painted rows were last moved to.
 */
#include "forms/point_list.h"

#include "forms/cached_scroll_bar.h"
#include "forms/point_list_accessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWheelEvent>

#include <algorithm>

namespace ravnalo {

namespace {

// A list view's item for one line of this list, for the style to measure and place.
QStyleOptionViewItem itemOption(const QWidget& list) {
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.fontMetrics = list.fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    option.widget = &list;
    return option;
}

} // namespace

// The rows in sight, painted where they changed.
class PointList::Rows : public QWidget {
public:
    explicit Rows(PointList& list) : QWidget(&list), list_(list) {
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        // Every pixel is painted here, so a scroll moves the rows already painted.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QRect dirty = event->rect();
        // Qt does not erase an opaque widget before painting, so this fill also clears the room
        // below the last line and the row of a line just removed.
        painter.fillRect(dirty, palette().brush(QPalette::Base));
        const int height = list_.rowHeight();
        const int first = list_.vertical_->value();
        const int left = -list_.horizontal_->value();
        // Where a list view's item puts its text, from the style once for every row.
        QStyleOptionViewItem option = itemOption(list_);
        // At least as wide as the widest line, so a list scrolled sideways still has room for the
        // text that lies past the widget's edge.
        option.rect = QRect(0, 0, std::max(width(), list_.widest_ + 8), height);
        option.text = QStringLiteral("T");
        QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &list_);
        // The style was asked about a one-letter text; stretching to the item's right edge gives
        // long lines the whole width.
        text.setRight(option.rect.right());
        painter.setPen(palette().color(QPalette::Text));
        // Starts at the row under the top of the dirty area: with the bar at 3, rows 20 high and a
        // dirty top of 45, that is row 3 + 2 = 5, drawn at y = 40.
        for (int row = first + dirty.top() / height;
             row < list_.count() && (row - first) * height <= dirty.bottom(); ++row) {
            painter.drawText(text.translated(left, (row - first) * height),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             list_.lines_[row]);
        }
    }

private:
    PointList& list_;
};

PointList::PointList(QWidget* parent) : QFrame(parent) {
    // A function's static is set once, so the factory is installed by the first list built and not
    // again by later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(pointListAccessible);
        return true;
    }();
    (void)accessible;
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    rows_ = new Rows(*this);
    vertical_ = new CachedScrollBar(Qt::Vertical, this);
    horizontal_ = new CachedScrollBar(Qt::Horizontal, this);
    vertical_->hide();
    horizontal_->hide();
    connect(vertical_, &QScrollBar::valueChanged, this, &PointList::followBar);
    // A sideways move shifts the text inside each row, so the rows are repainted rather than
    // scrolled.
    connect(horizontal_, &QScrollBar::valueChanged, rows_, [this] { rows_->update(); });
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this,
            [this] { QGuiApplication::clipboard()->setText(lines()); });
    layOut();
}

int PointList::rowHeight() const {
    if (rowHeight_ == 0) {
        QStyleOptionViewItem option = itemOption(*this);
        option.text = QStringLiteral("Tocka 1000: (-32768, -32768)");
        // Measured on first use and kept, though the method is const; changeEvent sets it back to
        // 0 to have it measured again. The floor of 1 matters because other methods divide by this
        // height.
        auto* self = const_cast<PointList*>(this);
        self->rowHeight_ = std::max(
            1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
    }
    return rowHeight_;
}

int PointList::visibleRows() const {
    return std::max(1, rows_->height() / rowHeight());
}

void PointList::layOut() {
    const QRect inside = contentsRect();
    const int thick = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Each bar takes room that may call for the other: twice over settles it.
    bool vertical = false;
    bool horizontal = false;
    // Both flags start false, so the second pass can only add a bar. With 200 by 100 inside, bars
    // 16 thick, rows 20 high, five lines and widest_ 195, the first pass wants only the horizontal
    // bar (203 > 200); the second has 84 of height, room for four rows, and adds the vertical one.
    for (int pass = 0; pass < 2; ++pass) {
        const int width = inside.width() - (vertical ? thick : 0);
        const int height = inside.height() - (horizontal ? thick : 0);
        vertical = count() > std::max(1, height / rowHeight());
        horizontal = widest_ + 8 > width;
    }
    const int width = inside.width() - (vertical ? thick : 0);
    const int height = inside.height() - (horizontal ? thick : 0);
    rows_->setGeometry(inside.left(), inside.top(), width, height);
    vertical_->setGeometry(inside.left() + width, inside.top(), thick, height);
    horizontal_->setGeometry(inside.left(), inside.top() + height, width, thick);
    vertical_->setVisible(vertical);
    horizontal_->setVisible(horizontal);
}

void PointList::updateRange(bool toBottom) {
    // Read before layOut changes them: a bar that comes or goes alters the rows' area, which then
    // needs a full repaint.
    const bool wasShown = vertical_->isVisible();
    const bool wasWide = horizontal_->isVisible();
    layOut();
    if (vertical_->isVisible() != wasShown || horizontal_->isVisible() != wasWide) {
        rows_->update();
    }
    const int visible = visibleRows();
    {
        // The rows follow the bar by scrolling; a range that moves the value must not.
        const QSignalBlocker quiet(vertical_);
        // The value is a row index, so the maximum is the first row of the last full page: 30
        // lines with 10 in sight give 20, showing rows 20 to 29.
        vertical_->setRange(0, std::max(0, count() - visible));
        vertical_->setPageStep(visible);
    }
    // The range may have taken the value back: the rows show from the new value.
    followBar();
    if (toBottom) {
        vertical_->setValue(vertical_->maximum());
    }
    horizontal_->setRange(0, std::max(0, widest_ + 8 - rows_->width()));
    horizontal_->setPageStep(rows_->width());
}

void PointList::followBar() {
    // A bar going from 4 to 7 gives -3, which moves the painted rows up by three heights. Calling
    // this again without a new value does nothing, so updateRange may call it directly as well as
    // through the signal.
    const int moved = scrolledFrom_ - vertical_->value();
    if (moved != 0) {
        scrolledFrom_ = vertical_->value();
        // The rows already painted move; only those coming into sight are painted.
        rows_->scroll(0, moved * rowHeight());
    }
}

void PointList::updateRow(int row) {
    const int y = (row - vertical_->value()) * rowHeight();
    rows_->update(QRect(0, y, rows_->width(), rowHeight()));
}

void PointList::addLine(const std::string& text) {
    lines_ << QString::fromStdString(text);
    widest_ = std::max(widest_, fontMetrics().horizontalAdvance(lines_.back()));
    updateRange(true);
    // Comes after updateRange, because the row's place is worked out from the bar's new value.
    updateRow(count() - 1);
    pointLinesChanged(*this, count() - 1);
}

int PointList::rowAt(QPoint at) const {
    // The point comes in the list's own coordinates; the frame, the bars and the empty room below
    // the last line all give -1.
    const QPoint inRows = rows_->mapFrom(this, at);
    if (!rows_->rect().contains(inRows)) {
        return -1;
    }
    const int row = vertical_->value() + inRows.y() / rowHeight();
    return row < count() ? row : -1;
}

QRect PointList::rowRect(int row) const {
    const int y = (row - vertical_->value()) * rowHeight();
    // Clipped to the rows' area, so a row partly in sight gives just its visible part, then moved
    // into the list's coordinates.
    const QRect place = QRect(0, y, rows_->width(), rowHeight()) & rows_->rect();
    return place.isEmpty() ? QRect() : place.translated(rows_->pos());
}

void PointList::removeLastLine() {
    if (lines_.isEmpty()) {
        return;
    }
    // Marked while the line still counts, so the index and the bar's value still point at the
    // painted row; the later paint finds no line there and leaves the background.
    updateRow(count() - 1);
    lines_.removeLast();
    // The comparison is made before the range shrinks: a list standing at its end stays there, and
    // one scrolled back is not pulled down. widest_ is left as it is, which saves measuring the
    // other lines again.
    updateRange(vertical_->value() == vertical_->maximum());
    pointLinesChanged(*this, count());
}

void PointList::clear() {
    lines_.clear();
    widest_ = 0;
    // With no lines the range becomes 0 to 0, which takes the bar and scrolledFrom_ back to 0.
    updateRange(false);
    rows_->update();
    pointLinesChanged(*this, 0);
}

QString PointList::lines() const {
    return lines_.join('\n');
}

void PointList::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    updateRange(vertical_->value() == vertical_->maximum());
    rows_->update();
}

void PointList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Both measures are in pixels of the old font or style, so they must be renewed before
        // updateRange lays out with them.
        rowHeight_ = 0;
        widest_ = 0;
        for (const QString& line : lines_) {
            widest_ = std::max(widest_, fontMetrics().horizontalAdvance(line));
        }
        updateRange(true);
        rows_->update();
    }
    QFrame::changeEvent(event);
}

void PointList::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // Focused, its frame takes the selection's colour.
    if (hasFocus()) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // A pen 2 wide is centred on its line, so the inset of 1 keeps the whole stroke within the
        // widget's edge.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void PointList::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
}

void PointList::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}

void PointList::wheelEvent(QWheelEvent* event) {
    QCoreApplication::sendEvent(vertical_, event);
}

void PointList::keyPressEvent(QKeyEvent* event) {
    // Keys act on the bar, which keeps the value within its range; its valueChanged then moves the
    // rows through followBar. A page is the step updateRange set, the number of whole rows in
    // sight.
    switch (event->key()) {
    case Qt::Key_Up:
        vertical_->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        vertical_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        vertical_->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        vertical_->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        vertical_->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        vertical_->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    default:
        QFrame::keyPressEvent(event);
    }
}

} // namespace ravnalo
