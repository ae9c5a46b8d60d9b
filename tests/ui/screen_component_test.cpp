// [ui][ScreenComponent] the helpers every screen shares, on a small scene built by hand.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/preference_keys.h"
#include "platform/app.h"
#include "support/test_app.h"
#include "text/localization.h"
#include "ui/screen_component.h"

namespace {

using platform::GameObject;

// Opens the helpers to the test.
struct Probe : ui::ScreenComponent {
    using ScreenComponent::labelText;
    using ScreenComponent::leaveFor;
    using ScreenComponent::objectId;
    using ScreenComponent::playSound;
    using ScreenComponent::requiredObjectId;
    using ScreenComponent::setLabelFromKey;
    using ScreenComponent::showLoading;
};

// Starts each test from a scene with one object, "probe", which carries the component under test.
// Scene objects hold their own state, so the tests add whatever else they need with create() or
// label().
struct ScreenComponentTest : ::testing::Test {
    ScreenComponentTest() : t(testing_support::makeTempDirectory("ui")) {
        const std::string file = t.app.dataDirectory() + "/probe.json";
        std::ofstream(file) << R"({"objects": [{"name": "probe"}]})";
        // Mounted before startScene, which then finds the scene by the name "probe".
        t.app.resources().mount("scenes/probe.json", file);
        EXPECT_TRUE(t.app.startScene("probe"));
        probe = &scene().find("probe")->addComponent<Probe>();
        Velmora::Localization::bind(t.app);
    }
    // The body runs before the members are destroyed, so Localization is reset while the app it
    // was bound to still exists.
    ~ScreenComponentTest() override { Velmora::Localization::reset(); }

    platform::Scene& scene() { return t.app.scene(); }
    GameObject& label(const std::string& name) {
        GameObject& o = scene().create(name);
        // A created object has no text until this. The helpers write to a label only where one is
        // present, as the "plain" object below shows.
        o.text.emplace();
        return o;
    }

    testing_support::TestApp t;
    Probe* probe = nullptr;
};

TEST_F(ScreenComponentTest, ASoundPlaysOnlyWhileThePreferenceReadsOne) {
    struct Case {
        int stored;  // -1: never written
        int plays;
    };
    // The order matters: the preference store lives through the whole loop, so the unwritten case
    // must come first. The 2 shows that the value is compared with one, not merely tested for
    // being nonzero.
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 0}};
    for (const Case& c : cases) {
        // A new source for each case keeps the expected counts independent: 1 for the third case
        // is its own play, not a running total.
        GameObject& source = scene().create("sound " + std::to_string(c.stored));
        source.sound.emplace();
        if (c.stored >= 0) t.app.prefs().setInt(GameSettings::PreferenceKeys::Sound, c.stored);
        probe->playSound(source.id());
        EXPECT_EQ(source.sound->playCount, c.plays) << c.stored;
    }
    probe->playSound(scene().create("silent").id());  // an object without a sound source is no fault
}

TEST_F(ScreenComponentTest, LeavingHidesTheContentShowsTheLoadingIndicatorAndAsksForTheScene) {
    GameObject& content = scene().create("content");
    GameObject& loading = scene().create("Loading");
    // Hidden first, so that finding it active afterwards proves the helper turned it on.
    loading.setActive(false);

    probe->leaveFor("Map", loading.id());
    EXPECT_FALSE(content.activeSelf());
    EXPECT_TRUE(loading.activeSelf());
    EXPECT_EQ(t.app.pendingScene(), "Map");

    // A screen whose content bears another name hides that one, and nothing is loaded yet.
    GameObject& other = scene().create("Content");
    // Undoes the first half: "content" must be active again to show that only the named object is
    // hidden, and the pending "Map" must be replaced to show that showLoading requests no scene.
    content.setActive(true);
    t.app.loadScene("");
    probe->showLoading(loading.id(), "Content");
    EXPECT_FALSE(other.activeSelf());
    EXPECT_TRUE(content.activeSelf());
    EXPECT_EQ(t.app.pendingScene(), "");
}

TEST_F(ScreenComponentTest, AnObjectTheSceneMustSupplyIsLoggedWhenMissing) {
    GameObject& shown = scene().create("button");
    scene().create("hidden").setActive(false);
    EXPECT_EQ(probe->objectId("button"), shown.id());
    EXPECT_FALSE(probe->objectId("hidden"));  // only active objects are found
    EXPECT_FALSE(probe->objectId("nowhere"));
    // Checked before requiredObjectId is called: the two failed objectId lookups above must leave
    // the log empty.
    EXPECT_TRUE(t.app.log().lines().empty());

    EXPECT_EQ(probe->requiredObjectId("button"), shown.id());
    EXPECT_FALSE(probe->requiredObjectId("nowhere"));
    // One line in total means the successful lookup of "button" logged nothing. It is an ASSERT
    // because the next line reads element 0.
    ASSERT_EQ(t.app.log().lines().size(), 1u);
    EXPECT_EQ(t.app.log().lines()[0], "probe: the scene has no \"nowhere\"");
}

TEST_F(ScreenComponentTest, ALabelFromAKeyIsBrokenToItsWidth) {
    GameObject& rules = label("rules");
    probe->setLabelFromKey(rules.id(), "rulesPart1", 20);
    std::istringstream lines(rules.text->text);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(line.size(), 20u) << line;
    // Without this, a text short enough for one line would pass the width check with no break
    // made. The fallback "Unknown string" has 14 characters and would fit in 20 too.
    EXPECT_GT(count, 1) << rules.text->text;
    EXPECT_EQ(rules.text->text.find("Unknown string"), std::string::npos);

    GameObject& unknown = label("unknown");
    probe->setLabelFromKey(unknown.id(), "no such key");
    EXPECT_EQ(probe->labelText(unknown.id()), "Unknown string");

    // An object without a text label keeps none and reads as empty.
    GameObject& plain = scene().create("plain");
    probe->setLabelFromKey(plain.id(), "rulesPart1");
    EXPECT_FALSE(plain.text);
    EXPECT_EQ(probe->labelText(plain.id()), "");
}

}  // namespace
