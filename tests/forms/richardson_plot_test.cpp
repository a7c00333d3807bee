// The Richardson plot's parts, each on its own: the axes' spans and ticks, the reference
// series as drawn, the legend's lines, where the labels go (never over a dot, a label, the
// legend or the sentence), and the pass numbers a label names.

#include "core/record/pass_fit.h"
#include "core/record/reference_report.h"
#include "forms/results/plot/plot_axes.h"
#include "forms/results/plot/plot_labels.h"
#include "forms/results/plot/plot_legend.h"
#include "forms/results/plot/plot_scales.h"
#include "forms/results/plot/plot_series.h"
#include "forms/results/plot/richardson_plot.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace ravnalo::testing {
namespace {

using namespace ravnalo::plot;

// Ticks of 1, 2 or 5 times a power of ten, about as many as asked for, and axes that reach
// whole ticks past the data.
TEST(PlotScales, TicksOfOneTwoOrFiveAndAxesToWholeTicks) {
    EXPECT_DOUBLE_EQ(tickStep(6.0, 6), 1.0);
    EXPECT_DOUBLE_EQ(tickStep(9.0, 6), 2.0);
    EXPECT_NEAR(tickStep(0.25, 5), 0.05, 1e-15);
    EXPECT_DOUBLE_EQ(tickStep(40.0, 5), 10.0);
    EXPECT_EQ(decimalsFor(0.05), 2);
    EXPECT_EQ(decimalsFor(2.0), 0);

    PlotExtent none;
    EXPECT_EQ(none.scales(), (Scales{{-1, 6}, {-1, 6}, 1, 1})) << "0 to 5 with a margin";
    PlotExtent marks;
    marks.take(2.3, 4.0, 4.0);
    marks.take(4.6, 1.6, 1.6);
    marks.take(3.4, 2.0, 3.1); // a reference point's bar
    const Scales scales = marks.scales();
    EXPECT_LT(scales.xs.low, 2.3);
    EXPECT_GT(scales.xs.high, 4.6);
    EXPECT_LT(scales.ys.low, 1.6);
    EXPECT_GT(scales.ys.high, 4.0);
    for (const double bound : {scales.xs.low, scales.xs.high}) {
        EXPECT_NEAR(std::remainder(bound, scales.xStep), 0.0, 1e-9) << bound;
    }
    // One point: half a unit either side.
    PlotExtent one;
    one.take(3.0, 2.0, 2.0);
    EXPECT_LE(one.scales().xs.low, 2.5);
    EXPECT_GE(one.scales().xs.high, 3.5);
}

// Each tick where the axis meets it, its value written below or left of it, and 0 written as
// 0 where the steps add up to a rounding error.
TEST(PlotAxes, TicksStandOnTheFrameWithTheirValues) {
    const QRectF frame(50, 12, 400, 300);
    const Scales scales{{-0.5, 0.5}, {0, 2}, 0.1, 1};
    const std::vector<Tick> ticks = plotTicks(frame, scales, 14);
    std::vector<QString> xs;
    std::vector<QString> ys;
    for (const Tick& tick : ticks) {
        if (tick.alongX) {
            EXPECT_DOUBLE_EQ(tick.at.y(), frame.bottom());
            EXPECT_GT(tick.box.top(), frame.bottom());
            xs.push_back(tickText(tick));
        } else {
            EXPECT_DOUBLE_EQ(tick.at.x(), frame.left());
            EXPECT_LE(tick.box.right(), frame.left());
            ys.push_back(tickText(tick));
        }
    }
    const QString sep = QLocale().decimalPoint();
    ASSERT_EQ(xs.size(), 11u);
    EXPECT_EQ(xs[5], "0" + sep + "0") << "not a rounding error with its sign";
    EXPECT_EQ(xs[6], "0" + sep + "1");
    EXPECT_EQ(ys, (std::vector<QString>{"0", "1", "2"}));
}

// The reference series as (ln r, ln mean) with a bar of one SD whose foot stays above 5 % of
// the mean; rulers no walk reached are left out.
TEST(PlotSeries, ReferenceBarsOfOneDeviationAndMarksAtNPlusF) {
    ReferenceSeries series;
    series.walk.rulers = {{10, 100, 20, 20}, {20, 40, 39.9, 20}, {40, 0, 0, 0}};
    const std::vector<ReferencePoint> points = referencePoints(series);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].x, std::log(10.0));
    EXPECT_DOUBLE_EQ(points[0].y, std::log(100.0));
    EXPECT_DOUBLE_EQ(points[0].low, std::log(80.0));
    EXPECT_DOUBLE_EQ(points[0].high, std::log(120.0));
    EXPECT_DOUBLE_EQ(points[1].low, std::log(2.0)) << "5 % of the mean, not 0.1";

    const PassRecord pass{30, {{0, 0}, {30, 0}, {60, 0}, {90, 0}}};
    EXPECT_EQ(markAt(pass, 0.0), QPointF(std::log(30.0), std::log(3.0)));
    EXPECT_EQ(markAt(pass, 0.5), QPointF(std::log(30.0), std::log(3.5)));
    EXPECT_TRUE(dotBox(QPointF(10, 10)).contains(QRectF(6, 6, 8, 8)));
}

