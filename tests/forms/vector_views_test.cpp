// A vector line's views as the user moves between them: it opens whole, the wheel, keys,
// Ctrl and a click and "Cijela slika" show any part of it drawn sharp, the trace stays on
// the picture of its plane, a hand walk goes on across the views with its ruler in metres
// and its points in the line's coordinates, and the trace over it is drawn again only when
// it or the view changes.

#include "core/walk/walk_status.h"
#include "tests/forms/results_test.h"
#include "tests/support/vector_samples.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace ravnalo::testing {
namespace {

// A Koch curve of order 7, 78 km wide in a projected system's metres: 16 384 segments of
// 35.7 m, so that its picture is 4 times finer than the whole view's 127 m a pixel.
class VectorViews : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        curve_ = samples::kochInMetres(7, 78000.0);
        const QString path = dir_.filePath("koch.geojson");
        samples::writeText(path.toStdString(), samples::lineGeoJson(curve_.points, 3765));
        ASSERT_TRUE(form_->loadPictureFile(QFile::encodeName(path)));
        ASSERT_TRUE(form_->state().trace.has_value());
        trace_ = *form_->state().trace;
    }
    const PictureView& view() const { return form_->state().view; }
    void wheel(QPointF at, int notches) {
        const QPointF local = at + QPointF(1.5, 1.5);
        QWheelEvent event(local, picture()->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(picture(), &event);
        form_->waitForView();
    }
    void key(Qt::Key key) {
        picture()->setFocus();
        QTest::keyClick(picture(), key);
        form_->waitForView();
    }
    // Where a picture position lies on the area now.
    QPointF onArea(LinePoint p) const {
        const PicturePoint at = toArea(view(), PicturePoint{p.x, p.y});
        return QPointF(at.x, at.y);
    }
    QPoint pixelOf(LinePoint p) const {
        const QPointF at = onArea(p);
        return QPoint(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
    }
    bool inked(int x, int y) const { return shownAt(x, y) != picture()->background().rgb(); }
    // The rows of a column within `reach` of row y where the area shows the line.
    int inkedRows(int x, int y, int reach) const {
        int rows = 0;
        for (int r = y - reach; r <= y + reach; ++r) {
            rows += inked(x, r) ? 1 : 0;
        }
        return rows;
    }

    TracedLine curve_;
    TracedLine trace_;
};

TEST_F(VectorViews, ZoomAndPanAsOnAPicture) {
    const MeasureState& state = form_->state();
    ASSERT_EQ(state.picture.width, 638 * 4);
    ASSERT_EQ(state.picture.height, 478 * 4);
    // Opened whole, "Cijela slika" down; the trace in the picture's pixels.
    EXPECT_EQ(view(), (PictureView{0, 0, 4.0}));
    EXPECT_TRUE(control<QPushButton>("Command8")->isChecked());
    const LineBox box = boundingBox(trace_.points);
    EXPECT_NEAR(box.right - box.left, 614.0 * 4, 1e-6);
    EXPECT_NEAR(state.scale->metresPerPixel * (box.right - box.left), 78000.0, 1e-6);

    // The middle of the curve's first segment, and the wheel about it: in to natural
    // size, then 8 times enlarged, the place staying under the pointer.
    const LinePoint middle = along(trace_.points[0], trace_.points[1], 0.5);
    const QPointF at = onArea(middle);
    wheel(at, 4);
    EXPECT_EQ(view().scale, 1.0);
    EXPECT_NEAR(onArea(middle).x(), at.x(), 1.0);
    EXPECT_NEAR(onArea(middle).y(), at.y(), 1.0);
    EXPECT_FALSE(control<QPushButton>("Command8")->isChecked());
    wheel(onArea(middle), 6);
    ASSERT_EQ(view().scale, 0.125);
    // Drawn afresh at this view: a line a pixel or two wide across the segment, not the
    // eight that a picture's pixel enlarged would take.
    const QPoint shown = pixelOf(middle);
    EXPECT_GE(inkedRows(shown.x(), shown.y(), 1), 1);
    EXPECT_LE(inkedRows(shown.x(), shown.y(), 12), 3);
    EXPECT_EQ(*state.trace, trace_) << "the trace stays on the picture";

    // 0 the whole line, Ctrl and a click natural size at the place clicked.
    key(Qt::Key_0);
    EXPECT_EQ(view(), (PictureView{0, 0, 4.0}));
    const LinePoint tip = trace_.points[trace_.points.size() / 2]; // the curve's top
    const QPoint tipOnWhole = pixelOf(tip);
    const QPoint click = picture()->mapTo(form_.get(), QPoint(1, 1) + tipOnWhole);
    QTest::mouseMove(form_->windowHandle(), click);
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::ControlModifier, click);
    form_->waitForView();
    EXPECT_EQ(view().scale, 1.0);
    EXPECT_NEAR(onArea(tip).x(), tipOnWhole.x(), 2.0);
    EXPECT_NEAR(onArea(tip).y(), tipOnWhole.y(), 2.0);
    const QPoint tipShown = pixelOf(tip);
    EXPECT_GE(inkedRows(tipShown.x(), tipShown.y(), 1), 1);
    // An arrow pans by an eighth of the area.
    const PictureView before = view();
    key(Qt::Key_Right);
    EXPECT_EQ(view().left, before.left + 79);
    const QPoint panned = pixelOf(tip);
    EXPECT_EQ(panned.x(), tipShown.x() - 79);
    EXPECT_GE(inkedRows(panned.x(), panned.y(), 1), 1) << "drawn where it lies now";
    EXPECT_EQ(inkedRows(tipShown.x(), tipShown.y() - 12, 12), 0) << "and not where it was";
    // A drag with the right button carries the line with the pointer.
    const PictureView beforeDrag = view();
    const QPoint grabbed = pixelOf(tip);
    const QPoint dropped = grabbed + QPoint(-60, 90);
    QWindow* window = form_->windowHandle();
    const auto inWindow = [this](QPoint p) {
        return picture()->mapTo(form_.get(), QPoint(1, 1) + p);
    };
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, inWindow(grabbed));
    for (int k = 1; k <= 4; ++k) {
        QTest::mouseMove(window, inWindow(grabbed + (dropped - grabbed) * k / 4));
        form_->waitForView();
    }
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inWindow(dropped));
    form_->waitForView();
    EXPECT_EQ(view().left, beforeDrag.left + 60);
    EXPECT_EQ(view().top, beforeDrag.top - 90);
    EXPECT_EQ(pixelOf(tip), dropped);
    EXPECT_GE(inkedRows(dropped.x(), dropped.y(), 1), 1) << "drawn where the drag left it";
    EXPECT_EQ(form_->state().pointCount, 0);
    // "Cijela slika" shows the whole line, and back natural size about the middle.
    clickControl("Command8");
    form_->waitForView();
    EXPECT_EQ(view(), (PictureView{0, 0, 4.0}));
    clickControl("Command8");
    form_->waitForView();
    EXPECT_EQ(view().scale, 1.0);
    EXPECT_NEAR(view().left + 318.5, 4 * 319.0, 2.0);
    EXPECT_NEAR(view().top + 238.5, 4 * 239.0, 2.0);
    EXPECT_EQ(*state.trace, trace_);
}

