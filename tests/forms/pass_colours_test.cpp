// The colours the program gives the passes, seen as a reader with a colour-vision
// deficiency sees them (Machado, Oliveira and Fernandes' simulation of a missing red, green
// or blue cone), and against what they are drawn on; so too the ramp of D along the trace.
#include "forms/colour_contrast.h"
#include "forms/results/plot/plot_series.h"
#include "forms/results/walk_picture.h"
#include "forms/trace_overlay.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ravnalo {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Deficiency {
    const char* name;
    Matrix matrix; // on linear RGB, severity 1
};

const Deficiency kDeficiencies[] = {
    {"none", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIE L*a*b* of the colour as seen with the deficiency.
std::array<double, 3> seenLab(QColor colour, const Matrix& m) {
    const std::array<double, 3> rgb{linear(colour.redF()), linear(colour.greenF()),
                                    linear(colour.blueF())};
    std::array<double, 3> s{};
    for (int i = 0; i < 3; ++i) {
        s[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    }
    const double x = (0.4124 * s[0] + 0.3576 * s[1] + 0.1805 * s[2]) / 0.95047;
    const double y = 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
    const double z = (0.0193 * s[0] + 0.1192 * s[1] + 0.9505 * s[2]) / 1.08883;
    const auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double difference(QColor a, QColor b, const Matrix& m) {
    const auto la = seenLab(a, m);
    const auto lb = seenLab(b, m);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// Two colours a reader tells apart at a glance: ΔE*ab of 15 and more (2.3 is the least
// difference seen side by side; the old palette's red and brown were 3.7 apart without red
// cones).
constexpr double kDistinct = 15.0;

void expectDistinct(const std::vector<QColor>& colours, const char* what) {
    for (const Deficiency& d : kDeficiencies) {
        for (std::size_t i = 0; i < colours.size(); ++i) {
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                EXPECT_GE(difference(colours[i], colours[j], d.matrix), kDistinct)
                    << what << " " << i << " and " << j << " with " << d.name << ": "
                    << colours[i].name().toStdString() << " " << colours[j].name().toStdString();
            }
        }
    }
}

TEST(PassColours, PassesAreToldApartWithEachDeficiencyAndOutlinedAtThreeToOne) {
    std::vector<QColor> passes;
    for (int k = 0; k < 8; ++k) {
        passes.push_back(passColour(k));
        EXPECT_GE(contrastRatio(passColour(k), passOutline(k)), 3.0) << "pass " << k;
        EXPECT_TRUE(passOutline(k) == QColor(Qt::white) || passOutline(k) == QColor(Qt::black));
    }
    expectDistinct(passes, "passes");
    EXPECT_EQ(passColour(8), passColour(0)) << "after the last, they repeat";
}

TEST(PassColours, PlotSeriesAreToldApartAndStandOffTheWhitePlot) {
    expectDistinct({plot::kHandColour, plot::kLineColour, plot::kReferenceColour}, "plot");
    for (const QColor& c : {plot::kHandColour, plot::kLineColour, plot::kReferenceColour}) {
        EXPECT_GE(contrastRatio(c, Qt::white), 3.0) << c.name().toStdString();
    }
}

TEST(LocalDimensionColours, KeepTheirOrderInLightnessWithEachDeficiency) {
    // The window names the anchors: the ramp must reach each of them where it says.
    const struct {
        double dimension;
        QColor colour;
    } anchors[] = {
        {0.8, kSmoothestColour},
        {kSmoothestColoured, kSmoothestColour},
        {(kSmoothestColoured + kRoughestColoured) / 2, kMiddleColour},
        {kRoughestColoured, kRoughestColour},
        {2.0, kRoughestColour},
    };
    for (const auto& anchor : anchors) {
        EXPECT_EQ(localDimensionColour(anchor.dimension).rgb(), anchor.colour.rgb())
            << anchor.dimension;
    }
    expectDistinct({kSmoothestColour, kMiddleColour, kRoughestColour}, "local D");
    // Each step of the ramp darker than the one before, however the reader sees hue: the
    // order holds even in grey.
    for (const Deficiency& d : kDeficiencies) {
        double lighter = 101.0;
        for (int k = 0; k <= 30; ++k) {
            const double dimension = kSmoothestColoured + 0.02 * k;
            const double lightness = seenLab(localDimensionColour(dimension), d.matrix)[0];
            EXPECT_LT(lightness, lighter) << dimension << " with " << d.name;
            lighter = lightness;
        }
    }
}

TEST(PassColours, SavedWalkShowsOnBlackAndOnWhiteWithinItsOutline) {
    for (const QColor background : {QColor(Qt::black), QColor(Qt::white)}) {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(background);
        PassRecord pass{20, {{60, 50}, {180, 50}}, 1.0};
        QImage figure = picture;
        QPainter painter(&figure);
        drawWalks(painter, {pass}, QTransform(), 1, 3);
        painter.end();
        EXPECT_EQ(figure.pixelColor(120, 50), passColour(0));
        // Above and below the walk its outline, whatever the picture.
        EXPECT_EQ(figure.pixelColor(120, 49), passOutline(0));
        EXPECT_EQ(figure.pixelColor(120, 51), passOutline(0));
        EXPECT_EQ(figure.pixelColor(120, 53), background);
    }
}

TEST(ContrastRatio, IsThatOfTheGuidelines) {
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::red, Qt::red), 1.0);
}

} // namespace
} // namespace ravnalo
