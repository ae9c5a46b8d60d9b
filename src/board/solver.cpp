#include "board/solver.h"

#include <algorithm>
#include <initializer_list>
#include <random>
#include <unordered_set>

namespace board {

Solver::Solver(const Pile& pile, Mode mode) : mode_(mode) {
    // A block's number in the table is its number in the deal; cells map back to those numbers.
    std::vector<std::vector<int>> numberAt(static_cast<std::size_t>(pile.layerCount()));
    for (int y = 0; y < pile.layerCount(); ++y) {
        numberAt[static_cast<std::size_t>(y)].assign(static_cast<std::size_t>(pile.rows(y) * pile.columns(y)), -1);
    }
    for (int n = 0; n < pile.dealtCount(); ++n) {
        const Cell c = pile.cellOf(n);
        if (pile.present(n)) numberAt[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.z * pile.columns(c.y) + c.x)] = n;
    }
    const auto blockAt = [&](int x, int y, int z) {
        return numberAt[static_cast<std::size_t>(y)][static_cast<std::size_t>(z * pile.columns(y) + x)];
    };
    const auto neighbour = [&](int x, int y, int z) {
        Neighbour side;
        if (x < 0 || x >= pile.columns(y)) {
            side.open = true;
        } else if (pile.holdsBlock(x, y, z)) {
            side.block = blockAt(x, y, z);
        } else {
            side.open = pile.cell(x, y, z) == 0;  // another digit closes the side for good
        }
        return side;
    };
    const auto cover = [&](Side s, const Cell& c) {
        const Pile::Cover cells = pile.coverOf(s, c.x, c.y, c.z);
        Cover covering;
        covering.always = cells.always;
        for (int i = 0; i < cells.count; ++i) {
            const Cell& over = cells.cells[static_cast<std::size_t>(i)];
            if (pile.holdsBlock(over.x, over.y, over.z)) covering.blocks.push_back(blockAt(over.x, over.y, over.z));
        }
        return covering;
    };

    std::mt19937_64 keys(0x5eed);
    blocks_.resize(static_cast<std::size_t>(pile.dealtCount()));
    keys_.resize(blocks_.size());
    for (int n = 0; n < pile.dealtCount(); ++n) {
        Block& b = blocks_[static_cast<std::size_t>(n)];
        keys_[static_cast<std::size_t>(n)] = keys();
        if (!pile.present(n)) {
            b.tile = -1;  // gone before the search starts
            continue;
        }
        const Cell c = pile.cellOf(n);
        b.tile = pile.tile(n);
        highestTile_ = std::max(highestTile_, b.tile);
        // The first and last columns are open whatever stands beside them.
        const bool edge = c.x == 0 || c.x >= pile.columns(c.y) - 1;
        b.left = edge ? Neighbour{-1, true} : neighbour(c.x - 1, c.y, c.z);
        b.right = edge ? Neighbour{-1, true} : neighbour(c.x + 1, c.y, c.z);
        b.front = cover(Side::Front, c);
        b.back = cover(Side::Back, c);
    }
    for (const Block& b : blocks_) {
        for (int n : {b.left.block, b.right.block}) {
            if (n >= 0) ++blocks_[static_cast<std::size_t>(n)].holdsBack;
        }
        for (const std::vector<int>* over : {&b.front.blocks, &b.back.blocks}) {
            for (int n : *over) ++blocks_[static_cast<std::size_t>(n)].holdsBack;
        }
    }
    findWaits();
}

