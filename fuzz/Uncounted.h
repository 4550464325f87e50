#pragma once

// Marks a function of a fuzz harness, not of the code under test, whose
// branches stay out of the coverage that steers the fuzzer (and cost nothing
// there). Fuzzers are built with clang; the corpus replays, built with any
// compiler, need no mark.
#if defined(__clang__)
#define UNCOUNTED __attribute__((no_sanitize("coverage")))
#else
#define UNCOUNTED
#endif
