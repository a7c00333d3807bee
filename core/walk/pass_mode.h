#pragma once
// Which pass runs.

#include <cstdint>

namespace ravnalo {

enum class PassMode : std::int16_t { Idle = 0, NthPass = 1, NextPass = 2 };

// True while an n-th or a further pass runs; any other mode value is idle.
inline bool isPassRunning(PassMode mode) {
    return mode == PassMode::NthPass || mode == PassMode::NextPass;
}

} // namespace ravnalo
