/*
 * Builds the quoted string in one pass over the bytes.
 */
#include "core/numbers/json_text.h"

#include <cstdio>

namespace ravnalo {

std::string jsonQuoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Unsigned first: where char is signed, UTF-8 bytes from 0x80 up are negative and would
        // count as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace ravnalo
