#pragma once
// A broken property names itself and aborts, so libFuzzer keeps the input as a crash artifact.

#include <cstdio>
#include <cstdlib>

#define REQUIRE(condition)                                                            \
  do {                                                                                \
    if (!(condition)) {                                                               \
      std::fprintf(stderr, "property broken at line %d: %s\n", __LINE__, #condition); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (false)
