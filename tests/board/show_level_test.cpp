// [Board][Preview] the still preview of a level: placed and named like the board, dealt from the
// full tile set, scaled by the size it is given and tilted by the mode, inside its target slot.
#include <fstream>
#include <map>

#include "board/show_level.h"
#include "board_fixture.h"

namespace {

using board::Mode;

// Members are initialised in the order they are declared, and that order matters: the scene
// reference comes from the app, and the slot is created in that scene.
struct PreviewTest : ::testing::Test {
    std::string directory = testing_support::makeTempDirectory("levels");
    testing_support::TestApp t;
    platform::Scene& scene = t.app.scene();
    platform::GameObject& slot = scene.create("CentralContainer");

    PreviewTest() {
        // Off the origin on all three axes, so a container left at the world origin would fail the
        // position check.
        slot.setPosition({2.0f, -1.0f, 0.5f});
        const std::string file = directory + "/t1";
        std::ofstream(file) << board_testing::twoLayers;
        t.app.resources().mount("Levels/t1", file);
    }

    // Builds a preview into the slot and returns its container.
    platform::GameObject& build(const std::string& file, float size = 1.0f, Mode mode = Mode::DoubleSided) {
        // The preview object is gone when this returns, but the container belongs to the scene, so
        // it is fetched by id and handed out by reference. The result of the read is ignored: a
        // failed read still goes on to the build, which the damaged-file test relies on.
        board::showLevel preview(slot);
        preview.readLevelFromAssets(file);
        preview.buildLevel(size, mode);
        return *scene.get(preview.LevelContainer);
    }
    // Keeps the order of the children, which the placement test takes as the block numbering.
    std::vector<platform::GameObject*> blocks(const platform::GameObject& container) {
        std::vector<platform::GameObject*> list;
        for (platform::ObjectId id : container.children()) list.push_back(scene.get(id));
        return list;
    }
};

void expectNear(glm::vec3 got, glm::vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(PreviewTest, BlocksArePlacedAndNamedLikeTheBoardsInsideTheSlot) {
    platform::GameObject& container = build("t1");
    EXPECT_EQ(container.name, "LevelContainer");
    EXPECT_EQ(container.parent(), &slot);
    EXPECT_TRUE(container.activeSelf());
    expectNear(container.position(), slot.position(), "container");
    const std::vector<platform::GameObject*> list = blocks(container);
    ASSERT_EQ(list.size(), 10u);
    for (int n = 0; n < 10; ++n) {
        // The parse result is dereferenced unchecked, so each child's name must follow the block
        // naming scheme.
        const board::BlockName name = *board::parseBlockName(list[static_cast<std::size_t>(n)]->name);
        EXPECT_EQ(name.number, n);
        EXPECT_EQ(list[static_cast<std::size_t>(n)]->tag, "block");
    }
    // The positions of the board builder, now relative to the preview container.
    expectNear(list[0]->local.position, {-1.005f, -0.1535f, 0.469f}, "block 0");
    // Block 7 is column 3, row 1 of the lower layer. From block 0 that is three columns of 0.67 to
    // the right (-1.005 + 2.01 = 1.005) and one row of 0.938 towards negative z.
    expectNear(list[7]->local.position, {1.005f, -0.1535f, -0.469f}, "block 7");
    expectNear(list[9]->local.position, {0.67f, 0.1535f, 0.0f}, "block 9");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // the rest of the name is left open because the tile is dealt at random.
    EXPECT_EQ(list[9]->name.rfind("y_1_z_0_x_2_", 0), 0u);
}

TEST_F(PreviewTest, ScaleComesFromTheSizeAndTiltFromTheMode) {
    struct Case {
        Mode mode;
        float size;
        float scale;
        glm::vec3 euler;  // as read back: x in [-90, 90], y and z in [0, 360)
    };
    // The expected scale is 0.7 times the size: 0.5 gives 0.35 and 2 gives 1.4.
    for (const Case& c : {Case{Mode::DoubleSided, 1.0f, 0.7f, {-90.0f, 0.0f, 0.0f}},
                          Case{Mode::DoubleSided, 0.5f, 0.35f, {-90.0f, 0.0f, 0.0f}},
                          Case{Mode::SingleSided, 2.0f, 1.4f, {-70.0f, 20.0f, 0.0f}}}) {
        slot.setEulerAngles({0.0f, 33.0f, 0.0f});  // a turned slot does not change the preview's tilt
        platform::GameObject& container = build("t1", c.size, c.mode);
        EXPECT_NEAR(container.local.scale.x, c.scale, 1e-6f) << c.size;
        EXPECT_EQ(container.local.scale.x, container.local.scale.y);
        EXPECT_EQ(container.local.scale.x, container.local.scale.z);
        const glm::vec3 euler = container.eulerAngles();
        EXPECT_NEAR(euler.x, c.euler.x, 1e-2f) << c.size;
        // At -90 about X only y - z is defined; the world rotation is what counts.
        const glm::quat want = platform::quatFromEuler(c.euler);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(container.rotation(), want)), 1.0f, 1e-5f) << c.size;
    }
    // A pile of no size stays hidden.
    EXPECT_FALSE(build("t1", 0.0f).activeSelf());
}

