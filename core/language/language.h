#pragma once
// The languages the program speaks, by the names the command line takes.

#include <optional>
#include <string_view>

namespace ravnalo {

enum class Language { Croatian, English };

// "hr" or "en" (any case); none for another name.
std::optional<Language> languageNamed(std::string_view name);

} // namespace ravnalo
