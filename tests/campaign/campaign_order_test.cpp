// [Campaign][Order] the shipped map's path against the committed difficulty table, both written by
// tools/levels/difficulty.py: the table measured the level files as they are packaged, chapters
// alternate the two skins and never play a level twice, and the path gets harder as it goes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>

#include "map_fixture.h"

namespace {

using campaign_testing::namedObject;
using campaign_testing::shippedJson;

const char* const remedy = " (run python3 tools/levels/difficulty.py)";

// One position of the path.
struct Position {
    std::string file;  // "d4"
    std::string skin;  // "Outside" or "Inside"
    double difficulty = 0.0;
};

struct ShippedCampaign : ::testing::Test {
    nlohmann::json table = shippedJson("Levels/difficulty.json");
    std::map<std::string, double> difficulty;  // by level file
    std::vector<Position> path;
    std::vector<std::vector<Position>> chapters;  // the path cut where the skin changes

    void SetUp() override {
        ASSERT_TRUE(table.is_object() && table.contains("levels")) << "no difficulty table" << remedy;
        for (const nlohmann::json& row : table["levels"]) difficulty[row["file"].get<std::string>()] = row["difficulty"];

        nlohmann::json scene = shippedJson("scenes/Map.json");
        const nlohmann::json* map = namedObject(scene["objects"], "Map");
        ASSERT_TRUE(map);
        for (const nlohmann::json& name : map->at("components")[0]["fields"]["MapLevels"]) {
            const nlohmann::json* button = namedObject(scene["objects"], name.get<std::string>());
            ASSERT_TRUE(button) << name;
            const nlohmann::json& fields = button->at("components")[0]["fields"];
            const std::string letter = fields["LevelType"] == "Singleside" ? "s" : "d";
            Position p{letter + std::to_string(fields["LevelName"].get<int>()), fields["MapSkin"].get<std::string>(), 0.0};
            ASSERT_TRUE(difficulty.count(p.file)) << name << " plays " << p.file << ", which the table lacks" << remedy;
            p.difficulty = difficulty[p.file];
            if (path.empty() || path.back().skin != p.skin) chapters.emplace_back();
            chapters.back().push_back(p);
            path.push_back(p);
        }
    }

    // The difficulties of the path, easiest first.
    std::vector<double> sorted() const {
        std::vector<double> d;
        for (const Position& p : path) d.push_back(p.difficulty);
        std::sort(d.begin(), d.end());
        return d;
    }
};

// The 64-bit FNV-1a hash the table keeps of each file it measured.
std::string fnv1a(const std::string& bytes) {
    std::uint64_t value = 0xcbf29ce484222325ull;
    for (const char c : bytes) value = (value ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value));
    return hex;
}

TEST_F(ShippedCampaign, TheTableMeasuredEveryPackagedLevelAsItIsPackaged) {
    // The levels the catalogue finds: numbers from 1 up to the first one missing.
    std::map<std::string, std::string> packaged;
    for (const char letter : {'d', 's'}) {
        for (int n = 1;; ++n) {
            const std::string file = letter + std::to_string(n);
            const std::optional<std::string> bytes =
                platform::readFileText(testing_support::assetsRoot() + "/Levels/" + file, platform::readCap::levelFile);
            if (!bytes) break;
            packaged[file] = fnv1a(*bytes);
        }
    }
    ASSERT_EQ(difficulty.size(), packaged.size()) << "the table and the packaged levels differ" << remedy;
    for (const nlohmann::json& row : table["levels"]) {
        const std::string file = row["file"].get<std::string>();
        ASSERT_TRUE(packaged.count(file)) << file << " is not packaged" << remedy;
        EXPECT_EQ(row["fnv1a"].get<std::string>(), packaged[file]) << file << " changed since it was measured" << remedy;
    }
    EXPECT_NE(table.value("formula", ""), "") << "the table says how it scores";
}

TEST_F(ShippedCampaign, ChaptersAlternateTheSkinsAndNeverPlayALevelTwice) {
    ASSERT_GE(path.size(), 60u);
    ASSERT_GE(chapters.size(), 2u);
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        EXPECT_EQ(chapters[c].front().skin, c % 2 == 0 ? "Outside" : "Inside") << "chapter " << c + 1;
        EXPECT_EQ(chapters[c].size(), chapters[0].size()) << "chapter " << c + 1;
        std::vector<std::string> files;
        for (const Position& p : chapters[c]) files.push_back(p.file);
        std::sort(files.begin(), files.end());
        EXPECT_EQ(std::adjacent_find(files.begin(), files.end()), files.end()) << "chapter " << c + 1;
    }
    // A level is played again only when there are too few to go round, and then none is left out.
    if (difficulty.size() <= path.size()) {
        for (const auto& level : difficulty) {
            const std::string& file = level.first;  // a lambda cannot take a structured binding in clang 14
            EXPECT_TRUE(std::any_of(path.begin(), path.end(), [&](const Position& p) { return p.file == file; })) << file;
        }
    }
}

TEST_F(ShippedCampaign, ThePathGetsHarder) {
    // Within a chapter each level is as hard as the one before at least, and each chapter's
    // easiest and hardest levels are no easier than the chapter's before.
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        const std::vector<Position>& chapter = chapters[c];
        for (std::size_t k = 1; k < chapter.size(); ++k) {
            EXPECT_LE(chapter[k - 1].difficulty, chapter[k].difficulty) << "chapter " << c + 1 << ", " << chapter[k].file;
        }
        if (c == 0) continue;
        EXPECT_LE(chapters[c - 1].front().difficulty, chapter.front().difficulty) << "chapter " << c + 1;
        EXPECT_LE(chapters[c - 1].back().difficulty, chapter.back().difficulty) << "chapter " << c + 1;
    }

    // The first ten positions are among the easiest third of the path, the last ten among the hardest.
    const std::vector<double> order = sorted();
    const std::size_t third = path.size() / 3;
    for (std::size_t p = 0; p < 10; ++p) EXPECT_LE(path[p].difficulty, order[third - 1]) << "position " << p + 1;
    for (std::size_t p = path.size() - 10; p < path.size(); ++p) {
        EXPECT_GE(path[p].difficulty, order[path.size() - third]) << "position " << p + 1;
    }

    // With levels enough for every position, none is more than a few places from its place in the
    // order (levels of equal difficulty share their places). With fewer, neighbouring chapters must
    // share levels, which the chapters' own order above stands in for.
    if (difficulty.size() < path.size()) return;
    for (std::size_t p = 0; p < path.size(); ++p) {
        const auto first = std::lower_bound(order.begin(), order.end(), path[p].difficulty) - order.begin();
        const auto last = std::upper_bound(order.begin(), order.end(), path[p].difficulty) - order.begin() - 1;
        const auto position = static_cast<std::ptrdiff_t>(p);
        EXPECT_LE(std::max({std::ptrdiff_t{0}, first - position, position - last}), 3) << "position " << p + 1;
    }
}

}  // namespace
