// Benchmark 14: a walk across views of a 12000 x 9000 scan in Form1, driven through Qt's
// own routing as a user drives it, with every paint done:
// - a pan by an arrow key during a walk of 500 points, at natural size and inside the
//   neighbourhood the window keeps, from the key to the frame painted; beside the same pan
//   with no walk on the picture (the floor: the view shown and painted, nothing walked);
// - a capture after 50 pans beside one before the first;
// - the heap over a walk of 5000 points across 50 views, every 10 views, beside the same
//   walk on one view (what the points themselves and their steps hold);
// - the heap each measurement holds once set aside, when another picture opens.
// The heap is glibc's in-use size after malloc_trim. Medians of the rounds.
// - and the map's coast walked from one end to the other at natural size in one pass,
//   the view following the walk by itself.
// Usage: bench_walk_across_views PICTURE_DIR ROUNDS [PICTURE_OF_THE_WINDOW.png]

#include "bench/coastline.h"
#include "bench/form1_probe.h"
#include "bench/median.h"
#include "forms/Form1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <malloc.h>

namespace {

using ravnalo::Form1;
using ravnalo::bench::find;
using ravnalo::bench::median;

double heapMb() {
    ::malloc_trim(0);
    return static_cast<double>(::mallinfo2().uordblks) / (1024.0 * 1024.0);
}

class Walker {
public:
    Walker(Form1& form, QPoint origin) : form_(form), origin_(origin) {}

