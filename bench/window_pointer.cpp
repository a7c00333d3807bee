// Benchmark 2: a pointer move delivered to Form1's window during a walk,
// through Qt's own routing, to the repainted picture area (the event loop
// processed), beside the same moves delivered to a bare widget that paints a
// 3 x 3 square from a QImage into an area of the same size, and beside that
// widget with Form1's two readouts added (bench/readout_floor_window.h).
// Batches of moves take turns; medians of the batches, in ns per move.
// Usage: bench_window_pointer ROUNDS MOVES

#include "bench/bare_picture_widget.h"
#include "bench/form1_probe.h"
#include "bench/median.h"
#include "bench/readout_floor_window.h"
#include "bench/walk_path.h"
#include "forms/Form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using ravnalo::bench::median;

constexpr QSize kPictureArea(638, 478);

class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// ns per move of `moves` moves along the path, in window coordinates.
double timeMoves(QWindow* window, QPoint origin, const std::vector<QPoint>& path, int moves) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < moves; ++i) {
        QTest::mouseMove(window, origin + path[static_cast<std::size_t>(i) % path.size()]);
    }
    return static_cast<double>(timer.nsecsElapsed()) / moves;
}

bool waitExposed(QWidget& widget) {
    widget.show();
    return QTest::qWaitForWindowExposed(&widget);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ROUNDS MOVES\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const int rounds = std::max(1, std::atoi(argv[1]));
    const int moves = std::max(1, std::atoi(argv[2]));

    std::vector<QPoint> path;
    for (const ravnalo::bench::PointerPosition& p : ravnalo::bench::walkPath()) {
        path.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    const QPoint start(static_cast<int>(ravnalo::bench::kWalkStartX),
                       static_cast<int>(ravnalo::bench::kWalkStartY));

    ravnalo::bench::BarePictureWidget floor(kPictureArea);
    ravnalo::Form1 form;
    if (!waitExposed(floor) || !waitExposed(form)) {
        std::fprintf(stderr, "%s: the windows were not shown\n", argv[0]);
        return 1;
    }

    auto* picture = ravnalo::bench::find<QWidget>(form, "Picture1");
    auto* command2 = ravnalo::bench::find<QPushButton>(form, "Command2");
    auto* command5 = ravnalo::bench::find<QPushButton>(form, "Command5");
    if (picture == nullptr || command2 == nullptr || command5 == nullptr) {
        std::fprintf(stderr, "%s: Form1 lacks Picture1, Command2 or Command5\n", argv[0]);
        return 1;
    }
    QWindow* formWindow = form.windowHandle();
    const QPoint origin = ravnalo::bench::pictureOrigin(form, *picture);

    // A walk: the distance readout armed and its origin clicked, then an n-th pass whose
    // first point is clicked on the same spot.
    command5->click();
    command2->click();
    QTest::mouseMove(formWindow, origin + start);
    QTest::mouseClick(formWindow, Qt::LeftButton, Qt::NoModifier, origin + start);
    QTest::mouseClick(formWindow, Qt::LeftButton, Qt::NoModifier, origin + start);
    const ravnalo::MeasureState& state = form.state();
    if (state.pointCount != 1 || state.points[0].x != start.x() || state.points[0].y != start.y() ||
        state.originSet != 1) {
        std::fprintf(stderr, "%s: the walk did not start where the pointer clicked\n", argv[0]);
        return 1;
    }

    ravnalo::bench::ReadoutFloorWindow readoutFloor(kPictureArea, origin, start);
    if (!waitExposed(readoutFloor)) {
        std::fprintf(stderr, "%s: the readout floor was not shown\n", argv[0]);
        return 1;
    }

    PaintCounter floorPaints;
    PaintCounter picturePaints;
    floor.installEventFilter(&floorPaints);
    picture->installEventFilter(&picturePaints);

    std::vector<double> floorNs;
    std::vector<double> formNs;
    std::vector<double> readoutFloorNs;
    timeMoves(floor.windowHandle(), QPoint(), path, moves / 4); // warm-up
    timeMoves(formWindow, origin, path, moves / 4);
    timeMoves(readoutFloor.windowHandle(), origin, path, moves / 4);
    floorPaints.paints = 0;
    picturePaints.paints = 0;
    for (int round = 0; round < rounds; ++round) {
        floorNs.push_back(timeMoves(floor.windowHandle(), QPoint(), path, moves));
        formNs.push_back(timeMoves(formWindow, origin, path, moves));
        readoutFloorNs.push_back(timeMoves(readoutFloor.windowHandle(), origin, path, moves));
    }
    const double total = static_cast<double>(rounds) * moves;
    std::printf("window floor_ns %.0f form1_ns %.0f readout_floor_ns %.0f "
                "floor_paints_per_move %.2f form1_paints_per_move %.2f\n",
                median(floorNs), median(formNs), median(readoutFloorNs), floorPaints.paints / total,
                picturePaints.paints / total);
    return 0;
}