// A block is freed by one of its sides and one of its faces; each way needs some blocks gone,
// and each of those needs what it waits for gone first. What every way needs is what the block
// waits for. Grown from nothing until nothing changes, every bit is a certainty; upper layers
// are visited first, so the covers of a single-sided pile settle in one pass.
void Solver::findWaits() {
    words_ = (blocks_.size() + 63) / 64;
    waits_.assign(blocks_.size() * words_, 0);
    std::vector<std::uint64_t> needs(words_), shared(words_), way(words_);
    // Intersects, over the ways, each way's blocks with what they wait for; none when a way
    // needs nothing (an open side, an uncovered face) or when there is no way at all.
    const auto meet = [&](std::initializer_list<const std::vector<int>*> ways) {
        bool first = true;
        for (const std::vector<int>* blocks : ways) {
            if (!blocks) continue;
            std::fill(way.begin(), way.end(), 0);
            for (int m : *blocks) {
                const std::size_t at = static_cast<std::size_t>(m) * words_;
                way[static_cast<std::size_t>(m) / 64] |= std::uint64_t{1} << (m % 64);
                for (std::size_t w = 0; w < words_; ++w) way[w] |= waits_[at + w];
            }
            for (std::size_t w = 0; w < words_; ++w) shared[w] = first ? way[w] : shared[w] & way[w];
            first = false;
        }
        for (std::size_t w = 0; w < words_ && !first; ++w) needs[w] |= shared[w];
    };
    const std::vector<int> nothing;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t n = blocks_.size(); n-- > 0;) {
            const Block& b = blocks_[n];
            if (b.tile < 0) continue;
            std::fill(needs.begin(), needs.end(), 0);
            const std::vector<int> left{b.left.block}, right{b.right.block};
            if (b.left.open || b.right.open) {
                meet({&nothing});
            } else {
                meet({b.left.block >= 0 ? &left : nullptr, b.right.block >= 0 ? &right : nullptr});
            }
            const bool backToo = mode_ == Mode::DoubleSided && !b.back.always;
            meet({b.front.always ? nullptr : &b.front.blocks, backToo ? &b.back.blocks : nullptr});
            for (std::size_t w = 0; w < words_; ++w) {
                if (needs[w] == waits_[n * words_ + w]) continue;
                waits_[n * words_ + w] = needs[w];
                changed = true;
            }
        }
    }
}

// One search: the blocks left, what is known lost, the line being tried.
class Solver::Search {
public:
    Search(const Solver& solver, long maxPositions) : s_(solver), limit_(maxPositions) {
        present_.assign(s_.blocks_.size(), 0);
        leftOfTile_.assign(static_cast<std::size_t>(s_.highestTile_ + 1), 0);
        for (std::size_t n = 0; n < s_.blocks_.size(); ++n) {
            if (s_.blocks_[n].tile < 0) continue;
            present_[n] = 1;
            ++left_;
            ++leftOfTile_[static_cast<std::size_t>(s_.blocks_[n].tile)];
            hash_ ^= s_.keys_[n];
        }
        furthestLeft_ = left_ + 1;
    }

    // Searches get lost in the wrong half of a wide tree, so the search starts over with a
    // bound that doubles each time and a differently blurred order of the moves, keeping what it
    // proved lost, until the whole bound is spent.
    Solution run() {
        Solution solution;
        solution.outcome = neverFreeBlockLeft() ? Outcome::Lost : Outcome::Unknown;
        for (long bound = firstBound, attempt = 0; solution.outcome == Outcome::Unknown && positions_ < limit_;
             bound *= 2, ++attempt) {
            shuffled_ = attempt > 0;
            order_.seed(static_cast<std::uint32_t>(attempt));
            attemptEnd_ = std::min(limit_, positions_ + bound);
            solution.outcome = search();
        }
        if (solution.outcome == Outcome::Lost && furthest_.empty()) furthest_ = blocksLeft();
        solution.positions = positions_;
        if (solution.outcome == Outcome::Won) solution.pairs = line_;
        if (solution.outcome == Outcome::Lost) solution.furthest = furthest_;
        return solution;
    }

private:
    bool gone(int block) const { return block < 0 || !present_[static_cast<std::size_t>(block)]; }
    int holdsBack(int block) const { return s_.blocks_[static_cast<std::size_t>(block)].holdsBack; }

