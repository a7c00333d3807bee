/*
 * Builds one quoted field character by character: =A"1 comes out as "'=A""1", and empty text as
 * just the two quotes.
 */
#include "core/record/spreadsheet_text.h"

namespace ravnalo {

std::string textField(std::string_view text) {
    std::string field = "\"";
    if (!text.empty() &&
        std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        field += '\'';
    }
    for (const char c : text) {
        if (c == '"') {
            field += '"';
        }
        field += c;
    }
    field += '"';
    return field;
}

} // namespace ravnalo
