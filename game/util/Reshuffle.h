#pragma once
// Shuffles a list in place with the engine's random generator (so a seeded run replays it):
// element i swaps with one drawn from i to the end.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

template <class T>
void Reshuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        int j = eng::rand(i, n);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}
