/*
 * Matches a language name against the known ones after lowering its capitals.
 */
#include "core/language/language.h"

#include <algorithm>
#include <string>

namespace ravnalo {

std::optional<Language> languageNamed(std::string_view name) {
    std::string lowered(name);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) {
        // Lowers A to Z alone, whatever the locale, so other bytes stay unchanged.
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    if (lowered == "hr") {
        return Language::Croatian;
    }
    if (lowered == "en") {
        return Language::English;
    }
    return std::nullopt;
}

} // namespace ravnalo
