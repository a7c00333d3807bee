#pragma once
// An entry typed in one language's numbers shown in another's: "2,5 km" typed in Croatian
// is "2.5 km" in English. Only the decimal separator changes.

#include <string>
#include <string_view>

namespace ravnalo {

// The typed text with its decimal separator `from` turned into `to`, when the text is one
// number as an entry holds it (blanks around it, an optional sign, digits, the separator
// and digits, an optional unit "km" or "m") with the separator once and `to` nowhere;
// anything else, which could not be turned without guessing, as it was typed, and so too
// when either separator is unknown (empty) or longer than a character.
std::string withDecimalSeparator(std::string_view typed, std::string_view from,
                                 std::string_view to);

} // namespace ravnalo
