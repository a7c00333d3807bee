// Rounding, saturation, reading entries and writing numbers.

#include "core/walk/Module1.h"
#include "core/walk/distance_readout.h"
#include "core/walk/walk_history.h"
#include "tests/support/core_test.h"
#include "tests/support/state_expectations.h"
#include "tests/support/state_match.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace ravnalo {
namespace {

// Pins down how numbers enter and leave the program: rounding to 16 and 32 bits, parsing typed
// entries, naming why an entry is refused, and writing integers and decimals. Nearly all of it is
// table-driven: a row struct holds input and expected output, PrintTo names the row in a failure
// message, and one parameterised test runs over the table. The last test is different: it walks a
// session into a rich state, resets it and compares the result with a copy taken before.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Infinity has a sign and saturates to the matching end of the range, while NaN has none and is
// expected to become 0.
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ShortCase {
    double value;
    std::int16_t expected;
};

void PrintTo(const ShortCase& c, std::ostream* out) {
    *out << c.value;
}

class ToShortTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ToShortTest, RoundsHalvesToEvenAndSaturates) {
    EXPECT_EQ(toShort(GetParam().value), GetParam().expected) << "of " << GetParam().value;
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4. At the top, 32767.5 would round to
// 32768 and is held at 32767; at the bottom, -32768.5 rounds to -32768, which still fits.
INSTANTIATE_TEST_SUITE_P(
    Table, ToShortTest,
    ::testing::Values(ShortCase{2.5, 2}, ShortCase{3.5, 4}, ShortCase{-2.5, -2}, ShortCase{0.5, 0},
                      ShortCase{1.5, 2}, ShortCase{-0.5, 0}, ShortCase{-1.5, -2},
                      ShortCase{2.4999, 2}, ShortCase{2.5001, 3}, ShortCase{-7.0, -7},
                      ShortCase{32767.0, 32767}, ShortCase{32767.5, 32767},
                      ShortCase{40000.0, 32767}, ShortCase{-32768.0, -32768},
                      ShortCase{-32768.5, -32768}, ShortCase{-40000.0, -32768},
                      ShortCase{1e300, 32767}, ShortCase{-1e300, -32768}, ShortCase{kInf, 32767},
                      ShortCase{-kInf, -32768}, ShortCase{kNaN, 0}));

struct LongCase {
    double value;
    std::int32_t expected;
};

void PrintTo(const LongCase& c, std::ostream* out) {
    *out << c.value;
}

class ToLongTest : public ::testing::TestWithParam<LongCase> {};

TEST_P(ToLongTest, RoundsHalvesToEvenAndSaturates) {
    EXPECT_EQ(toLong(GetParam().value), GetParam().expected) << "of " << GetParam().value;
}

constexpr std::int32_t kLongMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLongMin = std::numeric_limits<std::int32_t>::min();

// The same rules at 32 bits. 40000 must come through unchanged here, though toShort cuts it to
// 32767. A double holds 2147483647.5 exactly, so that row is a real tie that rounds up past the
// range and is held at the maximum.
INSTANTIATE_TEST_SUITE_P(
    Table, ToLongTest,
    ::testing::Values(LongCase{-0.5, 0}, LongCase{2.5, 2}, LongCase{3.5, 4}, LongCase{-2.5, -2},
                      LongCase{46339.53, 46340}, LongCase{40000.0, 40000},
                      LongCase{2147483647.0, kLongMax}, LongCase{2147483647.5, kLongMax},
                      LongCase{3e9, kLongMax}, LongCase{-2147483648.5, kLongMin},
                      LongCase{-3e9, kLongMin}, LongCase{kInf, kLongMax}, LongCase{-kInf, kLongMin},
                      LongCase{kNaN, 0}));

struct ParseCase {
    const char* text;
    const char* separator;
    // Empty means the text is refused, which keeps a refusal apart from a valid entry of 0.
    std::optional<std::int16_t> expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << "[" << c.text << "] sep " << c.separator;
}

class ParseShortTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseShortTest, ReadsAnEntry) {
    const ParseCase& row = GetParam();
    EXPECT_EQ(parseShort(row.text, row.separator), row.expected)
        << "text \"" << row.text << "\" with separator \"" << row.separator << "\"";
}

constexpr std::optional<std::int16_t> kNone;

