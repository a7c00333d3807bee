// Benchmark 8: the point list in constant time. A capture at the 1000th point of a pass
// beside a capture at the 10th, and at the 40th, where the list scrolls as at the 1000th but
// the bar's handle moves a pixel at every line and is drawn anew; an undo at 1000 points
// beside one at 10. Clicked into Form1's window through Qt's own routing with every paint
// done. Between the timed steps the capture is undone, or the undo redone, untimed, so
// every batch does the same step. Medians of the batches, in us per step.
// Usage: bench_list_costs ROUNDS STEPS

#include "bench/form1_probe.h"
#include "bench/median.h"
#include "forms/Form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using ravnalo::bench::find;
using ravnalo::bench::median;

constexpr int kRuler = 10;
constexpr int kRowSteps = 60;

// A pass of ruler 10 along a serpentine, as a long coast fills the area: 60 steps along a
// row, one step down, 60 steps back.
class Walk {
public:
    Walk(ravnalo::Form1& form, QPoint origin) : form_(form), origin_(origin) {}

    QPoint at(int index) const {
        const int row = index / (kRowSteps + 1);
        const int along = index % (kRowSteps + 1);
        const int x = row % 2 == 0 ? along : kRowSteps - along;
        return origin_ + QPoint(20 + kRuler * x, 20 + kRuler * row);
    }
    void click(int index) {
        QTest::mouseMove(form_.windowHandle(), at(index));
        QTest::mouseClick(form_.windowHandle(), Qt::LeftButton, Qt::NoModifier, at(index));
    }
    // Walks on until the pass holds count points.
    void fillTo(int count) {
        while (form_.state().pointCount < count) {
            click(form_.state().pointCount);
        }
    }

private:
    ravnalo::Form1& form_;
    QPoint origin_;
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ROUNDS STEPS\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const int rounds = std::max(1, std::atoi(argv[1]));
    const int steps = std::max(1, std::atoi(argv[2]));

    ravnalo::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "%s: the window was not shown\n", argv[0]);
        return 1;
    }
    auto* picture = find<QWidget>(form, "Picture1");
    auto* ruler = find<QLineEdit>(form, "Text2");
    auto* nthPass = find<QPushButton>(form, "Command2");
    auto* undo = find<QPushButton>(form, "Command6");
    auto* redo = find<QPushButton>(form, "Command9");
    if (picture == nullptr || ruler == nullptr || nthPass == nullptr || undo == nullptr ||
        redo == nullptr) {
        std::fprintf(stderr, "%s: Form1 lacks one of its controls\n", argv[0]);
        return 1;
    }
    const QPoint origin = ravnalo::bench::pictureOrigin(form, *picture);
    ruler->setText(QString::number(kRuler));
    nthPass->click();
    Walk walk(form, origin);
    const ravnalo::MeasureState& state = form.state();
    int missed = 0;

    // us per capture of the point after `points`, each taken back untimed.
    const auto captures = [&](int points) {
        qint64 ns = 0;
        QElapsedTimer timer;
        for (int i = 0; i < steps; ++i) {
            QTest::mouseMove(form.windowHandle(), walk.at(points));
            QCoreApplication::processEvents();
            timer.start();
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, walk.at(points));
            QCoreApplication::processEvents();
            ns += timer.nsecsElapsed();
            missed += state.pointCount == points + 1 ? 0 : 1;
            undo->click();
            QCoreApplication::processEvents();
        }
        return static_cast<double>(ns) / steps / 1000.0;
    };
    // us per undo at `points`, each redone untimed.
    const auto undos = [&](int points) {
        qint64 ns = 0;
        QElapsedTimer timer;
        for (int i = 0; i < steps; ++i) {
            timer.start();
            undo->click();
            QCoreApplication::processEvents();
            ns += timer.nsecsElapsed();
            missed += state.pointCount == points - 1 ? 0 : 1;
            redo->click();
            QCoreApplication::processEvents();
        }
        return static_cast<double>(ns) / steps / 1000.0;
    };

    std::vector<double> capture10;
    std::vector<double> capture40;
    std::vector<double> capture1000;
    std::vector<double> undo10;
    std::vector<double> undo1000;
    for (int round = 0; round < rounds; ++round) {
        nthPass->click();
        walk.fillTo(9);
        capture10.push_back(captures(9));
        walk.fillTo(10);
        undo10.push_back(undos(10));
        walk.fillTo(39);
        capture40.push_back(captures(39));
        walk.fillTo(999);
        capture1000.push_back(captures(999));
        walk.fillTo(1000);
        undo1000.push_back(undos(1000));
    }
    if (missed > 0) {
        std::fprintf(stderr, "%s: %d steps did not take\n", argv[0], missed);
        return 1;
    }
    std::printf("list capture10_us %.1f capture40_us %.1f capture1000_us %.1f undo10_us %.1f "
                "undo1000_us %.1f\n",
                median(capture10), median(capture40), median(capture1000), median(undo10),
                median(undo1000));
    return 0;
}
