// [gl][drawlist] What a frame draws: hidden subtrees left out, blocks in one batch per atlas,
// transparent things in blending order, lights and sky gathered.
#include <algorithm>

#include <gtest/gtest.h>

#include "backend/gl/draw_list.h"
#include "fixture.h"
#include "platform/scene/scene.h"

namespace {

class GlDrawList : public ::testing::Test {
protected:
    void SetUp() override {
        app.log().capture();
        ASSERT_TRUE(app.startScene("glTest")) << (app.log().lines().empty() ? "" : app.log().lines().back());
    }
    platform::App app{gltest::fixtureConfig()};
};

TEST_F(GlDrawList, BatchesTheVisibleBlocksAndSkipsHiddenSubtrees) {
    gl::DrawList list = gl::collectDrawList(app.scene());
    ASSERT_NE(list.camera, nullptr);
    EXPECT_EQ(list.camera->name, "Main Camera");
    ASSERT_EQ(list.blocks.size(), 1u);
    EXPECT_EQ(list.blocks["textures/tiles"].size(), 144u) << "the block under the inactive parent is not drawn";
    EXPECT_EQ(list.skies.size(), 1u);
    ASSERT_EQ(list.lights.size(), 2u);
    EXPECT_FALSE(list.lights[0].point);
    EXPECT_LT(list.lights[0].direction.y, -0.5f) << "the sun shines down";
    EXPECT_TRUE(list.lights[1].point);

    // Hiding a parent hides its children; hiding one block takes it out of the batch.
    app.scene().find("pile")->findChild("block_0_0")->setActive(false);
    app.scene().find("banner")->setActive(false);
    list = gl::collectDrawList(app.scene());
    EXPECT_EQ(list.blocks["textures/tiles"].size(), 143u);
    for (const gl::DrawItem& item : list.transparent) EXPECT_NE(item.object->name, "title");
}

TEST_F(GlDrawList, OrdersTransparentThingsByOrderThenFarthestFirst) {
    platform::GameObject* banner = app.scene().find("banner");
    platform::GameObject* select = app.scene().find("select");
    ASSERT_TRUE(banner && select);
    EXPECT_EQ(select->mesh->sprite, "frame") << "the sprite name is read from the scene file";

    // Two more panels of order 1 at different heights: the farther one blends first.
    for (float height : {3.0f, 6.0f}) {
        platform::GameObject& p = app.scene().create("panel" + std::to_string(static_cast<int>(height)));
        p.local.position = {0.0f, height, 0.0f};
        p.mesh.emplace();
        p.mesh->mesh = "quad";
        p.mesh->transparent = true;
        p.mesh->order = 1;
    }
    const gl::DrawList list = gl::collectDrawList(app.scene());
    std::vector<std::string> names;
    for (const gl::DrawItem& item : list.transparent) names.push_back(item.object->name);
    // The label draws with its panel's order, after it.
    const std::vector<std::string> expected = {"select", "panel3", "panel6", "banner", "title"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(list.transparent.back().kind, gl::DrawItem::Kind::Text);
}

TEST_F(GlDrawList, ALabelOffItsPanelsCentreStillDrawsAfterIt) {
    // Seen from the side, a label near the edge of a wide panel is farther from the eye than the
    // panel's centre; it must not be blended beneath the panel.
    platform::GameObject& panel = app.scene().create("wide panel");
    panel.local.position = {0.0f, 4.0f, 0.0f};
    panel.mesh.emplace();
    panel.mesh->mesh = "quad";
    panel.mesh->transparent = true;
    panel.mesh->order = 20;
    platform::GameObject& label = app.scene().create("edge label", &panel);
    label.local.position = {8.0f, 0.0f, -0.01f};
    label.text.emplace();
    label.text->text = "edge";
    const gl::DrawList list = gl::collectDrawList(app.scene());
    ASSERT_GE(list.transparent.size(), 2u);
    EXPECT_EQ(list.transparent[list.transparent.size() - 2].object, &panel);
    EXPECT_EQ(list.transparent.back().object, &label);
}

TEST_F(GlDrawList, AMeshSizeStretchesTheMeshAloneNotTheLabelsOnIt) {
    platform::GameObject& panel = app.scene().create("sized panel");
    panel.local.position = {1.0f, 2.0f, 3.0f};
    panel.local.scale = glm::vec3(0.5f);
    panel.mesh.emplace();
    panel.mesh->mesh = "quad";
    panel.mesh->transparent = true;
    panel.mesh->order = 30;
    panel.mesh->size = {4.0f, 2.0f, 1.0f};
    platform::GameObject& label = app.scene().create("label", &panel);
    label.local.position = {1.0f, 0.0f, 0.0f};
    label.text.emplace();
    label.text->text = "on it";

    const gl::DrawList list = gl::collectDrawList(app.scene());
    ASSERT_GE(list.transparent.size(), 2u);
    const gl::DrawItem& mesh = list.transparent[list.transparent.size() - 2];
    const gl::DrawItem& text = list.transparent.back();
    ASSERT_EQ(mesh.object, &panel);
    EXPECT_EQ(glm::vec3(mesh.world[0]), glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(glm::vec3(mesh.world[1]), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(glm::vec3(mesh.world[3]), glm::vec3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(text.object, &label);
    EXPECT_EQ(glm::vec3(text.world[0]), glm::vec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(glm::vec3(text.world[3]), glm::vec3(1.5f, 2.0f, 3.0f));
}

// The overlay blends after the rest whatever its orders, and may be drawn over a kept picture of
// the rest only while it holds nothing opaque or lit.
TEST_F(GlDrawList, TheOverlayBlendsLastAndIsOnTopOnlyWhenItHoldsNothingElse) {
    platform::GameObject& hud = app.scene().create("hud");
    platform::GameObject& panel = app.scene().create("panel");
    panel.setParent(&hud, false);
    panel.mesh.emplace();
    panel.mesh->mesh = "quad";
    panel.mesh->transparent = true;
    panel.mesh->order = 50;
    platform::Camera& camera = *app.scene().firstCamera()->camera;
    EXPECT_FALSE(gl::collectDrawList(app.scene()).overlayOnTop) << "no overlay";
    camera.overlay = hud.id();
    gl::DrawList list = gl::collectDrawList(app.scene());
    EXPECT_TRUE(list.overlayOnTop);
    ASSERT_FALSE(list.transparent.empty());
    EXPECT_TRUE(list.transparent.back().overlay);
    EXPECT_FALSE(list.transparent.front().overlay);

    panel.mesh->order = -50;  // below the rest's orders, and still over the rest
    list = gl::collectDrawList(app.scene());
    EXPECT_TRUE(list.overlayOnTop);
    EXPECT_TRUE(list.transparent.back().overlay);
    EXPECT_FALSE(list.transparent.front().overlay);
    panel.mesh->order = 50;
    panel.mesh->transparent = false;
    EXPECT_FALSE(gl::collectDrawList(app.scene()).overlayOnTop) << "an opaque mesh writes the depth the rest is tested against";
    panel.mesh->transparent = true;
    panel.light.emplace();
    EXPECT_FALSE(gl::collectDrawList(app.scene()).overlayOnTop) << "a light in the overlay lights the rest";
}

}  // namespace

namespace {

// A pile of blocks one above the other under its own parent, at the pile's own heights.
platform::GameObject& stack(platform::Scene& scene, const std::string& name, int layers) {
    platform::GameObject& pile = scene.create(name);
    for (int y = 0; y < layers; ++y) {
        platform::GameObject& b = scene.create(name + "_" + std::to_string(y), &pile);
        b.local.position = {0.0f, 0.307f * static_cast<float>(y), 0.0f};
        b.mesh.emplace();
        b.mesh->mesh = "block";
        b.mesh->texture = name;  // a batch of its own
        b.mesh->tile = y;         // which block it is
    }
    return pile;
}

// The layers of a batch's blocks from the pile's bottom block up, and the order they draw in.
std::vector<float> layersOf(const gl::DrawList& list, const std::string& batch, std::vector<float>* drawn = nullptr) {
    std::vector<std::pair<float, float>> byBlock;  // tile, layer
    for (const gl::BlockInstance& b : list.blocks.at(batch)) {
        byBlock.push_back({b.tile, b.layer});
        if (drawn) drawn->push_back(b.layer);
    }
    std::sort(byBlock.begin(), byBlock.end());
    std::vector<float> layers;
    for (const auto& [height, layer] : byBlock) layers.push_back(layer);
    return layers;
}

TEST_F(GlDrawList, CountsEachBlocksLayerFromTheSideOfItsPileThatFacesTheCamera) {
    // The camera looks down from above both piles.
    platform::GameObject& tall = stack(app.scene(), "tall", 3);
    stack(app.scene(), "low", 1);
    gl::DrawList list = gl::collectDrawList(app.scene());
    std::vector<float> drawn;
    EXPECT_EQ(layersOf(list, "tall", &drawn), (std::vector<float>{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(drawn, (std::vector<float>{0.0f, 1.0f, 2.0f})) << "the nearest block draws first";
    EXPECT_EQ(layersOf(list, "low"), std::vector<float>{0.0f}) << "each pile counts from its own nearest layer";
    // Turned over, the pile's bottom block is the nearest.
    tall.setLocalEulerAngles({0.0f, 0.0f, 180.0f});
    list = gl::collectDrawList(app.scene());
    EXPECT_EQ(layersOf(list, "tall"), (std::vector<float>{0.0f, 1.0f, 2.0f}));
}

}  // namespace