// Unlike toShort, parsing refuses what lies outside the range instead of saturating: "32767.5"
// rounds to 32768 and gives no value. A comma is a decimal mark even where the separator is a
// point, so "1,000" reads as 1, not as a thousand. The literals with hex escapes are split before
// the 6, because the escape would otherwise take that digit in as well.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseShortTest,
    ::testing::Values(
        // the entries' start texts
        ParseCase{"100", ",", 100}, ParseCase{"3", ",", 3},
        // blanks around, signs, leading zeros
        ParseCase{"  42  ", ".", 42}, ParseCase{"+5", ".", 5}, ParseCase{"-7", ".", -7},
        ParseCase{" -7 ", ",", -7}, ParseCase{"0", ".", 0}, ParseCase{"-0", ".", 0},
        ParseCase{"007", ".", 7}, ParseCase{"000000000000000000000100", ".", 100},
        // "," and "." in any locale, and the locale's own; rounded as toShort rounds
        ParseCase{"2,5", ",", 2}, ParseCase{"3,5", ",", 4}, ParseCase{"-2,5", ",", -2},
        ParseCase{"2.5", ".", 2}, ParseCase{"2,6", ",", 3}, ParseCase{"0,4", ",", 0},
        ParseCase{"1,99999999999999999999", ",", 2}, ParseCase{"2.5", ",", 2},
        ParseCase{"3,5", ".", 4}, ParseCase{"1,000", ".", 1},
        ParseCase{"2\xD9\xAB"
                  "6",
                  "\xD9\xAB", 3},
        ParseCase{"2\xD9\xAB"
                  "6",
                  ",", kNone},
        ParseCase{"1.5,5", ".", kNone}, ParseCase{"5.", ",", kNone}, ParseCase{".5", ",", kNone},
        // the 16-bit range
        ParseCase{"32767", ".", 32767}, ParseCase{"-32768", ".", -32768},
        ParseCase{"32768", ".", kNone}, ParseCase{"-32769", ".", kNone},
        ParseCase{"32767.5", ".", kNone}, ParseCase{"99999999999999999999", ".", kNone},
        ParseCase{"-99999999999999999999", ".", kNone},
        // not a number
        ParseCase{"", ".", kNone}, ParseCase{"   ", ".", kNone}, ParseCase{"abc", ".", kNone},
        ParseCase{"12a", ".", kNone}, ParseCase{"a12", ".", kNone}, ParseCase{"1 2", ".", kNone},
        ParseCase{"--1", ".", kNone}, ParseCase{"+-1", ".", kNone}, ParseCase{"-", ".", kNone},
        ParseCase{"+", ".", kNone}, ParseCase{"- 5", ".", kNone}, ParseCase{",", ",", kNone},
        ParseCase{"1e3", ".", kNone}, ParseCase{"0x10", ".", kNone}, ParseCase{"1,2,3", ",", kNone},
        ParseCase{"nan", ".", kNone}, ParseCase{"inf", ".", kNone}));

struct FaultCase {
    const char* text;
    EntryFault fault;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << "[" << c.text << "]";
}

class EntryFaultTest : public ::testing::TestWithParam<FaultCase> {};

// The warning tells the student what went wrong, so the kind of fault must be right.
TEST_P(EntryFaultTest, NamesWhyTheTextIsNoNumber) {
    // The separator is fixed to a comma, since the table varies only the kind of fault.
    EXPECT_EQ(readEntry(GetParam().text, ",").fault, GetParam().fault);
}

// The range is judged after rounding: "-32768,5" is a tie that goes to the even -32768 and is
// accepted, while "-32768,6" becomes -32769 and is out of range. A long run of digits is still a
// number, so it counts as out of range and not as unreadable.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryFaultTest,
    ::testing::Values(FaultCase{"", EntryFault::Empty}, FaultCase{" \t ", EntryFault::Empty},
                      FaultCase{"abc", EntryFault::NotANumber},
                      FaultCase{"1e3", EntryFault::NotANumber},
                      FaultCase{"-", EntryFault::NotANumber},
                      FaultCase{"32768", EntryFault::OutOfRange},
                      FaultCase{"-32768,6", EntryFault::OutOfRange},
                      FaultCase{"99999999999999999999999", EntryFault::OutOfRange},
                      FaultCase{"0", EntryFault::None}, FaultCase{"-32768,5", EntryFault::None}));

TEST(ParseShortTextTest, EmbeddedNulIsNotANumber) {
    using namespace std::string_literals;
    // The s suffix keeps the characters after the NUL, so the text is four characters long; read
    // as a C string it would end at "12" and pass as a number. The literal is split because \03
    // would be read as a single octal escape.
    EXPECT_EQ(parseShort("12\0"s
                         "3",
                         "."),
              kNone);
}

struct IntegerCase {
    std::int64_t value;
    const char* expected;
};

void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << c.value;
}

class IntegerTextTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTextTest, WritesDigitsWithMinus) {
    EXPECT_EQ(integerText(GetParam().value), GetParam().expected);
}

// The smallest 64-bit value has no positive counterpart, so code that negates first and then
// writes the digits would overflow on the last row.
INSTANTIATE_TEST_SUITE_P(Table, IntegerTextTest,
                         ::testing::Values(IntegerCase{120, "120"}, IntegerCase{-7, "-7"},
                                           IntegerCase{0, "0"}, IntegerCase{32767, "32767"},
                                           IntegerCase{-32768, "-32768"},
                                           IntegerCase{std::numeric_limits<std::int64_t>::min(),
                                                       "-9223372036854775808"}));

