// Benchmark 17: a vector coast of a million points drawn at any view, and the trace over it
// followed step by step.
// - The drawing alone (LineDrawing) at the whole view, at natural size somewhere in the
//   middle and 8 x enlarged there, at the area's pixels and at a screen's of ratio 2; beside
//   the floor: the same stretches, cut and thinned already, stroked by QPainter alone into
//   the area's image.
// - The trace overlay: a window step that changes neither the trace nor the view (a capture,
//   a move), beside what it cost when each step compared the whole trace with the one drawn;
//   and its drawing again on a view change, at the same three views.
// - The window: the coast opened from GeoJSON into Form1, then "0", "1" and "+" through Qt's
//   own routing, from the key to the frame painted.
// Medians of the rounds. Usage: bench_vector_drawing ROUNDS [window] (window: the window's
// part alone, for a run at another QT_SCALE_FACTOR)

#include "bench/form1_probe.h"
#include "bench/median.h"
#include "bench/vector_island.h"
#include "forms/Form1.h"
#include "forms/picture_area.h"
#include "forms/trace_overlay.h"
#include "pictures/line_drawing.h"
#include "tests/support/vector_samples.h"
#include "vectors/drawing_plane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>

namespace {

using namespace ravnalo;
using bench::median;

double timedMs(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double medianMs(int rounds, const std::function<void()>& step) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        times.push_back(timedMs(step));
    }
    return median(times);
}

struct NamedView {
    const char* name;
    PictureView view;
};

// The floor: the stretches as the view has them, stroked alone into the area's image.
QImage strokedAlone(const std::vector<QPolygonF>& stretches, QSize size, double ratio) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0.5, 0.5);
    strokeStretches(painter, stretches, LineDrawing::colour(), LineDrawing::kWidth * ratio);
    return image;
}

