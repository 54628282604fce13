#pragma once
// Interleaved measures: a floor outside our code and our own run, alternately,
// pair after pair, so that a change in the machine's load falls on both sides;
// the result is the median of the pairs' ratios.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

struct Pares {
    std::vector<double> piso, nosso;
    double razao() const {
        std::vector<double> r;
        for (size_t i = 0; i < piso.size() && i < nosso.size(); ++i)
            r.push_back(nosso[i] / piso[i]);
        std::sort(r.begin(), r.end());
        return r.empty() ? 0 : r[r.size() / 2];
    }
    static double mediana(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
};

inline double segundos(const std::function<void()>& f) {
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// `pares` pairs, the side that runs first alternating; `antes` runs untimed
// before each measure (to release what the previous run left).
inline Pares mede(int pares, const std::function<void()>& piso, const std::function<void()>& nosso,
                  const std::function<void()>& antes = {}) {
    Pares p;
    const auto um = [&](const std::function<void()>& f, std::vector<double>& v) {
        if (antes)
            antes();
        v.push_back(segundos(f));
    };
    for (int i = 0; i < pares; ++i) {
        if (i % 2 == 0) {
            um(piso, p.piso);
            um(nosso, p.nosso);
        } else {
            um(nosso, p.nosso);
            um(piso, p.piso);
        }
    }
    return p;
}