struct DecimalCase {
    double value;
    const char* separator;
    const char* expected;
};

void PrintTo(const DecimalCase& c, std::ostream* out) {
    *out << c.value << " sep " << c.separator;
}

class DecimalTextTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTextTest, WritesFifteenSignificantDigits) {
    EXPECT_EQ(decimalText(GetParam().value, GetParam().separator), GetParam().expected);
}

// Rounding happens at the fifteenth digit and trailing zeros go: 1.9999999999999998 becomes "2"
// and 1.25 stays "1.25". The first two rows are the dimension log 4 / log 3 in both separators.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalTextTest,
    ::testing::Values(DecimalCase{std::log(4.0) / std::log(3.0), ".", "1.26185950714291"},
                      DecimalCase{std::log(4.0) / std::log(3.0), ",", "1,26185950714291"},
                      DecimalCase{std::log(4.5) / std::log(3.0), ".", "1.36907024642854"},
                      DecimalCase{std::log(3.0) / std::log(2.0), ",", "1,58496250072116"},
                      DecimalCase{1.0, ",", "1"}, DecimalCase{1.5, ",", "1,5"},
                      DecimalCase{1.25, ".", "1.25"}, DecimalCase{100.0, ".", "100"},
                      DecimalCase{-0.5, ",", "-0,5"},
                      DecimalCase{1.0 / 3.0, ".", "0.333333333333333"},
                      DecimalCase{1.9999999999999998, ".", "2"},
                      // a flat fit's slope: no sign on nothing
                      DecimalCase{-0.0, ",", "0"}, DecimalCase{0.0, ".", "0"}));

// Four significant digits as the results table shows lengths: trailing zeros dropped, the
// whole part of a larger number kept whole, a carry into the next power of ten.
struct SignificantCase {
    double value;
    const char* text;
};

class SignificantTextTest : public ::testing::TestWithParam<SignificantCase> {};

TEST_P(SignificantTextTest, FourDigitsAsTheTableShowsThem) {
    EXPECT_EQ(significantText(GetParam().value, 4, ","), GetParam().text);
}

// Leading zeros do not count as significant, so 0.000123456 gives "0,0001235". The digit limit
// never cuts into the whole part: 123456.7 becomes "123457", not "123500". In 9.99996 the carry
// runs through all the digits and leaves "10".
INSTANTIATE_TEST_SUITE_P(
    Table, SignificantTextTest,
    ::testing::Values(SignificantCase{95.6321839080459, "95,63"}, SignificantCase{180.0, "180"},
                      SignificantCase{0.45, "0,45"}, SignificantCase{0.000123456, "0,0001235"},
                      SignificantCase{1234.56, "1235"}, SignificantCase{123456.7, "123457"},
                      SignificantCase{9.99996, "10"}, SignificantCase{-2.71828, "-2,718"},
                      SignificantCase{0.0, "0"}));

// A state reached by the program's own steps: two passes walked, a distance origin set
// and the tool armed again, a step taken back.
TEST(ResetStateTest, ClearsOnlyThePassTheBackdropAndTheDistance) {
    testing::CoreSession t;
    t.startWalkAt("60", "3", 100, 100);
    t.clickAt(200, 100);
    // Closes the first pass with its two points, the number that countN must still hold after the
    // reset.
    startNextPass(t.state, t.view);
    armDistance(t.state);
    // The armed tool takes this click as the distance origin; the click after it, on the same
    // spot, is the new pass's first point.
    t.clickAt(120, 100);
    t.click();
    t.clickAt(200, 100);
    t.clickAt(200, 200);
    // Takes back the third point of the pass, which leaves steps both to undo and to redo.
    undoStep(t.state, t.view);
    armDistance(t.state);
    t.moveTo(300, 300);
    // A full copy, since resetState changes the state in place and the expected result is worked
    // out from the old values.
    const MeasureState before = t.state;
    // Makes sure there is something to clear. On a state without history or origin, the comparison
    // below could pass even if the reset did nothing.
    ASSERT_TRUE(canRedo(before) && canUndo(before) && before.originSet == 1);

    resetState(t.state);
    EXPECT_TRUE(testing::sameState(t.state, testing::afterReset(before)));
    // and what it keeps, as the window's load finds it
    EXPECT_EQ(t.state.markerX, before.markerX);
    EXPECT_EQ(t.state.ratioS, 3);
    EXPECT_EQ(t.state.countN, 2);
    // no pass runs, no origin follows the pointer, nothing is painted back
    const testing::ViewRecord shown = t.view.shown();
    // With a pass still running this click would capture a point and add a line to the list. The
    // record was copied after the reset, so any difference comes from the click alone.
    t.clickAt(50, 50);
    EXPECT_EQ(t.view.shown().picture, shown.picture);
    EXPECT_EQ(t.view.shown().lines, shown.lines);
    EXPECT_EQ(t.view.shown().distanceText, shown.distanceText);
}

} // namespace
} // namespace ravnalo