    void at(int x, int y, bool click) {
        const QPoint p = origin_ + QPoint(x, y);
        QTest::mouseMove(form_.windowHandle(), p);
        if (click) {
            QTest::mouseClick(form_.windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
        }
    }
    // A step of the walk along the row, the pointer a little beyond the marker.
    void step(int y) {
        const ravnalo::MeasureState& s = form_.state();
        const int x = s.pointCount > 0 ? s.points[s.pointCount - 1].x : 300;
        at(std::clamp(x + 12, 0, 637), y, true);
    }
    // Where an area position lies in the window.
    QPoint where(ravnalo::PicturePoint onArea) const {
        return origin_ + QPoint(static_cast<int>(std::lround(onArea.x)),
                                static_cast<int>(std::lround(onArea.y)));
    }
    // The pointer over a picture position, through the view shown.
    void onPicture(ravnalo::PicturePoint p, bool click) {
        const QPoint at = where(ravnalo::toArea(form_.state().view, p));
        // A hand on its way there: the pointer moves even when it aims where it was.
        QTest::mouseMove(form_.windowHandle(), at + QPoint(1, 1));
        QTest::mouseMove(form_.windowHandle(), at);
        if (click) {
            QTest::mouseClick(form_.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        }
    }
    // An arrow key's pan, waited for until its frame is painted.
    void pan(Qt::Key key) {
        QTest::keyClick(form_.windowHandle(), key);
        settle();
    }
    void settle() {
        form_.waitForView();
        QCoreApplication::processEvents();
    }
    // What the window keeps around a natural-size view is read in the background.
    void letKeep() {
        QTest::qWait(300);
        settle();
    }

private:
    Form1& form_;
    QPoint origin_;
};

// What the measurement state holds beyond its own fixed size: the passes' points, every
// step undo keeps (a node each), the measurements set aside.
double stateMb(const ravnalo::MeasureState& state) {
    const auto passBytes = [](const std::vector<ravnalo::PassRecord>& passes) {
        std::size_t bytes = passes.capacity() * sizeof(ravnalo::PassRecord);
        for (const ravnalo::PassRecord& pass : passes) {
            bytes += pass.points.capacity() * sizeof(ravnalo::PicturePixel);
        }
        return bytes;
    };
    constexpr std::size_t kNode = 2 * sizeof(void*) + 16; // a shared node's own parts
    std::size_t bytes = passBytes(state.passes);
    bytes += state.history.size() * (sizeof(ravnalo::WalkStep) + kNode);
    bytes += state.undone.size() * (sizeof(ravnalo::UndoneStep) + kNode);
    for (const ravnalo::FinishedMeasurement& m : state.finished) {
        bytes += sizeof(m) + passBytes(m.passes) + m.picture.fileName.capacity();
    }
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

double timedMs(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s PICTURE_DIR ROUNDS [WINDOW.png]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QString picture = QDir(QString::fromLocal8Bit(argv[1])).filePath("large-12000x9000.png");
    const QString other = QDir(QString::fromLocal8Bit(argv[1])).filePath("small-640x480.png");
    const int rounds = std::max(1, std::atoi(argv[2]));

    Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) || !form.loadPicture(picture)) {
        std::fprintf(stderr, "%s: no window or no %s\n", argv[0], qPrintable(picture));
        return 1;
    }
    auto* area = find<QWidget>(form, "Picture1");
    auto* ruler = find<QLineEdit>(form, "Text2");
    auto* ratio = find<QLineEdit>(form, "Text3");
    auto* nthPass = find<QPushButton>(form, "Command2");
    auto* nextPass = find<QPushButton>(form, "Command4");
    auto* undo = find<QPushButton>(form, "Command6");
    Walker walker(form, ravnalo::bench::pictureOrigin(form, *area));
    ruler->setText("12");
    ratio->setText("1");
    area->setFocus();

    // Pans with no walk: the floor.
    std::vector<double> floor;
    walker.letKeep();
    for (int r = 0; r < rounds; ++r) {
        floor.push_back(timedMs([&] { walker.pan(r % 2 == 0 ? Qt::Key_Right : Qt::Key_Left); }));
        walker.letKeep();
    }

    // A walk of 500 points on the view, then the same pans.
    nthPass->click();
    walker.at(10, 240, true);
    for (int k = 1; k < 500; ++k) {
        walker.step(k % 2 == 0 ? 230 : 250);
        if (form.state().pointCount > 0 &&
            form.state().points[form.state().pointCount - 1].x > 600) {
            walker.settle();
        }
    }
    walker.letKeep();
    area->setFocus();
    std::vector<double> walked;
    for (int r = 0; r < rounds; ++r) {
        walked.push_back(timedMs([&] { walker.pan(r % 2 == 0 ? Qt::Key_Right : Qt::Key_Left); }));
        walker.letKeep();
    }

    // A capture (taken back each time) before and after 50 pans.
    const auto captures = [&] {
        std::vector<double> times;
        for (int r = 0; r < 20 * rounds; ++r) {
            walker.at(300, 100, false);
            times.push_back(timedMs([&] {
                walker.at(301, 100, true);
                walker.settle();
            }));
            undo->click();
            walker.settle();
        }
        return median(times);
    };
    nextPass->click();
    walker.at(320, 240, true);
    const double captureBefore = captures();
    for (int k = 0; k < 50; ++k) {
        walker.pan(k % 4 < 2 ? Qt::Key_Down : Qt::Key_Up);
    }
    const double captureAfter = captures();

    // 5000 points (5 passes of 1000) across 50 views, and on one view, the heap every 10
    // views; the walk goes back and forth in the middle of the area, so that no view
    // follows it but the pans.
    const auto walkOf = [&](bool pans, std::vector<double>& heap) {
        nthPass->click();
        walker.at(300, 240, true);
        heap.push_back(stateMb(form.state()));
        int direction = 1;
        for (int view = 1; view <= 50; ++view) {
            for (int k = 0; k < 100; ++k) {
                if (form.state().pointCount >= 1000) {
                    nextPass->click();
                    walker.at(300, 240, true);
                    continue;
                }
                const int x = form.state().pointCount > 0
                                  ? form.state().points[form.state().pointCount - 1].x
                                  : 300;
                if (x > 440 || x < 200) {
                    direction = x > 440 ? -1 : 1;
                }
                walker.at(std::clamp(x + 12 * direction, 0, 637), k % 2 == 0 ? 230 : 250, true);
            }
            if (pans) {
                walker.pan(view % 2 == 0 ? Qt::Key_Down : Qt::Key_Right);
            }
            if (view % 10 == 0) {
                heap.push_back(stateMb(form.state()));
            }
        }
    };
    const auto walkedPoints = [&] {
        std::size_t points = 0;
        for (const ravnalo::PassRecord& pass : form.state().passes) {
            points += pass.points.size();
        }
        return points;
    };
    const double heapBefore = heapMb();
    std::vector<double> acrossViews;
    walkOf(true, acrossViews);
    const double heapAfter = heapMb();
    const std::size_t pointsAcross = walkedPoints();
    std::vector<double> oneView;
    walkOf(false, oneView);

    // Measurements set aside on another picture, each of a walk of 100 points: two copies
    // of a small picture in turn, so that the pictures shown hold the same between them.
    QTemporaryDir copies;
    const QString first = copies.filePath("a.png");
    const QString second = copies.filePath("b.png");
    QFile::copy(other, first);
    QFile::copy(other, second);
    const auto answerNewMeasurement = [] {
        auto* answer = new QTimer;
        answer->setInterval(10);
        QObject::connect(answer, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                if (auto* change = box->findChild<QPushButton*>("cmdNewView")) {
                    change->click();
                }
            }
        });
        answer->start();
        return std::unique_ptr<QTimer>(answer);
    };
    {
        const auto answer = answerNewMeasurement();
        form.loadPicture(first);
        walker.settle();
    }
    const double beforeAside = heapMb();
    constexpr int kAside = 20;
    int aside = 0;
    for (int m = 0; m < kAside; ++m) {
        nthPass->click();
        walker.at(20, 240, true);
        for (int k = 0; k < 99; ++k) {
            walker.step(240);
            if (form.state().pointCount > 0 &&
                form.state().points[form.state().pointCount - 1].x > 560) {
                walker.at(20, 250, false);
            }
        }
        const std::size_t before = form.state().finished.size();
        // The question before another picture: a new measurement.
        const auto answer = answerNewMeasurement();
        form.loadPicture(m % 2 == 0 ? second : first);
        walker.settle();
        aside += static_cast<int>(form.state().finished.size() - before);
    }
    const double perAside = (heapMb() - beforeAside) / std::max(1, aside);
    const double asideHeld = [&] {
        ravnalo::MeasureState only;
        only.finished = form.state().finished;
        return stateMb(only) / static_cast<double>(std::max<std::size_t>(1, only.finished.size()));
    }();

