#pragma once
// Resident memory of this process, read from /proc/self/status, and the
// reset of its peak so that one step's peak can be read on its own.

#include <cstdint>
#include <fstream>
#include <string>

namespace ravnalo::bench {

struct ResidentMemory {
    std::int64_t currentKb = -1; // VmRSS
    std::int64_t peakKb = -1;    // VmHWM
};

inline ResidentMemory residentMemory() {
    ResidentMemory memory;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> memory.currentKb;
        } else if (key == "VmHWM:") {
            status >> memory.peakKb;
        }
        status.ignore(1 << 12, '\n');
    }
    return memory;
}

// Sets the peak back to the current resident size (Linux 4.0 and later).
inline bool resetPeakMemory() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return static_cast<bool>(clearRefs);
}

} // namespace ravnalo::bench
