/*
 * Finds a packaged file's digest by binary search in a constant table compiled in from a
 * build-generated include.
 */
#include "platform/packaged_digests.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

namespace {

// By name, as the build sorted them.
constexpr std::pair<std::string_view, std::string_view> digests[] = {
#include "platform/packaged_digests.inc"
};

}  // namespace

std::optional<std::string_view> packagedDigest(std::string_view name) {
    const auto found = std::lower_bound(std::begin(digests), std::end(digests), name,
                                        [](const auto& entry, std::string_view key) { return entry.first < key; });
    // An absent name lands on the next greater entry, or on the end, which must be tested before
    // dereferencing.
    if (found == std::end(digests) || found->first != name) return std::nullopt;
    return found->second;
}

}  // namespace platform
