#pragma once
// A case's description as GoogleTest accepts it in a parameterised test's name.

#include <cctype>
#include <string>

namespace ravnalo::testing {

inline std::string asTestName(std::string description) {
    for (char& c : description) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return description;
}

} // namespace ravnalo::testing