    // The coast walked end to end at natural size in one pass, as a student follows it:
    // each click on the coast one ruler on from the last point; the view follows by itself.
    const std::vector<int> coast = ravnalo::bench::coastline(12000, 9000);
    {
        const auto answer = answerNewMeasurement();
        form.loadPicture(picture);
        walker.settle();
    }
    ruler->setText("40");
    ratio->setText("3");
    area->setFocus();
    walker.pan(Qt::Key_0);
    const ravnalo::PicturePoint start{2, static_cast<double>(coast[2])};
    const ravnalo::PicturePoint onWhole = ravnalo::toArea(form.state().view, start);
    {
        const QPoint at = walker.where(onWhole);
        QTest::mouseMove(form.windowHandle(), at);
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::ControlModifier, at);
        walker.settle();
        // and to the picture's left edge
        area->setFocus();
        walker.pan(Qt::Key_Left);
    }
    nthPass->click();
    walker.settle();
    walker.onPicture(start, true);
    if (form.state().pointCount != 1) {
        std::fprintf(stderr, "%s: the coast's first point was not taken\n", argv[0]);
        return 1;
    }
    int views = 0;
    QElapsedTimer coastTimer;
    coastTimer.start();
    for (;;) {
        const ravnalo::PicturePixel last = form.state().passes.back().points.back();
        int k = last.x + 1;
        while (k < 12000 &&
               std::hypot(k - last.x, coast[static_cast<std::size_t>(k)] - last.y) < 40.0) {
            ++k;
        }
        if (k >= 12000 || form.state().pointCount >= ravnalo::kPassPointCapacity) {
            break;
        }
        const ravnalo::PictureView before = form.state().view;
        const int count = form.state().pointCount;
        // The pointer half a ruler towards the coast's next point: the marker goes the
        // whole ruler along that way, and the pointer stays on the area.
        const double dx = k - last.x;
        const double dy = coast[static_cast<std::size_t>(k)] - last.y;
        const double half = 20.0 / std::hypot(dx, dy);
        walker.onPicture({last.x + dx * half, last.y + dy * half}, true);
        walker.settle();
        views += form.state().view == before ? 0 : 1;
        if (form.state().pointCount != count + 1) {
            const ravnalo::PicturePoint at =
                ravnalo::toArea(form.state().view, {static_cast<double>(k), double(coast[k])});
            std::fprintf(stderr, "%s: no point taken at (%d, %d), area (%g, %g), view %d %d\n",
                         argv[0], k, coast[k], at.x, at.y, form.state().view.left,
                         form.state().view.top);

            break;
        }
    }
    const double coastMs = static_cast<double>(coastTimer.nsecsElapsed()) / 1e6;
    const int coastPoints = form.state().pointCount;
    const ravnalo::PicturePixel end = form.state().passes.back().points.back();
    if (argc > 3) {
        form.grab().save(QString::fromLocal8Bit(argv[3]));
    }

    std::printf("walkcoast points %d views %d end %d %d ms_per_point %.2f passes %zu\n",
                coastPoints, views, end.x, end.y, coastMs / std::max(1, coastPoints),
                form.state().passes.size());
    std::printf("walkviews pan %.2f floor %.2f capture_before %.1f capture_after %.1f "
                "state_views %.3f %.3f state_one %.3f %.3f heap_walk %.1f %.1f aside %.4f held "
                "%.4f count %d points %zu\n",
                median(walked), median(floor), captureBefore * 1000, captureAfter * 1000,
                acrossViews.front(), acrossViews.back(), oneView.front(), oneView.back(),
                heapBefore, heapAfter, perAside, asideHeld, aside, pointsAcross);
    for (std::size_t k = 0; k < acrossViews.size(); ++k) {
        std::printf("walkviews_state %zu %.3f %.3f\n", k * 10, acrossViews[k],
                    k < oneView.size() ? oneView[k] : 0.0);
    }
    return 0;
}
