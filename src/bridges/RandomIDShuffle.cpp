/*
 * Hands out IDs by walking Current through a shuffled array and shuffling again after the last
 * index.
 */
#include "bridges/RandomIDShuffle.h"

#include "engine/platform/Random.h"

#include <cstddef>
#include <numeric>
#include <utility>

namespace Modules::Utils {

RandomIDShuffle::RandomIDShuffle(int count, engine::Random& random) : _random(&random)
{
    // A negative count is treated as zero.
    IDS.resize(count > 0 ? size_t(count) : 0);
    std::iota(IDS.begin(), IDS.end(), 0);
    Shuffle();
}

RandomIDShuffle::RandomIDShuffle(std::vector<int> ids, engine::Random& random) : IDS(std::move(ids)), _random(&random)
{
    Shuffle();
}

void RandomIDShuffle::Shuffle()
{
    const int n = int(IDS.size());
    for (int i = 0; i < n; ++i)
        std::swap(IDS[size_t(i)], IDS[size_t(_random->Range(0, n))]);
    Current = 0;
}

int RandomIDShuffle::Next()
{
    const int n = int(IDS.size());
    if (n == 0)
        return -1;
    if (Current < n - 1)
        return IDS[size_t(++Current)];
    // Shuffle() sets Current to 0, which matches the index returned here. With three IDs the calls
    // give indices 1, 2, then 0, 1, 2 of a new order.
    Shuffle();
    return IDS[0];
}

} // namespace Modules::Utils