TEST_F(VectorViews, AWalkGoesOnAcrossViewsWithItsRulerInMetres) {
    const MeasureState& state = form_->state();
    const double metres = state.scale->metresPerPixel;
    // Natural size about the curve's start, a ruler of 600 m there: 19 picture pixels.
    const QPoint start = picture()->mapTo(form_.get(), QPoint(1, 1) + pixelOf(trace_.points[0]));
    QTest::mouseMove(form_->windowHandle(), start);
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::ControlModifier, start);
    form_->waitForView();
    ASSERT_EQ(view().scale, 1.0);
    typeInto("Text2", QStringLiteral("600 m"));
    clickControl("Command2");
    ASSERT_EQ(state.passes.back().ruler, std::lround(600.0 / metres));
    const QPoint first = pixelOf(trace_.points[0]);
    clickAt(first.x(), first.y());
    ASSERT_EQ(state.pointCount, 1);
    ViewChangeAnswer none;
    // Along the curve: each click towards the trace point a little over a ruler on, the
    // view changed between them by the wheel and the keys.
    std::size_t next = 0;
    const auto stepAlong = [&] {
        const PicturePixel last = state.passes.back().points.back();
        while (next + 1 < trace_.points.size() &&
               std::hypot(trace_.points[next].x - last.x, trace_.points[next].y - last.y) <
                   1.5 * state.passes.back().ruler) {
            ++next;
        }
        const QPoint towards = pixelOf(trace_.points[next]);
        clickAt(towards.x(), towards.y());
    };
    const auto lastShown = [&] {
        const PicturePixel last = state.passes.back().points.back();
        return onArea(LinePoint{static_cast<double>(last.x), static_cast<double>(last.y)});
    };
    // After a view change the walk's points lie on the area where the line does now (an
    // enlarged picture pixel's middle between area pixels: either of them).
    const auto walkShown = [&](const char* after) {
        const std::vector<PicturePixel>& points = state.passes.back().points;
        const QSize area = picture()->drawingSize();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF at = onArea(
                LinePoint{static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
            if (at.x() < 1 || at.y() < 1 || at.x() > area.width() - 2 ||
                at.y() > area.height() - 2) {
                continue;
            }
            bool red = false;
            for (const double dx : {-0.5, 0.0, 0.5}) {
                for (const double dy : {-0.5, 0.0, 0.5}) {
                    red = red ||
                          shownAt(static_cast<int>(std::lround(at.x() + dx)),
                                  static_cast<int>(std::lround(at.y() + dy))) == qRgb(255, 0, 0);
                }
            }
            EXPECT_TRUE(red) << after << ", point " << i << " at " << at.x() << ", " << at.y();
        }
    };
    stepAlong();
    stepAlong();
    wheel(lastShown(), -1); // out a step: 1.41 picture pixels an area pixel
    walkShown("out a step");
    stepAlong();
    const PictureView beforePan = view();
    key(Qt::Key_Down);
    EXPECT_GT(view().top, beforePan.top);
    walkShown("panned");
    stepAlong();
    wheel(lastShown(), 3); // in past natural size
    walkShown("in past natural size");
    stepAlong();
    EXPECT_FALSE(none.asked());
    ASSERT_EQ(state.pointCount, 6);
    // Every step one ruler on the picture, whatever view it was taken on; each point on
    // the line, within the ruler's rounding.
    const std::vector<PicturePixel>& points = state.passes.back().points;
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_NEAR(std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y), 19.0,
                    1.5)
            << i;
    }
    EXPECT_NE(QString::fromStdString(passRulerText(state, ",")).indexOf("km"), -1);
    // The record gives the points in the line's own metres beside the picture's pixels:
    // the curve's start is the trace's, and a picture pixel m metres square, rows south.
    openResults();
    clickInResults("cmdCopy");
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    const auto header = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith("Prolaz\tRavnalo r (px)\tr na slici (px)\tTočka");
    });
    ASSERT_NE(header, lines.end());
    EXPECT_TRUE(header->endsWith(QStringLiteral("\tx linije\ty linije"))) << header->toStdString();
    const auto number = [](QString text) {
        return text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QStringList cells = (header + 1 + static_cast<qsizetype>(i))->split('\t');
        ASSERT_EQ(cells.size(), 9);
        EXPECT_EQ(cells[4].toInt(), points[i].x);
        EXPECT_EQ(cells[5].toInt(), points[i].y);
        EXPECT_NEAR(number(cells[7]),
                    curve_.points[0].x + (points[i].x - trace_.points[0].x) * metres, 0.01);
        EXPECT_NEAR(number(cells[8]),
                    curve_.points[0].y - (points[i].y - trace_.points[0].y) * metres, 0.01);
    }
}

