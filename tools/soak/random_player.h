// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded random player for the headless backend: clicks and holds biased
// toward the game's buttons, pointer moves, and a typed path whenever the
// game waits for keys. Some of the paths name files that the player has
// damaged first, as a shared save file might be.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "backends/headless/headless.h"

namespace bytoman::soak {

// A path the player typed, the bytes its file held just before (none: no
// regular file there), and the names in its directory then.
struct TypedPath {
    std::string path;
    std::optional<std::string> bytesBefore;
    std::set<std::string> namesBefore;
};

class RandomPlayer {
public:
    RandomPlayer(std::uint64_t seed, std::int64_t pollBudget) : random_(seed), pollBudget_(pollBudget) {}

    // The script source: one more action, or false once the budget is spent.
    bool extend(HeadlessBackend& script, bool wantsKey);
    bool budgetSpent() const { return spent_; }

    // The last path typed since the last call, if any.
    std::optional<TypedPath> takeTypedPath() { return std::exchange(typed_, std::nullopt); }

private:
    // A whole number from..to, each alike. The engine's output is fixed by
    // the standard and this is our own, so a seed is the same game with
    // every standard library (their distributions differ).
    int uniform(int from, int to) {
        const std::uint64_t span = std::uint64_t(std::int64_t(to) - from) + 1;
        const std::uint64_t uneven = (0 - span) % span;  // 2^64 mod span: the values to draw again
        std::uint64_t r;
        do r = random_();
        while (r < uneven);
        return int(from + std::int64_t(r % span));
    }
    bool chance(int percent) { return uniform(1, 100) <= percent; }

    void act(HeadlessBackend& script);
    void typePath(HeadlessBackend& script);
    std::string choosePath();
    void damageFile(const std::string& path);

    std::mt19937_64 random_;
    std::int64_t pollBudget_;
    bool spent_ = false;
    std::optional<TypedPath> typed_;
};

// The file at the path, if it is a regular file that can be read.
std::optional<std::string> fileBytes(const std::string& path);
// The names in the directory of the path (the current one for a bare name).
std::set<std::string> namesBeside(const std::string& path);

}  // namespace bytoman::soak
