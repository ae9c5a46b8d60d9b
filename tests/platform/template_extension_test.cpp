// [Resources][Templates] a template that extends another: laid over its base by name, the chain of
// bases bounded and never circular, a fault anywhere on it logged with the file at fault.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "support/test_app.h"

namespace {

using platform::Prefab;

// Writes small JSON templates to a temporary folder, mounts each under a template path and loads
// them through the resource loader, which follows "extends" from file to file. Successful loads
// are checked on the merged Prefab and on the objects made from it, refused ones on the exact
// lines in the log. A base is looked up only when a load reaches it, so templates can be served in
// any order and can even name each other.
struct TemplateExtension : ::testing::Test {
    // Serves `json` as the template `path`.
    void serve(const std::string& path, const std::string& json) {
        // The running number keeps the real file names unique and flat whatever the template path
        // looks like. Log lines are expected to name the mounted path, not this file.
        const std::string file = folder + "/" + std::to_string(served++) + ".json";
        std::ofstream(file) << json;
        t.app.resources().mount("templates/" + path + ".json", file);
    }
    std::string extending(const std::string& base, const std::string& root = R"({"name": "r"})") {
        return R"({"extends": ")" + base + R"(", "objects": [)" + root + "]}";
    }

    testing_support::TestApp t;
    std::string folder = testing_support::makeTempDirectory("templates");
    int served = 0;
};

TEST_F(TemplateExtension, ChildrenAreOverriddenByNameAndTheRestIsAddedAfterTheBases) {
    // The bottom layer holds the values that the later ones leave out and that must survive: the
    // root's scale, the panel's shape and sprite, the label's "lines", the header's text size and
    // the collider of "ok".
    serve("base", R"({"objects": [{"name": "base", "scale": [0.5, 0.5, 0.5], "children": [
        {"name": "panel", "mesh": {"shape": "quad", "sprite": "panel", "order": 10},
         "components": [{"type": "Label", "fields": {"key": "yes", "lines": 2}}],
         "children": [{"name": "header", "text": {"text": "", "size": 0.3}}]},
        {"name": "ok", "collider": {"size": [1, 1, 0.05]}}]}]})");
    // Only "active" is given for "ok", so its collider has to come through from the base.
    serve("middle", extending("base", R"({"name": "middle", "children": [{"name": "ok", "active": false}]})"));
    // The top layer changes values at three depths (the panel's order, its label's key, the
    // header's position) and adds "Other", "time" and "note".
    serve("win", extending("middle", R"({"name": "win", "children": [
        {"name": "panel", "mesh": {"order": 13},
         "components": [{"type": "Label", "fields": {"key": "no"}}, {"type": "Other"}],
         "children": [{"name": "header", "position": [0, 1, 0]}, {"name": "time"}]},
        {"name": "note"}]})"));

    std::shared_ptr<const Prefab> win = t.app.resources().loadTemplate("win");
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(t.app.log().lines().empty());
    platform::GameObject& root = t.app.scene().instantiate(*win, {}, glm::quat(1, 0, 0, 0));
    // The three roots have different names yet are laid over each other: a root matches by being
    // the root, children match by name. The topmost name wins, while the scale comes from the base
    // two levels down.
    EXPECT_EQ(root.name, "win");
    EXPECT_EQ(root.local.scale, glm::vec3(0.5f));

    std::vector<std::string> children;
    for (platform::ObjectId id : root.children()) children.push_back(t.app.scene().get(id)->name);
    // Overridden children keep the place the base gave them; only the new "note" goes to the end.
    EXPECT_EQ(children, (std::vector<std::string>{"panel", "ok", "note"}));
    EXPECT_FALSE(root.findChild("ok")->activeSelf());
    EXPECT_TRUE(root.findChild("ok")->collider.has_value());

    const platform::GameObject& panel = *root.findChild("panel");
    EXPECT_EQ(panel.mesh->mesh, "quad");
    EXPECT_EQ(panel.mesh->sprite, "panel");
    EXPECT_EQ(panel.mesh->order, 13);
    const platform::GameObject& header = *panel.findChild("header");
    EXPECT_EQ(header.local.position, glm::vec3(0, 1, 0));
    EXPECT_EQ(header.text->size, 0.3f);
    EXPECT_NE(panel.findChild("time"), nullptr);

    // A component of the same type takes the fields the file gives over the base's.
    const Prefab::ObjectData& panelData = win->objects[1];
    ASSERT_EQ(panelData.components.size(), 2u);
    EXPECT_EQ(panelData.components[0].type, "Label");
    // "key" comes from the top layer and "lines" from the base, so fields are merged one by one
    // rather than replaced as a set.
    EXPECT_EQ(panelData.components[0].fields, (nlohmann::json{{"key", "no"}, {"lines", 2}}));
    EXPECT_EQ(panelData.components[1].type, "Other");
}

