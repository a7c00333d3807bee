#pragma once
// Text that reaches a spreadsheet (the CSV, the clipboard) as text: a name the user chose
// must never be taken for a formula or split into several cells.

#include <string>
#include <string_view>

namespace ravnalo {

// The text as one quoted field, quotes inside doubled, as CSV quotes: a field that would
// begin with =, +, -, @, a tab or a carriage return gets a leading apostrophe first, which
// spreadsheets read as "this is text" and do not show.
std::string textField(std::string_view text);

} // namespace ravnalo
