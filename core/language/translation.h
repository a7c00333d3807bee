#pragma once
// The language the program speaks. Every text the user reads is written in the code in
// Croatian, the program's own language, and goes through translated(), which hands it to
// the translator the window installs (Qt's catalogues) or, with none, gives it back as it
// is. The core stays free of Qt: the translator is a plain function.
//
// The catalogue's tools find the texts by these names: translated(context, text) is read
// as Qt's translate(), marked(context, text) as QT_TRANSLATE_NOOP, for texts kept in
// tables and translated where they are shown, and markedCount(context, text) as
// QT_TRANSLATE_N_NOOP, for a count with its noun.

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ravnalo {

// The text in the program's language, from the context (the group of texts it belongs to)
// and the Croatian text, in the form for the count n (-1: no count); an empty answer means
// "not translated" and gives the Croatian.
using Translator = std::string (*)(const char* context, const char* croatian, int n);

// Installs the translator (nullptr: Croatian) and makes every cached text read afresh.
void setTranslator(Translator translator);

// Counts the translators installed, so that a cache can tell when its texts went stale.
unsigned languageGeneration();

std::string translated(const char* context, const char* croatian);

// The text with %1 to %9 replaced by the values, in one pass (a value that holds "%2"
// stays as it is): a translation may put them in another order.
std::string filled(std::string_view text, std::initializer_list<std::string_view> values);

// A text kept in a table and translated where it is shown.
struct MarkedText {
    const char* context;
    const char* croatian;
};
constexpr MarkedText marked(const char* context, const char* croatian) {
    return MarkedText{context, croatian};
}
std::string translated(MarkedText text);

// A count and its noun, "%n" standing for the count. Croatian has three forms: for one
// (1, 21, 101 stupanj), for a few (2 to 4, 22 to 24 stupnja) and for many (5 to 20, 25
// stupnjeva), the last the catalogue's source text; a translation has its own forms.
struct MarkedCount {
    const char* context;
    const char* many;
};
constexpr MarkedCount markedCount(const char* context, const char* many) {
    return MarkedCount{context, many};
}
std::string counted(MarkedCount text, std::int64_t n, const char* one, const char* few);

// A text read on every pointer move or capture: translated once per language and kept.
// For the window's thread (one cache each).
class CachedText {
public:
    explicit constexpr CachedText(MarkedText text) : source_(text) {}

    std::string_view text() const {
        if (generation_ != languageGeneration()) {
            refresh();
        }
        return text_;
    }

private:
    void refresh() const;

    MarkedText source_;
    mutable std::string text_;
    mutable unsigned generation_ = 0;
};

} // namespace ravnalo