    // Free sideways while `without` stays (-1: as things stand).
    bool openBeside(const Neighbour& side, int stays) const {
        if (side.open) return true;
        return side.block >= 0 && side.block != stays && gone(side.block);
    }
    bool uncovered(const Cover& cover, int stays) const {
        if (cover.always) return false;
        return std::all_of(cover.blocks.begin(), cover.blocks.end(), [&](int b) { return b != stays && gone(b); });
    }
    bool free(int n) const {
        const Block& b = s_.blocks_[static_cast<std::size_t>(n)];
        if (!openBeside(b.left, -1) && !openBeside(b.right, -1)) return false;
        if (uncovered(b.front, -1)) return true;
        return s_.mode_ == Mode::DoubleSided && uncovered(b.back, -1);
    }
    // Whether block n could ever be free while block `stays` is on the board: some side and some
    // cover that do not wait for it (a necessary condition, the others may still never go).
    bool couldBeFreeBeside(int n, int stays) const {
        if (s_.waitsFor(n, stays < 0 ? n : stays)) return false;  // a block waiting for itself never goes
        const Block& b = s_.blocks_[static_cast<std::size_t>(n)];
        const auto possible = [&](const Neighbour& side) { return side.open || (side.block >= 0 && side.block != stays); };
        if (!possible(b.left) && !possible(b.right)) return false;
        const auto coverable = [&](const Cover& cover) {
            return !cover.always && std::find(cover.blocks.begin(), cover.blocks.end(), stays) == cover.blocks.end();
        };
        return coverable(b.front) || (s_.mode_ == Mode::DoubleSided && coverable(b.back));
    }
    bool neverFreeBlockLeft() const {
        for (std::size_t n = 0; n < present_.size(); ++n) {
            if (present_[n] && !couldBeFreeBeside(static_cast<int>(n), -1)) return true;
        }
        return false;
    }

    void take(int n) {
        present_[static_cast<std::size_t>(n)] = 0;
        --left_;
        --leftOfTile_[static_cast<std::size_t>(s_.blocks_[static_cast<std::size_t>(n)].tile)];
        hash_ ^= s_.keys_[static_cast<std::size_t>(n)];
    }
    void putBack(int n) {
        present_[static_cast<std::size_t>(n)] = 1;
        ++left_;
        ++leftOfTile_[static_cast<std::size_t>(s_.blocks_[static_cast<std::size_t>(n)].tile)];
        hash_ ^= s_.keys_[static_cast<std::size_t>(n)];
    }
    void removePair(int a, int b) {
        take(a);
        take(b);
        line_.emplace_back(a, b);
    }
    void undoPair() {
        putBack(line_.back().first);
        putBack(line_.back().second);
        line_.pop_back();
    }

    std::vector<int> blocksLeft() const {
        std::vector<int> left;
        for (std::size_t n = 0; n < present_.size(); ++n) {
            if (present_[n]) left.push_back(static_cast<int>(n));
        }
        return left;
    }