// The trace over the picture is drawn again when the view moves or another trace comes,
// and a step of the walk, which changes neither, leaves it as it was.
TEST_F(VectorViews, TheTraceOverIsDrawnAgainOnlyWhenItOrTheViewChanges) {
    const auto overlayAt = [this](LinePoint p) {
        const QPoint at = pixelOf(p);
        return qAlpha(picture()->overlayImage().pixel(at)) > 0;
    };
    ASSERT_FALSE(picture()->overlayImage().isNull());
    EXPECT_TRUE(overlayAt(trace_.points[trace_.points.size() / 3]));
    const qint64 drawn = picture()->overlayImage().cacheKey();
    clickControl("Command2");
    const QPoint first = pixelOf(trace_.points[0]);
    clickAt(first.x(), first.y());
    clickAt(first.x() + 40, first.y() - 10);
    ASSERT_EQ(form_->state().pointCount, 2);
    EXPECT_EQ(picture()->overlayImage().cacheKey(), drawn);
    wheel(QPointF(319, 239), 2);
    EXPECT_NE(picture()->overlayImage().cacheKey(), drawn);
    EXPECT_TRUE(overlayAt(trace_.points[trace_.points.size() / 2]));
    // Another trace: the example's line, where the curve's is out of sight.
    ViewChangeAnswer newMeasurement;
    ASSERT_TRUE(form_->openExample("krug"));
    const TracedLine& circle = *form_->state().trace;
    EXPECT_TRUE(overlayAt(circle.points[circle.points.size() / 4]));
}

} // namespace
} // namespace ravnalo::testing
