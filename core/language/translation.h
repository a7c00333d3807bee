#pragma once
// The language the program speaks. Every text the user reads is written in the code in
// Croatian, the program's own language, and goes through translated(), which hands it to
// the translator the window installs (Qt's catalogues) or, with none, gives it back as it
// is. The core stays free of Qt: the translator is a plain function.
//
// The catalogue's tools find the texts by these names: translated(context, text) is read
// as Qt's translate(), and marked(context, text) as QT_TRANSLATE_NOOP, for texts kept in
// tables and translated where they are shown.

#include <atomic>
#include <string>
#include <string_view>

namespace ravnalo {

// The text in the program's language, from the context (the group of texts it belongs to)
// and the Croatian text; an empty answer means "not translated" and gives the Croatian.
using Translator = std::string (*)(const char* context, const char* croatian);

// Installs the translator (nullptr: Croatian) and makes every cached text read afresh.
void setTranslator(Translator translator);

// Counts the translators installed, so that a cache can tell when its texts went stale.
unsigned languageGeneration();

std::string translated(const char* context, const char* croatian);

// A text kept in a table and translated where it is shown.
struct MarkedText {
    const char* context;
    const char* croatian;
};
constexpr MarkedText marked(const char* context, const char* croatian) {
    return MarkedText{context, croatian};
}
std::string translated(MarkedText text);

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
