// Benchmark 7: one captured point at the end of a measurement of 1000 passes, clicked
// into Form1's window through Qt's own routing with the event loop processed (every
// paint done), while the results window is open beside it, against the same capture
// while the results window is closed. Each capture is taken back between the timed
// clicks, so that every batch captures the same point into the same record. Batches
// with the window open and closed take turns; medians of the batches, in us per capture.
// Usage: bench_results_capture ROUNDS CAPTURES

#include "bench/form1_probe.h"
#include "bench/median.h"
#include "forms/Form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using ravnalo::bench::find;
using ravnalo::bench::median;

constexpr int kPasses = 1000;
constexpr int kRuler = 10;

class Session {
public:
    Session(ravnalo::Form1& form, QPoint origin) : form_(form), origin_(origin) {}

    // A point captured on the row, `step` rulers from its first point.
    void capture(int row, int step) {
        const QPoint at = origin_ + QPoint(20 + kRuler * step + kRuler / 2, row);
        QTest::mouseMove(form_.windowHandle(), at);
        QTest::mouseClick(form_.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void first(int row) {
        const QPoint at = origin_ + QPoint(20, row);
        QTest::mouseMove(form_.windowHandle(), at);
        QTest::mouseClick(form_.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }

private:
    ravnalo::Form1& form_;
    QPoint origin_;
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ROUNDS CAPTURES\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const int rounds = std::max(1, std::atoi(argv[1]));
    const int captures = std::max(1, std::atoi(argv[2]));

    ravnalo::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "%s: the window was not shown\n", argv[0]);
        return 1;
    }
    auto* picture = find<QWidget>(form, "Picture1");
    auto* ruler = find<QLineEdit>(form, "Text2");
    auto* ratio = find<QLineEdit>(form, "Text3");
    auto* nthPass = find<QPushButton>(form, "Command2");
    auto* nextPass = find<QPushButton>(form, "Command4");
    auto* undo = find<QPushButton>(form, "Command6");
    auto* openResults = find<QPushButton>(form, "Command7");
    if (picture == nullptr || ruler == nullptr || ratio == nullptr || nthPass == nullptr ||
        nextPass == nullptr || undo == nullptr || openResults == nullptr) {
        std::fprintf(stderr, "%s: Form1 lacks one of its controls\n", argv[0]);
        return 1;
    }
    const QPoint origin = ravnalo::bench::pictureOrigin(form, *picture);

    // S = 1 keeps the ruler for every pass: the only way to 1000 passes. Each pass has
    // 2 to 5 points, so that the plot's marks spread over the axis of ln N; the last has 3,
    // so that the timed capture moves its mark within the axes, as most captures do.
    ruler->setText(QString::number(kRuler));
    ratio->setText(QStringLiteral("1"));
    Session session(form, origin);
    nthPass->click();
    for (int pass = 0; pass < kPasses; ++pass) {
        if (pass > 0) {
            nextPass->click();
        }
        const int row = 20 + pass % 400;
        session.first(row);
        const int points = pass == kPasses - 1 ? 3 : 2 + pass % 4;
        for (int step = 1; step < points; ++step) {
            session.capture(row, step);
        }
    }
    const ravnalo::MeasureState& state = form.state();
    const int lastRow = 20 + (kPasses - 1) % 400;
    const int nextStep = state.pointCount;
    if (static_cast<int>(state.passes.size()) != kPasses || state.pointCount < 2) {
        std::fprintf(stderr, "%s: the measurement has %zu passes, not %d\n", argv[0],
                     state.passes.size(), kPasses);
        return 1;
    }

    // us per capture of a batch; the undo between captures is not timed.
    // The pointer takes turns between two pixels that snap the marker to the same place,
    // since a move to where it already is would be no move.
    const int before = state.pointCount;
    int missed = 0;
    const auto batch = [&](int count) {
        qint64 ns = 0;
        QElapsedTimer timer;
        for (int i = 0; i < count; ++i) {
            const QPoint at = origin + QPoint(20 + kRuler * nextStep + kRuler / 2 + i % 2, lastRow);
            QTest::mouseMove(form.windowHandle(), at);
            QCoreApplication::processEvents();
            timer.start();
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            QCoreApplication::processEvents();
            ns += timer.nsecsElapsed();
            missed += state.pointCount == before + 1 ? 0 : 1;
            undo->click();
            QCoreApplication::processEvents();
        }
        return static_cast<double>(ns) / count / 1000.0;
    };

    QWidget* results = nullptr;
    const auto showResults = [&] {
        openResults->click();
        results = find<QWidget>(form, "frmResults");
        return results != nullptr && QTest::qWaitForWindowExposed(results);
    };
    if (!showResults()) {
        std::fprintf(stderr, "%s: the results window was not shown\n", argv[0]);
        return 1;
    }
    batch(captures / 4); // warm-up
    results->hide();
    batch(captures / 4);

    std::vector<double> closedUs;
    std::vector<double> openUs;
    for (int round = 0; round < rounds; ++round) {
        closedUs.push_back(batch(captures));
        if (!showResults()) {
            std::fprintf(stderr, "%s: the results window was not shown again\n", argv[0]);
            return 1;
        }
        QTest::qWait(50);
        openUs.push_back(batch(captures));
        results->hide();
        QCoreApplication::processEvents();
    }
    if (missed > 0 || state.pointCount != before) {
        std::fprintf(stderr, "%s: %d clicks captured no point\n", argv[0], missed);
        return 1;
    }
    std::printf("results_capture passes %zu closed_us %.1f open_us %.1f\n", state.passes.size(),
                median(closedUs), median(openUs));
    return 0;
}
