#pragma once

// A function of loops that the compiler makes vector code, compiled once
// for each of these vector units and chosen as the program loads: eight
// lanes (x86-64-v4), four with fused multiply-adds (x86-64-v3, which has
// AVX2), or the plain build. Only GCC on x86-64 Linux makes clones, and not
// under ThreadSanitizer, whose start runs before the clones' resolvers can.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__) && !defined(__SANITIZE_THREAD__)
#define VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define VECTOR_CLONES
#endif

// Inlined into each clone of the function that calls it, so that each is
// compiled for its own vector unit.
#if defined(__GNUC__)
#define INLINED_IN_CLONES [[gnu::always_inline]] inline
#else
#define INLINED_IN_CLONES inline
#endif
