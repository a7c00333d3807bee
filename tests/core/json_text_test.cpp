#include "core/numbers/json_text.h"

#include <gtest/gtest.h>

namespace ravnalo {
namespace {

// A name from a file or a user goes into JSON: quotes, backslashes and control characters
// escaped, UTF-8 letters kept.
TEST(JsonQuoted, EscapesWhatJsonMustAndKeepsTheRest) {
    EXPECT_EQ(jsonQuoted(""), "\"\"");
    EXPECT_EQ(jsonQuoted("Krk \"otok\" \\ č"), "\"Krk \\\"otok\\\" \\\\ č\"");
    EXPECT_EQ(jsonQuoted(std::string_view("a\nb\x1f\0", 5)), "\"a\\u000ab\\u001f\\u0000\"");
    EXPECT_EQ(jsonQuoted("\x7f"), "\"\x7f\"");
}

} // namespace
} // namespace ravnalo