TEST_F(PreviewTest, DealsFromAllThirtyEightTilesInPairsEvenInSingleSidedMode) {
    // One layer of 8 rows by 9 columns makes 72 blocks, an even number, so the deal can consist of
    // 36 pairs.
    std::string big = "Big\n1\n8\n9\n4\n";
    for (int z = 0; z < 8; ++z) big += "111111111\n";
    const std::string file = directory + "/big";
    std::ofstream(file) << big;
    t.app.resources().mount("Levels/big", file);

    // Kept across all ten deals, unlike the counts, which start afresh for each one.
    int highest = 0;
    std::string firstDeal;
    bool dealsDiffer = false;
    for (int deal = 0; deal < 10; ++deal) {
        platform::GameObject& container = build("big", 1.0f, Mode::SingleSided);
        std::map<int, int> counts;
        std::string tiles;
        for (platform::GameObject* block : blocks(container)) {
            const int tile = board::parseBlockName(block->name)->tile;
            counts[tile]++;
            highest = std::max(highest, tile);
            tiles += std::to_string(tile) + ",";
        }
        for (const auto& [tile, count] : counts) EXPECT_EQ(count % 2, 0) << "tile " << tile;
        // The map is sorted by tile, so its first key is the lowest tile of this deal.
        EXPECT_GE(counts.begin()->first, 1);
        EXPECT_LE(highest, 38);
        if (deal == 0) firstDeal = tiles;
        dealsDiffer = dealsDiffer || tiles != firstDeal;
    }
    // Fails if tiles are drawn from the first 19 alone, even in single-sided mode.
    EXPECT_GT(highest, 19);
    EXPECT_TRUE(dealsDiffer);
}

TEST_F(PreviewTest, AMissingOrDamagedLevelFileGivesAnEmptyPreviewAndOneLogLine) {
    const std::string file = directory + "/bad";
    std::ofstream(file) << "Bad\n1\n2\n2\n4\n11\n";  // the second row is missing
    t.app.resources().mount("Levels/bad", file);
    // The first name is never mounted and the second is mounted but cut short, so both ways of
    // failing are covered.
    for (const char* name : {"nothing", "bad"}) {
        // Cleared on each pass, so the single line counted below comes from this build alone.
        t.app.log().clear();
        platform::GameObject& container = build(name);
        EXPECT_TRUE(container.children().empty()) << name;
        EXPECT_EQ(t.app.log().lines().size(), 1u) << name;
        EXPECT_EQ(t.app.log().count(std::string("Levels/") + name), 1) << name;
    }
}

}  // namespace
