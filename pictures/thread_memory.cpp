#include "pictures/thread_memory.h"

#include <malloc.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace ravnalo::pictures {

void giveBackFreedMemory() {
    ::malloc_trim(0);
}

void shareReadersArena() {
    static const bool capped = ::mallopt(M_ARENA_MAX, 2) != 0;
    (void)capped;
}

#if defined(__x86_64__) || defined(__i386__)
namespace {

// vzeroupper is an AVX instruction: the program runs on processors without AVX too.
__attribute__((target("avx"))) void zeroUpper() {
    _mm256_zeroupper();
}

const bool kHasAvx = __builtin_cpu_supports("avx");

} // namespace

void clearUpperVectorHalves() {
    if (kHasAvx) {
        zeroUpper();
    }
}
#else
void clearUpperVectorHalves() {}
#endif

} // namespace ravnalo::pictures
