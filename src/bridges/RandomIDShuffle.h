#pragma once

#include <vector>

namespace engine {
class Random;
}

namespace Modules::Utils {

// A shuffled order of IDs handed out one at a time, reshuffled when a cycle is used up.
// Draws from the engine's one seedable generator, so runs repeat with the same seed.
class RandomIDShuffle {
public:
    int Current = 0;      // index of the value handed out last
    std::vector<int> IDS; // the current order

    // IDs 0 .. count-1, shuffled.
    RandomIDShuffle(int count, engine::Random& random);
    // A copy of `ids`, shuffled.
    RandomIDShuffle(std::vector<int> ids, engine::Random& random);

    // The next ID; the first call after construction gives the second of the order, every
    // later cycle starts at index 0. -1 when there are no IDs.
    int Next();
    // Swaps every position with one drawn from the whole array; Current = 0.
    void Shuffle();

private:
    engine::Random* _random; // not owned: the engine's generator outlives its users
};

} // namespace Modules::Utils
