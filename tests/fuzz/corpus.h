#pragma once
// The committed corpus of a fuzz target (tests/fuzz/corpus/<target>), for the tests that replay it
// in every build, the web one included.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace fuzzing {

struct CorpusInput {
    std::string name;
    std::string bytes;

    std::span<const std::uint8_t> data() const {
        return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    }
};

// Every file kept for `target`, in name order.
inline std::vector<CorpusInput> corpus(const std::string& target) {
    const std::filesystem::path folder = std::filesystem::path(PYRAMIDS_SOURCE_DIR) / "tests/fuzz/corpus" / target;
    std::vector<CorpusInput> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.push_back({entry.path().filename().string(),
                          {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }
    std::sort(inputs.begin(), inputs.end(), [](const CorpusInput& a, const CorpusInput& b) { return a.name < b.name; });
    return inputs;
}

}  // namespace fuzzing
