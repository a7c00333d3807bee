// The core's translation hook: the Croatian text without a translator, the translator's
// where it has one, Croatian's three plural forms, values put in the translation's order,
// and the cached texts of the hot paths read afresh only when the language changes.

#include "core/language/translation.h"

#include <gtest/gtest.h>

#include <string>

namespace ravnalo {
namespace {

int asked = 0;

// An English of a few texts, counting how often it is asked.
std::string english(const char* context, const char* croatian, int n) {
    ++asked;
    const std::string text = croatian;
    if (std::string(context) != "test") {
        return {};
    }
    if (text == "Točka") {
        return "Point";
    }
    if (text == "%1 od %2") {
        return "%2: %1";
    }
    if (text == "%n točaka") {
        return n == 1 ? "%n point" : "%n points";
    }
    return {}; // not translated
}

class Translation : public ::testing::Test {
protected:
    void SetUp() override { asked = 0; }
    void TearDown() override { setTranslator(nullptr); }
};

TEST_F(Translation, CroatianWithoutATranslatorAndWhereItHasNone) {
    EXPECT_EQ(translated("test", "Točka"), "Točka");
    setTranslator(&english);
    EXPECT_EQ(translated("test", "Točka"), "Point");
    EXPECT_EQ(translated(marked("test", "Točka")), "Point");
    EXPECT_EQ(translated("test", "Kraj"), "Kraj") << "an empty answer is no translation";
    EXPECT_EQ(translated("drugi", "Točka"), "Točka");
    setTranslator(nullptr);
    EXPECT_EQ(translated("test", "Točka"), "Točka");
}

TEST_F(Translation, ValuesGoWhereTheTranslationPutsThem) {
    EXPECT_EQ(filled("%1 od %2", {"3", "5"}), "3 od 5");
    setTranslator(&english);
    EXPECT_EQ(filled(translated("test", "%1 od %2"), {"3", "5"}), "5: 3");
    // A value is not read again, and a number with no value stays as it is.
    EXPECT_EQ(filled("%1 i %2", {"%2", "x"}), "%2 i x");
    EXPECT_EQ(filled("%1 i %3 %", {"a"}), "a i %3 %");
}

TEST_F(Translation, CountsTakeTheirLanguagesForm) {
    const MarkedCount points = markedCount("test", "%n točaka");
    const struct {
        long long n;
        const char* croatian;
    } cases[] = {{0, "0 točaka"},     {1, "1 točka"},      {2, "2 točke"},      {4, "4 točke"},
                 {5, "5 točaka"},     {11, "11 točaka"},   {12, "12 točaka"},   {14, "14 točaka"},
                 {21, "21 točka"},    {22, "22 točke"},    {25, "25 točaka"},   {101, "101 točka"},
                 {111, "111 točaka"}, {112, "112 točaka"}, {1004, "1004 točke"}};
    for (const auto& c : cases) {
        EXPECT_EQ(counted(points, c.n, "%n točka", "%n točke"), c.croatian) << c.n;
    }
    setTranslator(&english);
    EXPECT_EQ(counted(points, 1, "%n točka", "%n točke"), "1 point");
    EXPECT_EQ(counted(points, 21, "%n točka", "%n točke"), "21 points");
}

TEST_F(Translation, ACachedTextIsReadOncePerLanguage) {
    const CachedText point(marked("test", "Točka"));
    EXPECT_EQ(point.text(), "Točka");
    setTranslator(&english);
    EXPECT_EQ(point.text(), "Point");
    EXPECT_EQ(point.text(), "Point");
    EXPECT_EQ(asked, 1) << "the hot paths ask the translator once, not on every capture";
    setTranslator(nullptr);
    EXPECT_EQ(point.text(), "Točka");
    setTranslator(&english);
    EXPECT_EQ(point.text(), "Point");
    EXPECT_EQ(asked, 2);
}

} // namespace
} // namespace ravnalo