TEST_F(TemplateExtension, AFaultOnTheChainIsLoggedWithItsFileAndNothingIsMade) {
    struct Case {
        const char* path;
        const char* logged;
    };
    serve("self", extending("self"));
    // Loading "a" leads to "b", which names "a" again. The expected line blames b.json, the file
    // whose link closes the circle.
    serve("a", extending("b"));
    serve("b", extending("a"));
    serve("lone", extending("nowhere"));
    serve("damaged", R"({"objects": [)");
    // The damaged file is reached only through this one, so the log has to name the base and not
    // the template that was asked for.
    serve("onDamaged", extending("damaged"));
    serve("twoRoots", R"({"objects": [{"name": "x"}, {"name": "y"}]})");
    serve("onTwoRoots", extending("twoRoots"));
    serve("numbered", R"({"extends": 3, "objects": [{"name": "r"}]})");
    serve("emptyBase", R"({"extends": "", "objects": [{"name": "r"}]})");
    const Case cases[] = {
        {"self", R"(templates/self.json: the chain of bases comes back: "self" -> "self")"},
        {"a", R"(templates/b.json: the chain of bases comes back: "a" -> "b" -> "a")"},
        {"lone", R"(templates/lone.json: its base "nowhere" is missing)"},
        {"onDamaged", "templates/damaged.json: not valid JSON"},
        {"onTwoRoots", "templates/twoRoots.json: a template that extends or is extended has one root object"},
        {"numbered", R"(templates/numbered.json: "extends" must be a string)"},
        {"emptyBase", R"(templates/emptyBase.json: "extends" must be a template's path)"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the comparison below covers the whole log and also
        // catches a fault reported a second time by the extending file.
        t.app.log().clear();
        EXPECT_EQ(t.app.resources().loadTemplate(c.path), nullptr) << c.path;
        EXPECT_EQ(t.app.log().lines(), std::vector<std::string>{c.logged}) << c.path;
        // The refusal is kept: asking again logs nothing more.
        EXPECT_EQ(t.app.resources().loadTemplate(c.path), nullptr);
        EXPECT_EQ(t.app.log().lines().size(), 1u) << c.path;
    }
}

TEST_F(TemplateExtension, AChainOfMoreThanEightBasesIsRefused) {
    const auto link = [](int i) {
        std::string name = "t";
        return name += std::to_string(i);  // not "t" + ..., which g++ 12 warns about wrongly
    };
    serve("t9", R"({"objects": [{"name": "deepest"}]})");
    // Each template extends the next higher number, from t8 on t9 up to t0 on t1, which puts nine
    // bases under t0 and eight under t1.
    for (int i = 8; i >= 0; --i) serve(link(i), extending(link(i + 1)));
    ASSERT_NE(t.app.resources().loadTemplate("t1"), nullptr);  // eight bases: t2 ... t9
    // t1 has already loaded by now, yet its own bases still count towards the limit for t0.
    EXPECT_EQ(t.app.resources().loadTemplate("t0"), nullptr);
    // Being the only line, it also shows that loading t1 logged nothing.
    EXPECT_EQ(t.app.log().lines(), std::vector<std::string>{"templates/t0.json: stands on more than 8 bases"});
}

TEST_F(TemplateExtension, ASceneCannotExtend) {
    std::string error;
    // No template called "base" is served here; the error is about the key itself, not about a
    // base that is missing.
    EXPECT_EQ(Prefab::fromJson(extending("base"), t.app.resources(), error), nullptr);
    EXPECT_EQ(error, R"("extends" is resolved by the resource loader, for templates only)");
}

}  // namespace
