// Benchmark 17: a key held on a large scan in Form1, as the system repeats it, once the
// picture's index and overview are built: presses at the repeat interval, through Qt's own
// routing, with every paint done. For each burst: how many presses the view shown was
// behind at worst when the next press came (0: each press's view was shown before the
// next), and the time from the last press to the last paint of the picture area (the view
// asked last, shown). Bursts: Down held at natural size past the pixels the window keeps,
// Right held on a reduced view (1 : 4, from the overview), minus held from natural size.
// Medians over the rounds.
// Usage: bench_held_keys PICTURE_DIR ROUNDS [INTERVAL_MS (33)] [FILE (huge-20000x15000.png)]

#include "bench/form1_probe.h"
#include "bench/median.h"
#include "forms/Form1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using ravnalo::Form1;
using ravnalo::bench::median;

// The time of the picture area's last paint, on one clock with the presses.
class PaintClock : public QObject {
public:
    explicit PaintClock(const QElapsedTimer& clock) : clock_(clock) {}
    qint64 lastNs = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            lastNs = clock_.nsecsElapsed();
        }
        return false;
    }

private:
    const QElapsedTimer& clock_;
};

struct Burst {
    int worstBehind = 0;
    double lagMs = 0;
};

// Presses key count times every interval ms; after each press the loop runs until the
// next, as the window's would. progress(view) says how many presses a view shows.
template <typename Progress>
Burst hold(Form1& form, QWidget& area, Qt::Key key, int count, int intervalMs, Progress progress) {
    QElapsedTimer clock;
    clock.start();
    PaintClock paints(clock);
    area.installEventFilter(&paints);
    Burst burst;
    for (int k = 1; k <= count; ++k) {
        if (k > 1) {
            burst.worstBehind = std::max(burst.worstBehind, (k - 1) - progress(form.state().view));
        }
        QTest::keyClick(form.windowHandle(), key);
        while (clock.elapsed() < qint64(k) * intervalMs) {
            QTest::qWait(1);
        }
    }
    const qint64 lastPress = qint64(count - 1) * intervalMs * 1000000;
    form.waitForView();
    QTest::qWait(50); // the paint after the last view, and any reading still to end
    area.removeEventFilter(&paints);
    burst.lagMs = double(std::max<qint64>(0, paints.lastNs - lastPress)) / 1e6;
    if (progress(form.state().view) != count) {
        std::fprintf(stderr, "held_keys: %d presses showed as %d\n", count,
                     progress(form.state().view));
    }
    return burst;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: %s PICTURE_DIR ROUNDS [INTERVAL_MS] [FILE]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const int rounds = std::max(1, std::atoi(argv[2]));
    const int interval = argc > 3 ? std::max(1, std::atoi(argv[3])) : 33;
    const QString file = argc > 4 ? QString::fromLocal8Bit(argv[4]) : "huge-20000x15000.png";
    const QString picture = QDir(QString::fromLocal8Bit(argv[1])).filePath(file);

    Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) || !form.loadPicture(picture)) {
        std::fprintf(stderr, "%s: no window or no %s\n", argv[0], qPrintable(picture));
        return 1;
    }
    auto* area = ravnalo::bench::find<QWidget>(form, "Picture1");
    area->setFocus();
    // The index and the overview are built in the background once the first view shows.
    QTest::qWait(8000);

    constexpr int kPresses = 30;
    std::vector<double> naturalBehind, naturalLag, reducedBehind, reducedLag, zoomBehind, zoomLag;
    for (int r = 0; r < rounds; ++r) {
        // Down at natural size, from a place of its own each round.
        form.waitForView();
        QTest::keyClick(form.windowHandle(), Qt::Key_1);
        form.waitForView();
        const int topBefore = form.state().view.top;
        const int stepY = form.state().view.area.height / 8;
        const Burst down = hold(form, *area, Qt::Key_Down, kPresses, interval, [&](const auto& v) {
            return int(std::lround(double(v.top - topBefore) / stepY));
        });
        naturalBehind.push_back(down.worstBehind);
        naturalLag.push_back(down.lagMs);

        // Right on a reduced view, 1 : 4, from the left edge as far as the picture reaches.
        for (int k = 0; k < 4; ++k) {
            QTest::keyClick(form.windowHandle(), Qt::Key_Minus);
            form.waitForView();
        }
        while (form.state().view.left > 0) {
            QTest::keyClick(form.windowHandle(), Qt::Key_Left);
            form.waitForView();
        }
        const ravnalo::PictureView& reduced = form.state().view;
        const double scale = reduced.scale;
        const int leftBefore = reduced.left;
        const int stepX = int(std::lround(reduced.area.width / 8 * scale));
        const int across = (form.state().picture.width - int(reduced.area.width * scale)) / stepX;
        const Burst right = hold(
            form, *area, Qt::Key_Right, std::min(kPresses, across), interval,
            [&](const auto& v) { return int(std::lround(double(v.left - leftBefore) / stepX)); });
        reducedBehind.push_back(right.worstBehind);
        reducedLag.push_back(right.lagMs);

        // Minus held from natural size: eight zoom steps out.
        QTest::keyClick(form.windowHandle(), Qt::Key_1);
        form.waitForView();
        const Burst out = hold(form, *area, Qt::Key_Minus, 8, interval, [](const auto& v) {
            return int(std::lround(std::log2(v.scale) * 2));
        });
        zoomBehind.push_back(out.worstBehind);
        zoomLag.push_back(out.lagMs);
        std::fprintf(stderr, "round %d: scale %.2f after the reduced burst\n", r, scale);
    }
    std::printf("heldkeys interval_ms %d natural_behind %.0f natural_lag_ms %.1f reduced_behind "
                "%.0f reduced_lag_ms %.1f zoom_behind %.0f zoom_lag_ms %.1f\n",
                interval, median(naturalBehind), median(naturalLag), median(reducedBehind),
                median(reducedLag), median(zoomBehind), median(zoomLag));
    return 0;
}
