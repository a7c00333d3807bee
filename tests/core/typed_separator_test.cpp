// An entry typed in one language's numbers, shown in another's: only a lone decimal
// separator of a number changes, and anything that could not be turned without guessing
// stays as typed.
#include "core/numbers/typed_separator.h"

#include <gtest/gtest.h>

namespace ravnalo {
namespace {

struct Turned {
    const char* typed;
    const char* from;
    const char* to;
    const char* shown;
};

TEST(TypedSeparator, OnlyALoneDecimalSeparatorOfANumberIsTurned) {
    const Turned cases[] = {
        {"2,5 km", ",", ".", "2.5 km"},
        {"2.5 km", ".", ",", "2,5 km"},
        {" -12,75 ", ",", ".", " -12.75 "},
        {"\xE2\x88\x92"
         "3,5",
         ",", ".",
         "\xE2\x88\x92"
         "3.5"},
        {"0,5m", ",", ".", "0.5m"},
        {"800,25 M", ",", ".", "800.25 M"},
        {"199", ",", ".", "199"},             // nothing to turn
        {"2,5 km", ",", ",", "2,5 km"},       // the same language
        {"2.5 km", ",", ".", "2.5 km"},       // already the other's: read the same
        {"1,000.5", ",", ".", "1,000.5"},     // both separators: a guess
        {"1,000,5", ",", ".", "1,000,5"},     // twice
        {",5", ",", ".", ",5"},               // no whole part
        {"5,", ",", ".", "5,"},               // no fraction
        {"2,5 milja", ",", ".", "2,5 milja"}, // text the entries do not read
        {"oko 2,5", ",", ".", "oko 2,5"},
        {"2,5 km", "", ".", "2,5 km"},   // the file did not say how it was typed
        {"2,5 km", ";", ".", "2,5 km"},  // no separator a language types
        {"2,5 km", ",", ", ", "2,5 km"}, // nor one longer than a character
        {"", ",", ".", ""},
    };
    for (const Turned& c : cases) {
        EXPECT_EQ(withDecimalSeparator(c.typed, c.from, c.to), c.shown)
            << '"' << c.typed << "\" from " << c.from << " to " << c.to;
    }
}

} // namespace
} // namespace ravnalo
