#pragma once
// Picture1: the picture with every mark painted straight onto it, inside a one-pixel
// border. Pointer positions are reported in pixels of the drawing area, which grows with
// the window (638 x 478 at the least). On a screen of a scale factor above 1 the picture
// may come at the screen's own pixels as well: the area then shows those, and over them
// the marks, still on the drawing area's pixels.

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QRect>

#include <QPointF>
#include <QPolygonF>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ravnalo {

// The reference trace's colour where nothing colours it.
inline const QColor kOverlayColour(0, 150, 220, 210);

// Stretches of a line over the picture in one colour.
struct OverlayStroke {
    QColor colour;
    std::vector<QPolygonF> stretches;
};

class PictureArea : public QFrame {
    Q_OBJECT

public:
    explicit PictureArea(QWidget* parent = nullptr);

    // What the area shows now, the walk's marks included (the drawing area's size,
    // Format_RGB32), in the drawing area's pixels.
    const QImage& imageWithMarks() const { return shown_; }
    // The drawing area's size in its pixels.
    QSize drawingSize() const { return shown_.size(); }
    // The picture at the screen's pixels the area shows in place of its own, or null.
    const QImage& finePicture() const { return fine_; }
    // The picture under the marks (the background when none is loaded).
    QImage pictureWithoutMarks() const;
    QColor background() const { return background_; }

    // A picture of at most the drawing area's size, drawn from the top-left corner over the
    // background; its marks go with the old picture. fine, when given, is the same part of
    // the picture at the screen's pixels (its device pixel ratio set), which the area shows
    // in its place.
    void setPicture(const QImage& picture, const QImage& fine = QImage());
    // Back to the picture (or the background) without marks.
    void clearMarks();
    // The same within rect only.
    void restorePicture(const QRect& rect);

    // 0x00BBGGRR, or -1 outside the drawing area.
    std::int32_t pixelAt(int x, int y) const;
    void setDrawColor(std::int32_t colour);
    void plot(int x, int y);
    void drawLine(int x1, int y1, int x2, int y2);

    // Repaints what changed since the last call, rectangle by rectangle.
    void flushChanges();

    // Lines drawn over the picture (the reference trace, each piece in its colour): painted
    // on the screen only, never into the picture's pixels, so pixelAt and the block under
    // the marker never see them. Their stretches are in positions of pixels `ratio` times
    // finer than the drawing area's each way (the screen's own); none: no line.
    void setOverlay(const std::vector<OverlayStroke>& strokes, double ratio);
    void setOverlayShown(bool shown);
    // The overlay as last drawn (at the screen's pixels), null without one.
    const QImage& overlayImage() const { return overlay_; }
    bool overlayShown() const { return overlayShown_; }

signals:
    // The pixel of the drawing area under the pointer.
    void pointerMoved(int x, int y);
    void clicked();
    // The drawing area has a new size: what it showed stays at its top-left, the rest is
    // the background until another picture comes.
    void areaResized(QSize size);

    // Keys walk too, with the picture area focused: Ctrl and an arrow moves a keyboard
    // pointer by a pixel (Ctrl+Shift: ten), reported as pointerMoved; Space or Enter is a
    // click where it (or the mouse pointer) stands. The plain arrows pan, as below.

    // The view's gestures, at positions in the drawing area (pixel (x, y) is the position
    // (x, y), its middle, as for the core's views): the wheel or + and - zoom
    // about a point (steps < 0 in, > 0 out); a drag with the right or the middle button, or
    // an arrow key, pans by whole pixels (the picture follows); Ctrl and a click, or a
    // double-click, ask for natural size there; 0 asks for the whole picture, 1 for
    // natural size about the centre.
    void zoomAsked(QPointF at, int steps);
    void panAsked(int dx, int dy);
    void naturalAsked(QPointF at, bool byDoubleClick);
    void wholeAsked();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void markChanged(const QRect& rect);
    // The marks' layer over the fine picture, where the area has one.
    void markPixel(int x, int y, QRgb colour);
    void unmark(const QRect& rect);
    QPoint pixelUnder(const QMouseEvent* event) const;
    QPoint buttonPixel(const QMouseEvent* event) const;
    bool insideDrawingArea(QPoint pixel) const;
    // The keyboard pointer moved by (dx, dy), within the drawing area; it starts where the
    // mouse pointer last was over the area, or in its middle.
    void moveKeyPointer(int dx, int dy);
    // Where the keyboard pointer is drawn, in the widget's pixels.
    QRect keyPointerRect() const;

    QColor background_;
    // The loaded picture over the background, without marks; none until the first
    // picture, so that start-up spends nothing on a copy of the plain background.
    QImage picture_;
    QImage shown_;
    // The picture at the screen's pixels, and the marks over it (transparent elsewhere),
    // while the area has one.
    QImage fine_;
    QImage marks_;
    QRgb drawColour_;
    bool pressedInside_ = false;
    // A drag that pans: the pixel it last moved the picture from.
    std::optional<QPoint> dragFrom_;
    // What the wheel has turned short of a whole step.
    int wheelAngle_ = 0;
    // The pixel under the pointer at the last move, inside the area or not.
    QPoint pointerPixel_{-1, -1};
    // The keyboard pointer, while the keys and not the mouse moved it last.
    std::optional<QPoint> keyPointer_;
    // A few separate rectangles, so that a marker step far from the last one does not
    // repaint everything between them.
    std::array<QRect, 4> changed_{};
    // The overlay drawn once into a layer of its own, so that a repaint of a few pixels
    // costs a copy of those, however long the line.
    QImage overlay_;
    bool overlayShown_ = true;
    int changedCount_ = 0;
};

} // namespace ravnalo