// A line a series, D beside its name where the room takes it and under it where not; the
// hand passes named beside a reference even without their line.
TEST(PlotLegend, ALineEachSeriesWithItsDimension) {
    const auto advance = [](const QString& text) { return 6.0 * text.size(); };
    RichardsonFit fit;
    fit.dimension = 1.2;
    fit.confidence95 = 0.05;
    LegendContent content{fit, "N", true, true, true, std::nullopt};
    const std::vector<LegendLine> wide = legendLines(content, 1000, advance);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[0].swatch, Swatch::Hand);
    EXPECT_TRUE(wide[0].text.startsWith("ručni prolazi, pravac kroz N: D = "));
    EXPECT_TRUE(wide[0].text.contains("(95 %)"));
    EXPECT_EQ(wide[1], (LegendLine{Swatch::Excluded, "prolaz izvan pravca"}));
    EXPECT_EQ(wide[2].swatch, Swatch::Reference);

    const std::vector<LegendLine> narrow = legendLines(content, 200, advance);
    ASSERT_EQ(narrow.size(), 4u);
    EXPECT_EQ(narrow[0].text, "ručni prolazi, pravac kroz N");
    EXPECT_EQ(narrow[1].swatch, Swatch::None);
    EXPECT_TRUE(narrow[1].text.startsWith("D = "));
    EXPECT_LE(legendSize(narrow, 200, 14, advance).width(), 200);
    EXPECT_DOUBLE_EQ(legendSize(narrow, 200, 14, advance).height(), 4 * 14 + 8);

    fit.dimension = 2.1;
    EXPECT_TRUE(dimensionWithInterval(fit).endsWith("(izvan 1 \u2264 D < 2)"));
    EXPECT_EQ(legendLines(LegendContent{std::nullopt, "N", true, false, true, std::nullopt}, 1000,
                          advance)
                  .front(),
              (LegendLine{Swatch::Hand, "ručni prolazi"}));
    EXPECT_TRUE(legendLines(LegendContent{}, 1000, advance).empty());
}

// A label near the frame's right edge goes to the left of its dot; one with no free place
// keeps its dot alone; the sentence avoids the legend.
TEST(PlotLabelPlaces, BesideTheDotWhereThereIsRoom) {
    const PlotRoom room(QRectF(0, 0, 300, 200), {dotBox({290, 100}), dotBox({150, 100})});
    std::vector<PlacedPoint> points = {{{290, 100}, true, "1 (r = 10)", std::nullopt},
                                       {{150, 100}, true, "2 (r = 5)", std::nullopt}};
    const auto advance = [](const QString& text) { return 6.0 * text.size(); };
    placeLabels(points, room, QRectF(), QRectF(), advance, 14);
    ASSERT_TRUE(points[0].labelBox.has_value());
    EXPECT_LT(points[0].labelBox->right(), 290);
    ASSERT_TRUE(points[1].labelBox.has_value());
    EXPECT_FALSE(points[1].labelBox->intersects(*points[0].labelBox));

    const PlotRoom tight(QRectF(0, 0, 40, 30), {dotBox({20, 15})});
    std::vector<PlacedPoint> alone = {{{20, 15}, true, "1, 2, 3 i još 9 (r = 10)", std::nullopt}};
    placeLabels(alone, tight, QRectF(), QRectF(), advance, 14);
    EXPECT_FALSE(alone[0].labelBox.has_value());

    const QRectF legend(150, 0, 150, 40);
    const QRectF sentence =
        placeSentence(room, legend, [](double width) { return QSizeF(width, 30); });
    EXPECT_FALSE(sentence.isEmpty());
    EXPECT_FALSE(sentence.intersects(legend));
}