PictureView fineOf(const PictureView& view, double ratio) {
    return PictureView{view.left, view.top, view.scale / ratio,
                       AreaSize{static_cast<std::int32_t>(view.area.width * ratio),
                                static_cast<std::int32_t>(view.area.height * ratio)}};
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && !(argc == 3 && std::string_view(argv[2]) == "window")) {
        std::fprintf(stderr, "usage: %s ROUNDS [window]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const int rounds = std::max(1, std::atoi(argv[1]));
    const bool windowOnly = argc == 3;

    TracedLine metres{bench::island(false), true};
    metres.points.pop_back();
    const DrawingPlane plane = drawingPlane(metres, kAreaWidth, kAreaHeight);
    const TracedLine trace = toDrawing(plane, metres);
    std::vector<PicturePoint> points;
    for (const LinePoint& p : trace.points) {
        points.push_back(PicturePoint{p.x, p.y});
    }
    const QSize size(plane.width, plane.height);
    LineDrawing drawing(points, true, size);
    const AreaSize area{};
    // Natural size about a point of the coast a third of the way round.
    const LinePoint middle = trace.points[trace.points.size() / 3];
    const auto about = [&](double scale) {
        return keptOnPicture(
            PictureView{static_cast<std::int32_t>(middle.x - area.width * scale / 2),
                        static_cast<std::int32_t>(middle.y - area.height * scale / 2), scale, area},
            PictureSize{size.width(), size.height()});
    };
    const NamedView views[] = {{"whole", wholeView(PictureSize{size.width(), size.height()}, area)},
                               {"natural", about(1.0)},
                               {"8x", about(0.125)}};
    std::printf("vector_plane %d x %d picture pixels, %.2f m a pixel, %zu points\n", size.width(),
                size.height(), plane.metresPerPixel, points.size());
    if (!windowOnly) {
        // The drawing alone, as the window asks for it: the area's pixels, then at a screen's
        // of ratio 2 the screen's too (from the same stretches). Another view drawn between
        // rounds, so that none finds its stretches worked out.
        const PolylineView line(points, true);
        for (const double ratio : {1.0, 2.0}) {
            for (const NamedView& named : views) {
                const PictureView other =
                    named.view == views[0].view ? views[1].view : views[0].view;
                std::vector<double> times;
                for (int r = 0; r < rounds * 5; ++r) {
                    (void)drawing.cached(other, Qt::white);
                    times.push_back(timedMs([&] {
                        const std::optional<LoadedPicture> area =
                            drawing.cached(named.view, Qt::white);
                        if (ratio != 1.0) {
                            const LoadedPicture fine =
                                drawing.readFine(fineOf(named.view, ratio), ratio, Qt::white);
                            (void)fine;
                        }
                        (void)area;
                    }));
                }
                const std::vector<QPolygonF> stretches = line.onView(named.view);
                std::vector<QPolygonF> fine;
                std::size_t stroked = 0;
                for (const QPolygonF& stretch : stretches) {
                    stroked += static_cast<std::size_t>(stretch.size());
                    QPolygonF mapped(stretch.size());
                    for (qsizetype i = 0; i < stretch.size(); ++i) {
                        mapped[i] = (stretch[i] + QPointF(0.5, 0.5)) * ratio - QPointF(0.5, 0.5);
                    }
                    fine.push_back(std::move(mapped));
                }
                const QSize areaSize(area.width, area.height);
                const double floor = medianMs(rounds * 5, [&] {
                    const QImage image = strokedAlone(stretches, areaSize, 1.0);
                    if (ratio != 1.0) {
                        const QImage sharp = strokedAlone(fine, areaSize * ratio, ratio);
                        (void)sharp;
                    }
                    (void)image;
                });
                std::printf(
                    "vector_draw %s %.0f %.2f ms floor %.2f ms, %zu points stroked at ratio "
                    "%.0f, target 16 ms\n",
                    named.name, ratio, median(times), floor, stroked, ratio);
            }
        }
        const double built = medianMs(rounds, [&] {
            const PolylineView index(points, true);
            (void)index;
        });
        std::printf("vector_blocks %.1f ms to keep the line in blocks and thinned copies, once\n",
                    built);

        // The overlay over an area of the window's kind.
        PictureArea pictureArea;
        TraceOverlay overlay;
        const std::optional<TracedLine> held = trace;
        overlay.follow(held, true, views[0].view, pictureArea);
        std::vector<double> stepNs;
        for (int r = 0; r < rounds * 1000; ++r) {
            QElapsedTimer timer;
            timer.start();
            overlay.follow(held, false, views[0].view, pictureArea);
            stepNs.push_back(static_cast<double>(timer.nsecsElapsed()));
        }
        const std::optional<TracedLine> drawnCopy = trace;
        const double compared = medianMs(rounds * 5, [&] {
            const bool same = held == drawnCopy;
            if (!same) {
                std::abort();
            }
        });
        std::printf(
            "overlay_step %.0f ns before %.2f ms (when each step compared the whole trace)\n",
            median(stepNs), compared);
        for (const NamedView& named : views) {
            // Another view and back, each drawn again.
            const PictureView other = named.view == views[0].view ? views[1].view : views[0].view;
            std::vector<double> times;
            for (int r = 0; r < rounds * 5; ++r) {
                overlay.follow(held, false, other, pictureArea);
                times.push_back(
                    timedMs([&] { overlay.follow(held, false, named.view, pictureArea); }));
            }
            std::printf("overlay_view %s %.2f ms\n", named.name, median(times));
        }
    }

    // The window: the coast opened from a file, then its views by the keys.
    QTemporaryDir folder;
    const QString file = folder.filePath("otok.geojson");
    samples::writeText(file.toStdString(), samples::lineGeoJson(bench::island(false), 27700));
    Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    const double opened = timedMs([&] { form.loadPictureFile(QFile::encodeName(file)); });
    if (!form.state().trace || form.state().picture.width != size.width()) {
        std::fprintf(stderr, "%s: the coast did not open as benchmarked\n", argv[0]);
        return 1;
    }
    auto* picture = bench::find<QWidget>(form, "Picture1");
    picture->setFocus();
    const QPoint centre = picture->mapTo(&form, picture->rect().center());
    QTest::mouseMove(form.windowHandle(), centre);
    const auto key = [&](Qt::Key k) {
        return timedMs([&] {
            QTest::keyClick(form.windowHandle(), k);
            form.waitForView();
            QCoreApplication::processEvents();
        });
    };
    std::vector<double> whole;
    std::vector<double> natural;
    std::vector<double> in;
    const auto scale = [&] { return form.state().view.scale; };
    for (int r = 0; r < rounds; ++r) {
        natural.push_back(key(Qt::Key_1));
        const double atNatural = scale();
        in.push_back(key(Qt::Key_Plus));
        const double enlarged = scale();
        whole.push_back(key(Qt::Key_0));
        if (atNatural != 1.0 || !(enlarged < 1.0) || scale() != plane.finer) {
            std::fprintf(stderr, "%s: the keys showed 1 : %g, 1 : %g and 1 : %g\n", argv[0],
                         atNatural, enlarged, scale());
            return 1;
        }
    }
    std::printf("vector_window %.0f key1 %.2f ms plus %.2f ms zero %.2f ms: from the key to the "
                "frame painted, 1, + and 0 (target 16 ms); opened in %.2f s\n",
                form.devicePixelRatioF(), median(natural), median(in), median(whole),
                opened / 1000.0);
    return 0;
}
