// [ui][ScreenComponent] the helpers every screen shares, on a small scene built by hand.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/clip.h"
#include "platform/app.h"
#include "preferences/preference_keys.h"
#include "support/test_app.h"
#include "text/localization.h"
#include "ui/scene_names.h"
#include "ui/screen_component.h"

namespace {

using platform::GameObject;

// Opens the helpers to the test.
struct Probe : ui::ScreenComponent {
    using ScreenComponent::labelText;
    using ScreenComponent::leaveFor;
    using ScreenComponent::objectId;
    using ScreenComponent::playClip;
    using ScreenComponent::playSound;
    using ScreenComponent::setLabelFromKey;
};

// Starts each test with a scene of one object, "probe", that carries the Probe component. The
// order matters: the scene file is written, mounted under the path the scene name leads to, and
// started before the object can be found, and the texts are bound last.
struct ScreenComponentTest : ::testing::Test {
    ScreenComponentTest() : t(testing_support::makeTempDirectory("ui")) {
        const std::string file = t.app.dataDirectory() + "/probe.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the scene is read from it.
        std::ofstream(file) << R"({"objects": [{"name": "probe"}]})";
        t.app.resources().mount("scenes/probe.json", file);
        // A constructor can't use ASSERT_, which needs a plain return.
        EXPECT_TRUE(t.app.startScene("probe"));
        probe = &scene().find("probe")->addComponent<Probe>();
        Velmora::Localization::bind(t.app);
    }
    // Runs before the member t is destroyed, so Localization lets go of the app while it still
    // exists.
    ~ScreenComponentTest() override { Velmora::Localization::reset(); }

    platform::Scene& scene() { return t.app.scene(); }
    // Adds an object with an empty text label to the current scene, which keeps it; the caller
    // gets only a reference.
    GameObject& label(const std::string& name) {
        GameObject& o = scene().create(name);
        o.text.emplace();
        return o;
    }

    testing_support::TestApp t;
    // Not owned: the component belongs to an object of the current scene, so the pointer must be
    // fetched again after another startScene.
    Probe* probe = nullptr;
};

TEST_F(ScreenComponentTest, ASoundPlaysOnlyWhileThePreferenceReadsOne) {
    struct Case {
        int stored;  // -1: never written
        int plays;
    };
    // The order counts, as all cases share one preference store: the unwritten case must come
    // before anything is stored. The 2 shows that only exactly 1 turns sound on, not just any
    // nonzero value.
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 0}};
    for (const Case& c : cases) {
        // A new source for each case, so playCount starts afresh and doesn't carry over from the
        // case before.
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
    // Hidden at first, so that finding it active below proves leaveFor showed it.
    loading.setActive(false);

    probe->leaveFor(ui::scenes::Map, loading.id());
    EXPECT_FALSE(content.activeSelf());
    EXPECT_TRUE(loading.activeSelf());
    // The scene is only pending. No frame runs in this test, so the same objects can serve the
    // next calls.
    EXPECT_EQ(t.app.pendingScene(), "Map");

    // A screen whose content bears another name hides that one; a screen without a loading
    // indicator or content only asks for the scene.
    GameObject& other = scene().create("Content");
    // Shown again so the next call can prove it leaves this one alone: "content" and "Content" are
    // different names.
    content.setActive(true);
    probe->leaveFor(ui::scenes::Game, loading.id(), "Content");
    EXPECT_FALSE(other.activeSelf());
    EXPECT_TRUE(content.activeSelf());
    EXPECT_EQ(t.app.pendingScene(), "dualSideGame");
    probe->leaveFor(ui::scenes::MainMenu, {}, "nothing of that name");
    EXPECT_EQ(t.app.pendingScene(), "mainmenu");
    // Content or an indicator that isn't there is accepted silently, unlike a failed objectId
    // lookup, which logs a line.
    EXPECT_TRUE(t.app.log().lines().empty());
}

TEST_F(ScreenComponentTest, AnUnknownObjectOrClipIsLoggedOncePerSceneAndName) {
    GameObject& shown = scene().create("button");
    scene().create("hidden").setActive(false);
    GameObject& animated = scene().create("animated");
    // An empty set of clips, filled with one below. The object "still" gets no set at all, and
    // both ways of lacking a clip must give the same message.
    animated.clips.emplace();
    platform::AnimationClip push;
    push.name = "PushButton";
    push.duration = 0.3f;
    animated.clips->add(std::make_shared<const platform::AnimationClip>(push));
    GameObject& still = scene().create("still");

    EXPECT_EQ(probe->objectId("button"), shown.id());
    probe->playClip(animated.id(), "PushButton");
    EXPECT_TRUE(animated.clips->isPlaying());
    EXPECT_TRUE(t.app.log().lines().empty());

    // Four faults made twice: the second pass must add nothing, leaving four lines and not eight.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_FALSE(probe->objectId("hidden"));  // only active objects are found
        EXPECT_FALSE(probe->objectId("nowhere"));
        probe->playClip(animated.id(), "PushButon");
        probe->playClip(still.id(), "PushButton");
    }
    EXPECT_EQ(t.app.log().lines(), (std::vector<std::string>{
                                       "probe: the scene has no \"hidden\"",
                                       "probe: the scene has no \"nowhere\"",
                                       "probe: \"animated\" has no clip \"PushButon\"",
                                       "probe: \"still\" has no clip \"PushButton\"",
                                   }));
    // An id whose object is gone is no misspelling: nothing to say.
    probe->playClip(platform::ObjectId{}, "PushButton");
    EXPECT_EQ(t.app.log().lines().size(), 4u);

    // The next scene says it again.
    ASSERT_TRUE(t.app.startScene("probe"));
    // The old probe went with its scene. The new one runs in a scene of the same name, so the
    // fifth line shows that a fresh start, not a new name, lets a fault be logged again.
    probe = &scene().find("probe")->addComponent<Probe>();
    EXPECT_FALSE(probe->objectId("nowhere"));
    EXPECT_EQ(t.app.log().lines().size(), 5u);
}

TEST_F(ScreenComponentTest, ALabelFromAKeyIsBrokenToItsWidth) {
    GameObject& rules = label("rules");
    probe->setLabelFromKey(rules.id(), "rulesPart1", 20);
    std::istringstream lines(rules.text->text);
    int count = 0;
    // size() counts bytes, so the limit of 20 holds for bytes here.
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(line.size(), 20u) << line;
    EXPECT_GT(count, 1) << rules.text->text;
    // The fallback text has 14 characters and would fit the width, so it is ruled out by name.
    EXPECT_EQ(rules.text->text.find("Unknown string"), std::string::npos);

    GameObject& unknown = label("unknown");
    probe->setLabelFromKey(unknown.id(), "no such key");
    EXPECT_EQ(probe->labelText(unknown.id()), "Unknown string");

    // An object without a text label keeps none and reads as empty.
    GameObject& plain = scene().create("plain");
    probe->setLabelFromKey(plain.id(), "rulesPart1");
    // Setting a text must not create a label on an object that has none.
    EXPECT_FALSE(plain.text);
    EXPECT_EQ(probe->labelText(plain.id()), "");
}

}  // namespace