TEST(PlotMarkLabel, NamesThePassesAtItsPointAndHowManyMore) {
    EXPECT_EQ(markLabel({3}, 10), "3 (r = 10)");
    EXPECT_EQ(markLabel({2, 5}, 10), "2, 5 (r = 10)");
    EXPECT_EQ(markLabel({1, 4, 7}, 20), "1, 4, 7 (r = 20)");
    EXPECT_EQ(markLabel({1, 4, 7, 9, 12}, 20), QString::fromUtf8("1, 4, 7 i još 2 (r = 20)"));
}

struct LabelCase {
    const char* name;
    std::vector<PassRecord> passes;
    QSize size;
    bool withReference;
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.name;
}

PassRecord pass(int ruler, int segments) {
    PassRecord record{static_cast<std::int16_t>(ruler), {}};
    for (int k = 0; k <= segments; ++k) {
        record.points.push_back({static_cast<std::int16_t>(k), 0});
    }
    return record;
}

class PlotLabels : public ::testing::TestWithParam<LabelCase> {};

// Every label beside its dot, clear of the other labels, every dot, the sentence and the
// legend, and within the plot; the first always has room.
TEST_P(PlotLabels, NeverOverlapAndStayWithinThePlot) {
    const LabelCase& c = GetParam();
    RichardsonPlot plot;
    plot.resize(c.size);
    plot.setPasses(c.passes);
    plot.setFit(fitRichardson(c.passes));
    ReferenceSeries series;
    if (c.withReference) {
        for (int k = 0; k < 8; ++k) {
            const double ruler = 5 * std::pow(2.0, k);
            series.walk.rulers.push_back({ruler, 600 / std::pow(ruler, 1.2), 2.0, 20});
        }
        plot.setReference(&series);
    }
    const auto placed = plot.placedPoints();
    ASSERT_FALSE(placed.empty());
    EXPECT_TRUE(placed.front().labelBox.has_value()) << "no room even for the first label";
    const QRectF inside(plot.rect());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i].labelBox) {
            continue;
        }
        const QRectF box = *placed[i].labelBox;
        EXPECT_TRUE(inside.contains(box)) << placed[i].label.toStdString() << " clipped";
        EXPECT_FALSE(box.intersects(plot.sentenceBox())) << placed[i].label.toStdString();
        EXPECT_FALSE(box.intersects(plot.legendBox())) << placed[i].label.toStdString();
        for (std::size_t k = 0; k < placed.size(); ++k) {
            const QRectF dot(placed[k].at - QPointF(4, 4), QSizeF(8, 8));
            EXPECT_FALSE(box.intersects(dot)) << placed[i].label.toStdString() << " covers a dot";
            if (k != i && placed[k].labelBox) {
                EXPECT_FALSE(box.intersects(*placed[k].labelBox))
                    << placed[i].label.toStdString() << " and " << placed[k].label.toStdString();
            }
        }
    }
    if (!plot.sentenceBox().isEmpty()) {
        for (const auto& point : placed) {
            EXPECT_FALSE(
                plot.sentenceBox().intersects(QRectF(point.at - QPointF(4, 4), QSizeF(8, 8))));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotLabels,
    ::testing::Values(LabelCase{"one_pass_of_200", {pass(200, 3)}, {360, 240}, false},
                      LabelCase{"one_pass_of_100", {pass(100, 5)}, {560, 340}, false},
                      LabelCase{"one_ruler_ten_passes",
                                {pass(10, 1), pass(10, 2), pass(10, 3), pass(10, 4), pass(10, 5),
                                 pass(10, 6), pass(10, 7), pass(10, 8), pass(10, 9), pass(10, 10)},
                                {360, 240},
                                false},
                      LabelCase{"a_falling_line",
                                {pass(200, 3), pass(100, 7), pass(50, 15), pass(25, 33),
                                 pass(12, 70), pass(6, 150)},
                                {360, 240},
                                false},
                      LabelCase{"many_close_rulers",
                                [] {
                                    std::vector<PassRecord> passes;
                                    for (int r = 20; r < 50; ++r) {
                                        passes.push_back(pass(r, 3000 / r));
                                    }
                                    return passes;
                                }(),
                                {360, 240},
                                false},
                      LabelCase{"beside_a_reference",
                                {pass(90, 5), pass(30, 17), pass(10, 60)},
                                {560, 340},
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ravnalo::testing
