/*
 * Makes the random tiles of a board: values are laid down two by two so that each has a partner,
 * then mixed. dealWithAFreePair() repeats this until the pile reports a free pair or the tries run
 * out, and the last deal stands either way.
 */
#include "board/dealing.h"

#include <utility>

#include "platform/random.h"

namespace board {

std::vector<int> dealTiles(int count, int highestTile, platform::Random& random) {
    std::vector<int> tiles(static_cast<std::size_t>(count), 0);
    // With 5 tiles the pairs fill 0-1 and 2-3, and index 4 keeps its 0.
    for (std::size_t i = 0; i + 1 < tiles.size(); i += 2) {
        const int tile = random.range(1, highestTile + 1);
        tiles[i] = tile;
        tiles[i + 1] = tile;
    }
    RandomizeArray(tiles, random);
    return tiles;
}

int dealWithAFreePair(Pile& pile, Mode mode, platform::Random& random) {
    int deals = 0;
    do {
        pile.deal(dealTiles(pile.blockCount(), highestTile(mode), random));
        ++deals;
    } while (pile.freePairCount(mode) == 0 && deals < maxDealsWithoutPair);
    return deals;
}

void RandomizeArray(std::vector<int>& arr, platform::Random& random) {
    for (int n = static_cast<int>(arr.size()) - 1; n >= 1; --n) {
        const int j = random.range(0, n);
        std::swap(arr[static_cast<std::size_t>(n)], arr[static_cast<std::size_t>(j)]);
    }
}

}  // namespace board