    // `asleep` holds pairs a sibling line already tried and lost with: removals only ever free
    // blocks, so playing one of them here would reach a position known to be lost.
    Outcome search(const std::vector<std::pair<int, int>>& asleep = {}) {
        if (left_ == 0) return Outcome::Won;
        if (++positions_ > attemptEnd_) return Outcome::Unknown;
        if (lost_.count(hash_)) return Outcome::Lost;
        if (left_ < furthestLeft_) {
            furthestLeft_ = left_;
            furthest_ = blocksLeft();
        }

        // The free blocks of each tile.
        std::vector<std::vector<int>> freeOfTile(leftOfTile_.size());
        for (std::size_t n = 0; n < present_.size(); ++n) {
            if (present_[n] && free(static_cast<int>(n))) {
                freeOfTile[static_cast<std::size_t>(s_.blocks_[n].tile)].push_back(static_cast<int>(n));
            }
        }
        for (std::size_t t = 0; t < freeOfTile.size(); ++t) {
            const std::vector<int>& f = freeOfTile[t];
            // The last two of a tile that can never be free together.
            if (leftOfTile_[t] == 2 && f.size() < 2) {
                std::vector<int> two;
                for (std::size_t n = 0; n < present_.size() && two.size() < 2; ++n) {
                    if (present_[n] && s_.blocks_[n].tile == static_cast<int>(t)) two.push_back(static_cast<int>(n));
                }
                if (!couldBeFreeBeside(two[0], two[1]) || !couldBeFreeBeside(two[1], two[0])) return lose();
            }
        }
        // Every block left of a tile is free: all of them go now.
        for (std::size_t t = 0; t < freeOfTile.size(); ++t) {
            const std::vector<int>& f = freeOfTile[t];
            if (f.size() < 2 || static_cast<int>(f.size()) != leftOfTile_[t]) continue;
            for (std::size_t i = 0; i + 1 < f.size(); i += 2) removePair(f[i], f[i + 1]);
            const Outcome outcome = search(stillAsleep(asleep));
            if (outcome == Outcome::Won) return outcome;  // the line stays as the solution
            for (std::size_t i = 0; i + 1 < f.size(); i += 2) undoPair();
            return outcome == Outcome::Lost ? lose() : outcome;
        }

        // The pairs that hold back the most blocks first: they open the pile fastest.
        std::vector<std::pair<int, std::pair<int, int>>> moves;
        for (const std::vector<int>& f : freeOfTile) {
            for (std::size_t i = 0; i < f.size(); ++i) {
                for (std::size_t j = i + 1; j < f.size(); ++j) moves.push_back({holdsBack(f[i]) + holdsBack(f[j]), {f[i], f[j]}});
            }
        }
        if (shuffled_) {
            // Later attempts blur the order: a move may pass one that holds back up to three more.
            for (auto& move : moves) move.first = move.first * 8 + static_cast<int>(order_() % 24);
        }
        std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        bool unknown = false;
        std::vector<std::pair<int, int>> tried = asleep;
        for (const auto& [weight, pair] : moves) {
            if (std::find(asleep.begin(), asleep.end(), pair) != asleep.end()) continue;
            removePair(pair.first, pair.second);
            const Outcome outcome = search(stillAsleep(tried));
            if (outcome == Outcome::Won) return outcome;  // the line stays as the solution
            undoPair();
            if (outcome == Outcome::Lost) tried.push_back(pair);
            unknown = unknown || outcome == Outcome::Unknown;
            if (positions_ > attemptEnd_) return Outcome::Unknown;
        }
        return unknown ? Outcome::Unknown : lose();
    }

    // The pairs of `asleep` whose blocks are both still on the board after the last removal.
    std::vector<std::pair<int, int>> stillAsleep(const std::vector<std::pair<int, int>>& asleep) const {
        std::vector<std::pair<int, int>> kept;
        for (const auto& pair : asleep) {
            if (!gone(pair.first) && !gone(pair.second)) kept.push_back(pair);
        }
        return kept;
    }

    Outcome lose() {
        lost_.insert(hash_);
        return Outcome::Lost;
    }

    static constexpr long firstBound = 1000;

    const Solver& s_;
    long limit_;
    long positions_ = 0;
    long attemptEnd_ = 0;
    std::mt19937 order_;
    bool shuffled_ = false;  // the first attempt keeps the plain order
    std::vector<char> present_;
    std::vector<int> leftOfTile_;
    int left_ = 0;
    std::uint64_t hash_ = 0;
    std::unordered_set<std::uint64_t> lost_;
    std::vector<std::pair<int, int>> line_;
    int furthestLeft_ = 0;
    std::vector<int> furthest_;
};

Solution Solver::solve(long maxPositions) const { return Search(*this, maxPositions).run(); }

}  // namespace board
