// The trace tool at the picture's own resolution: a coast drawn a pixel wide on a scan larger
// than the area, shown reduced, is traced from the file's pixels (beyond the view too) and
// kept in them; a trace can be cancelled with Esc.

#include "core/geometry/known_shapes.h"
#include "core/geometry/line_raster.h"
#include "core/geometry/reference_walk.h"
#include "core/geometry/ruler_band.h"
#include "forms/grey_image.h"
#include "tests/forms/results_test.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QTest>

#include <cmath>

namespace ravnalo::testing {
namespace {

class TraceResolution : public ResultsTest {
protected:
    // A coast of bays and headlands a pixel wide across a scan of 2400 x 1800, its ends near
    // the picture's left and right edges.
    void SetUp() override {
        ResultsTest::SetUp();
        coast_ = randomKochCurve({2400, 1800, 60}, 6, 4).line;
        GreyPicture scan = whitePicture(2400, 1800);
        drawDarkLine(scan, coast_, 1.0);
        path_ = dir_.filePath(QStringLiteral("obala.png"));
        ASSERT_TRUE(imageOf(scan).save(path_));
        ASSERT_TRUE(form_->loadPicture(path_));
    }

    void trigger(const char* action) {
        QAction* found = results()->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }

    // The area pixel over a picture point on the view shown.
    QPoint areaAt(LinePoint p) const {
        const PicturePoint at = toArea(form_->state().view, PicturePoint{p.x, p.y});
        return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
    }

    TracedLine coast_;
    QString path_;
};

TEST_F(TraceResolution, ACoastOnAReducedViewIsTracedAtThePicturesResolution) {
    clickControl("Command8"); // "Cijela slika"
    form_->waitForView();
    const PictureView view = form_->state().view;
    ASSERT_GT(view.scale, 3.0) << "the whole scan, reduced";
    openResults();
    trigger("actTraceLine");
    const QPoint from = areaAt(coast_.points.front());
    const QPoint to = areaAt(coast_.points.back());
    clickAt(from.x(), from.y());
    clickAt(to.x(), to.y());
    ASSERT_TRUE(waitForResults());
    ASSERT_TRUE(form_->state().trace.has_value())
        << inResults<QLabel>("lblTrace")->text().toStdString();
    const TracedLine& trace = *form_->state().trace;
    // Kept on the picture, in its own pixels, whatever view it was clicked on.
    EXPECT_NEAR(trace.source.pixel, 1.0, 1e-9);
    ASSERT_TRUE(trace.source.coverage.has_value());
    EXPECT_GE(*trace.source.coverage, 0.98);
    EXPECT_LT(distance(trace.points.front(), coast_.points.front()) +
                  distance(trace.points.back(), coast_.points.back()),
              4.0)
        << "the ends where the coast's are";
    // Walked with a ruler of 6 picture pixels it is as long as the coast, which the view's
    // own pixels (a fifth of a bay each) could never show.
    const double traced = measureReference(trace, {6.0}, 5).rulers[0].meanCount;
    const double drawn = measureReference(coast_, {6.0}, 5).rulers[0].meanCount;
    EXPECT_NEAR(traced / drawn, 1.0, 0.05);
    // The band of rulers begins at a few of the picture's pixels, not of the view's.
    EXPECT_NEAR(smallestTrusted(trace), kFewPixels, 0.5);
}

TEST_F(TraceResolution, TheLineIsFollowedBeyondTheViewShown) {
    // A bay that runs out of the view at natural size and back into it: both ends are in
    // sight, the way between them mostly not.
    const TracedLine bay{{{100, 200}, {100, 900}, {500, 900}, {500, 200}}, false};
    GreyPicture scan = whitePicture(1200, 1200);
    drawDarkLine(scan, bay, 2.0);
    const QString path = dir_.filePath(QStringLiteral("zaljev.png"));
    ASSERT_TRUE(imageOf(scan).save(path));
    ASSERT_TRUE(form_->loadPicture(path));
    ASSERT_EQ(form_->state().view.scale, 1.0);
    openResults();
    trigger("actTraceLine");
    clickAt(100, 200);
    clickAt(500, 200);
    ASSERT_TRUE(waitForResults());
    ASSERT_TRUE(form_->state().trace.has_value())
        << inResults<QLabel>("lblTrace")->text().toStdString();
    const TracedLine& trace = *form_->state().trace;
    EXPECT_NEAR(lineLength(trace), lineLength(bay), 0.02 * lineLength(bay));
    EXPECT_GT(boundingBox(trace.points).bottom, 890.0) << "past the area's 478 rows";
    EXPECT_GE(*trace.source.coverage, 0.98);
}

TEST_F(TraceResolution, EscCancelsATrace) {
    // A narrow bay 3600 px deep: its ends in sight, the tracer reading down the scan.
    const TracedLine bay{{{100, 200}, {100, 3800}, {300, 3800}, {300, 200}}, false};
    GreyPicture scan = whitePicture(800, 4000);
    drawDarkLine(scan, bay, 2.0);
    const QString path = dir_.filePath(QStringLiteral("fjord.png"));
    ASSERT_TRUE(imageOf(scan).save(path));
    ASSERT_TRUE(form_->loadPicture(path));
    openResults();
    trigger("actTraceLine");
    clickAt(100, 200);
    clickAt(300, 200);
    ASSERT_EQ(form_->state().traceClicks, 3);
    // Esc at once, in the main window where the clicks were: the trace gives up at its next
    // look, says so, and no trace is set.
    QApplication::setActiveWindow(form_.get());
    QTest::keyClick(form_->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(waitForResults());
    EXPECT_FALSE(form_->state().trace.has_value());
    EXPECT_EQ(form_->state().traceClicks, 0);
    EXPECT_TRUE(inResults<QLabel>("lblTrace")
                    ->text()
                    .contains(QString::fromStdString(translated(kTraceCancelled))))
        << inResults<QLabel>("lblTrace")->text().toStdString();
    EXPECT_FALSE(form_->findChild<QProgressBar*>("barTracing")->isVisible());
    // Asked again, it runs to its end.
    trigger("actTraceLine");
    clickAt(100, 200);
    clickAt(300, 200);
    ASSERT_TRUE(waitForResults());
    ASSERT_TRUE(form_->state().trace.has_value());
    EXPECT_NEAR(lineLength(*form_->state().trace), lineLength(bay), 0.02 * lineLength(bay));
}

} // namespace
} // namespace ravnalo::testing
