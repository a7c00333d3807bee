#pragma once
// The picture benchmarks' common start: PICTURE_DIR RUNS on the command line, and a peak
// resident memory this process can reset, without which no figure would mean anything.

#include "bench/process_memory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ravnalo::bench {

struct PictureBenchStart {
    const char* dir = nullptr;
    int runs = 1;
    int exitCode = 0; // not 0: the benchmark cannot run, the reason already on stderr
};

inline PictureBenchStart startPictureBench(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE_DIR RUNS\n", argv[0]);
        return {nullptr, 1, 2};
    }
    if (!resetPeakMemory()) {
        std::fprintf(stderr, "%s: cannot reset the peak memory of this process\n", argv[0]);
        return {nullptr, 1, 1};
    }
    return {argv[1], std::max(1, std::atoi(argv[2])), 0};
}

} // namespace ravnalo::bench
