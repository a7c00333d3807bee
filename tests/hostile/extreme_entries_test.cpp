// Entries a user may type, from garbage to the ends of the 16-bit range, through the
// window: garbage gets its warning and starts nothing; extreme rulers walk with
// markers far outside the area, whose segments Qt draws clipped to the area, never on
// Picture1's border, with every point logged in order.

#include "core/walk/divider_walk.h"
#include "tests/support/window_test.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>

namespace ravnalo::testing {
namespace {

constexpr QRgb kRed = 0xFFFF0000;
const char* const kZeroRulerProblem =
    "Duljina linije u sljedećoj iteraciji bila bi 0 piksela. Zadajte dulju liniju ili manji S.";

enum class Refusal { None, Ruler, Ratio };

struct Entries {
    const char* name;
    const char* ruler;
    const char* ratio;
    Refusal refused;             // which entry the n-th pass refuses, if any
    const char* nextRefusedWith; // the warning of the further pass, or none
};

void PrintTo(const Entries& entries, std::ostream* out) {
    *out << entries.name;
}

const Entries kEntries[] = {
    {"largest_ruler", "32767", "3", Refusal::None, nullptr},
    {"smallest_ruler", "-32768", "3", Refusal::None, nullptr},
    {"largest_ruler_smallest_ratio", "32767", "-32768", Refusal::None, nullptr},
    {"minus_sign_of_croatian_locale",
     "\xE2\x88\x92"
     "50",
     "2", Refusal::None, nullptr},
    {"blanks_around", "  40 ", " 2 ", Refusal::None, nullptr},
    {"next_ruler_rounds_to_zero", "1", "32767", Refusal::None, kZeroRulerProblem},
    {"ruler_zero", "0", "3", Refusal::Ruler, nullptr},
    {"ruler_over_range", "32768", "3", Refusal::Ruler, nullptr},
    {"ruler_under_range", "-32769", "3", Refusal::Ruler, nullptr},
    {"ruler_letters", "sto", "3", Refusal::Ruler, nullptr},
    {"ruler_exponent", "1e3", "3", Refusal::Ruler, nullptr},
    {"ruler_empty", "", "3", Refusal::Ruler, nullptr},
    {"ratio_zero", "100", "0", Refusal::Ratio, nullptr},
    {"ratio_empty", "100", "", Refusal::Ratio, nullptr},
    {"ratio_huge", "100", "99999999999999999999", Refusal::Ratio, nullptr},
};

class ExtremeEntries : public WindowTest, public ::testing::WithParamInterface<Entries> {
protected:
    // Picture1's one-pixel border as it looks on screen.
    QList<QRgb> border() const {
        // Seen without the focus, which colours the border itself.
        picture()->clearFocus();
        const QImage grabbed = picture()->grab().toImage();
        QList<QRgb> ring;
        for (int x = 0; x < grabbed.width(); ++x) {
            ring << grabbed.pixel(x, 0) << grabbed.pixel(x, grabbed.height() - 1);
        }
        for (int y = 0; y < grabbed.height(); ++y) {
            ring << grabbed.pixel(0, y) << grabbed.pixel(grabbed.width() - 1, y);
        }
        return ring;
    }

    // Every list line a point line numbered from 1 and holding its point.
    void expectLogMatchesPoints() const {
        const QStringList lines = listLines();
        const MeasureState& state = form_->state();
        ASSERT_EQ(lines.size(), state.pointCount);
        for (int k = 0; k < state.pointCount; ++k) {
            EXPECT_EQ(lines[k], QString("Tocka %1: (%2, %3)")
                                    .arg(k + 1)
                                    .arg(state.points[k].x)
                                    .arg(state.points[k].y));
        }
    }

    // As a user pastes it: any text, the minus sign U+2212 included.
    void pasteInto(const char* entryName, const char* text) {
        auto* entry = control<QLineEdit>(entryName);
        clickControl(entryName);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
        if (*text == '\0') {
            QTest::keyClick(entry, Qt::Key_Delete);
        } else {
            QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        }
        ASSERT_EQ(entry->text(), QString::fromUtf8(text));
    }

    // A first point in the middle, then one step towards each of eight directions.
    void walkAround() {
        clickAt(319, 239);
        const QPoint directions[] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                     {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
        for (const QPoint d : directions) {
            moveTo(319 + d.x() * 100, 239 + d.y() * 100);
            clickAt(319 + d.x() * 100, 239 + d.y() * 100);
        }
    }
};

TEST_P(ExtremeEntries, AreRefusedOrWalkedWithinTheArea) {
    const Entries& entries = GetParam();
    pasteInto("Text2", entries.ruler);
    pasteInto("Text3", entries.ratio);
    const QList<QRgb> ringBefore = border();
    QElapsedTimer clock;
    clock.start();

    if (entries.refused != Refusal::None) {
        WarningCatcher warning;
        clickControl("Command2");
        ASSERT_TRUE(warning.seen());
        const char* typed = entries.refused == Refusal::Ruler ? entries.ruler : entries.ratio;
        const EntryReading reading = readEntry(typed, ",");
        const std::string expected = entries.refused == Refusal::Ruler
                                         ? rulerProblem(reading, typed)
                                         : ratioProblem(reading, typed);
        EXPECT_EQ(warning.text(), QString::fromStdString(expected));
        EXPECT_EQ(form_->state().passMode, PassMode::Idle);
        clickAt(319, 239);
        EXPECT_TRUE(listLines().isEmpty()) << "a click with no pass running logged a point";
        return;
    }

    clickControl("Command2");
    ASSERT_EQ(form_->state().passMode, PassMode::NthPass);
    walkAround();
    EXPECT_EQ(form_->state().pointCount, 9);
    expectLogMatchesPoints();
    if (std::abs(form_->state().rulerLength()) >= 400) {
        // The first step right ran off the area (left, for a negative ruler): its
        // segment reaches the edge.
        const int edge = form_->state().rulerLength() > 0 ? 637 : 0;
        EXPECT_EQ(shownAt(edge, 239), kRed) << "the first segment does not reach the edge";
    }

    if (entries.nextRefusedWith != nullptr) {
        WarningCatcher warning;
        clickControl("Command4");
        ASSERT_TRUE(warning.seen());
        EXPECT_EQ(warning.text(), QString::fromUtf8(entries.nextRefusedWith));
        EXPECT_EQ(form_->state().passMode, PassMode::NthPass);
        EXPECT_EQ(form_->state().pointCount, 9);
    } else {
        clickControl("Command4");
        ASSERT_EQ(form_->state().passMode, PassMode::NextPass);
        walkAround();
        expectLogMatchesPoints();
    }
    EXPECT_EQ(border(), ringBefore) << "painted on Picture1's border";

    clickControl("Command3");
    const QStringList result = listLines();
    ASSERT_EQ(result.size(), 3);
    EXPECT_TRUE(QRegularExpression("^d = (ERROR|1([.,][0-9]+)?)$").match(result[2]).hasMatch())
        << result[2].toStdString();
    std::printf("    %s: %s in %lld ms\n", entries.name, qPrintable(result[2]),
                static_cast<long long>(clock.elapsed()));
}

INSTANTIATE_TEST_SUITE_P(Table, ExtremeEntries, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ravnalo::testing
