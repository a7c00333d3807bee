#pragma once
// Text as a JSON string: the one quoting the GeoJSON and the command line's JSON share.

#include <string>
#include <string_view>

namespace ravnalo {

// `text` in double quotes, with '"' and '\' escaped and control characters as \u00XX;
// every other byte as it is (the text is UTF-8 already).
std::string jsonQuoted(std::string_view text);

} // namespace ravnalo
