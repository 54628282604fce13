#pragma once
// The closing line of every benchmark program, one per target:
// "target NAME MEASURED LIMIT ok|over".

#include <cstdio>

inline void alvo(const char* nome, double medido, double limite) {
    std::printf("target %s %.3f %g %s\n", nome, medido, limite, medido <= limite ? "ok" : "over");
    std::fflush(stdout);
}
