// [Resources][Templates] a template that extends another: laid over its base by name, the chain of
// bases bounded and never circular, a fault anywhere on it logged with the file at fault; an
// object of a scene or template that instances a template; numbered names of one tile template.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "support/test_app.h"

namespace {

using platform::Prefab;

// Writes small JSON templates to a temporary folder, mounts them under template paths and checks
// what the app's resource loader makes of them. Loading a template follows "extends" from file to
// file and lays each over its base; resolveInstances does the like for objects in a scene
// document, which Prefab::fromDocument then turns into a flat list of objects. Template faults are
// read from the log, while instance faults come back in an error string. Templates have to be
// served before the load that needs them, since the loader keeps its results, refusals included.
struct TemplateExtension : ::testing::Test {
    // Serves `json` as the template `path`.
    void serve(const std::string& path, const std::string& json) {
        // Files are numbered, so a path with a slash such as "pieces/tile" needs no folder of its
        // own and no two templates share a file.
        const std::string file = folder + "/" + std::to_string(served++) + ".json";
        std::ofstream(file) << json;
        // The loader's messages name this mounted path, not the numbered file behind it, which is
        // why the tests can compare them as fixed text.
        t.app.resources().mount("templates/" + path + ".json", file);
    }
    // Builds a template with one root object over `base`. Both strings are pasted in unescaped, so
    // `base` may not contain quotes and `root` must be a complete JSON object.
    std::string extending(const std::string& base, const std::string& root = R"({"name": "r"})") {
        return R"({"extends": ")" + base + R"(", "objects": [)" + root + "]}";
    }

    testing_support::TestApp t;
    std::string folder = testing_support::makeTempDirectory("templates");
    int served = 0;
};

TEST_F(TemplateExtension, ChildrenAreOverriddenByNameAndTheRestIsAddedAfterTheBases) {
    serve("base", R"({"objects": [{"name": "base", "scale": [0.5, 0.5, 0.5], "children": [
        {"name": "panel", "mesh": {"shape": "quad", "sprite": "panel", "order": 10},
         "components": [{"type": "Label", "fields": {"key": "yes", "lines": 2}}],
         "children": [{"name": "header", "text": {"text": "", "size": 0.3}}]},
        {"name": "ok", "collider": {"size": [1, 1, 0.05]}}]}]})");
    // The middle link changes one flag of one child, which shows that an override may come from
    // any level of the chain.
    serve("middle", extending("base", R"({"name": "middle", "children": [{"name": "ok", "active": false}]})"));
    serve("win", extending("middle", R"({"name": "win", "children": [
        {"name": "panel", "mesh": {"order": 13},
         "components": [{"type": "Label", "fields": {"key": "no"}}, {"type": "Other"}],
         "children": [{"name": "header", "position": [0, 1, 0]}, {"name": "time"}]},
        {"name": "note"}]})"));

    std::shared_ptr<const Prefab> win = t.app.resources().loadTemplate("win");
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(t.app.log().lines().empty());
    platform::GameObject& root = t.app.scene().instantiate(*win, {}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(root.name, "win");
    // Only the lowest base gives a scale; it passes through two templates that don't mention it.
    EXPECT_EQ(root.local.scale, glm::vec3(0.5f));

    std::vector<std::string> children;
    for (platform::ObjectId id : root.children()) children.push_back(t.app.scene().get(id)->name);
    // "panel" and "ok" keep the places they have in the base although "win" lists only one of
    // them; the name new to the chain comes last.
    EXPECT_EQ(children, (std::vector<std::string>{"panel", "ok", "note"}));
    EXPECT_FALSE(root.findChild("ok")->activeSelf());
    // `middle` named this child only to hide it, so the collider from `base` has to survive.
    EXPECT_TRUE(root.findChild("ok")->collider.has_value());

    const platform::GameObject& panel = *root.findChild("panel");
    // The mesh is merged field by field: "win" gives an order alone, and 13 replaces 10 while the
    // shape and sprite stay.
    EXPECT_EQ(panel.mesh->mesh, "quad");
    EXPECT_EQ(panel.mesh->sprite, "panel");
    EXPECT_EQ(panel.mesh->order, 13);
    const platform::GameObject& header = *panel.findChild("header");
    EXPECT_EQ(header.local.position, glm::vec3(0, 1, 0));
    // The text comes from the base and the position from "win", two levels below the root, so
    // merging by name goes on through the children.
    EXPECT_EQ(header.text->size, 0.3f);
    EXPECT_NE(panel.findChild("time"), nullptr);

    // A component of the same type takes the fields the file gives over the base's.
    const Prefab::ObjectData& panelData = win->objects[1];
    ASSERT_EQ(panelData.components.size(), 2u);
    EXPECT_EQ(panelData.components[0].type, "Label");
    EXPECT_EQ(panelData.components[0].fields, (nlohmann::json{{"key", "no"}, {"lines", 2}}));
    EXPECT_EQ(panelData.components[1].type, "Other");
}

TEST_F(TemplateExtension, AFaultOnTheChainIsLoggedWithItsFileAndNothingIsMade) {
    struct Case {
        const char* path;
        const char* logged;
    };
    serve("self", extending("self"));
    // Asked for "a", the loader reaches "b" and finds that it leads back to "a", so the line names
    // b.json, where the circle closes.
    serve("a", extending("b"));
    serve("b", extending("a"));
    serve("lone", extending("nowhere"));
    serve("damaged", R"({"objects": [)");
    // Sound in itself: the log has to name damaged.json, the file to mend, and not the one that
    // was asked for.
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
        // Emptied for each case, so that the comparison of the whole log also proves that no
        // second line was written.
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
    // Each ti extends t(i+1), down to t9, which has no base.
    for (int i = 8; i >= 0; --i) serve(link(i), extending(link(i + 1)));
    ASSERT_NE(t.app.resources().loadTemplate("t1"), nullptr);  // eight bases: t2 ... t9
    // Nine bases, t1 to t9. Since t1 has just been loaded with its eight, this also shows that a
    // base already loaded still counts with everything beneath it.
    EXPECT_EQ(t.app.resources().loadTemplate("t0"), nullptr);
    EXPECT_EQ(t.app.log().lines(), std::vector<std::string>{"templates/t0.json: stands on more than 8 bases"});
}

TEST_F(TemplateExtension, ASceneCannotExtend) {
    std::string error;
    // Parsing a document by itself does not follow bases, so the key is refused rather than
    // ignored; otherwise the result would silently lack everything the base holds.
    EXPECT_EQ(Prefab::fromJson(extending("base"), t.app.resources(), error), nullptr);
    EXPECT_EQ(error, R"("extends" is resolved by the resource loader, for templates only)");
}

TEST_F(TemplateExtension, AnInstanceIsTheTemplateWithTheObjectLaidOverItAndItsNameGivenToTheParts) {
    // "{name}" stands for the name of the instancing object, both in field values and in the names
    // of children. "Map" has no such mark and must come through unchanged.
    serve("button", R"({"objects": [{"name": "button", "scale": [0.5, 0.5, 0.5],
        "components": [{"type": "Level", "fields": {"Closed": "{name}Closed", "Map": "Map", "LevelName": 1}}],
        "children": [{"name": "{name}Closed", "mesh": {"shape": "quad", "sprite": "locked"}},
                     {"name": "{name}Text", "text": {"text": "", "size": 0.5}}]}]})");
    // A template may itself hold instances, which are resolved with it.
    serve("row", R"({"objects": [{"name": "row", "children": [{"instance": "button", "name": "first{name}"}]}]})");
    nlohmann::json scene = nlohmann::json::parse(R"({"objects": [{"name": "list", "children": [
        {"instance": "button", "name": "Level7", "position": [1, 2, 0],
         "components": [{"type": "Level", "fields": {"LevelName": 7}}],
         "children": [{"name": "Level7Text", "position": [0, 0, -0.05]}, {"name": "badge"}]},
        {"instance": "row", "name": "Row"}]}]})");
    std::string error;
    const int reads = t.app.resources().readCount();
    // Rewrites the document in place and has to run before fromDocument, which is then given plain
    // objects.
    ASSERT_TRUE(t.app.resources().resolveInstances(scene, error)) << error;
    // "button" is needed twice, by Level7 and inside "row", but read once; "row" is the second
    // read.
    EXPECT_EQ(t.app.resources().readCount(), reads + 2);  // each template's file once, however often used
    std::shared_ptr<const Prefab> made = Prefab::fromDocument(scene, t.app.resources(), error);
    ASSERT_NE(made, nullptr) << error;

    std::vector<std::string> names;
    for (const Prefab::ObjectData& o : made->objects) names.push_back(o.name);
    // Depth first, each object followed by its children. "Level7Text" appears once: the template's
    // "{name}Text" got its final name before the scene's child of that name was laid over it,
    // while "badge" matched nothing and was appended.
    EXPECT_EQ(names, (std::vector<std::string>{"list", "Level7", "Level7Closed", "Level7Text", "badge", "Row",
                                               "firstRow", "firstRowClosed", "firstRowText"}));
    const Prefab::ObjectData& button = made->objects[1];
    // The position is the scene's and the scale the template's, as with a template laid over its
    // base.
    EXPECT_EQ(button.transform.position, glm::vec3(1, 2, 0));
    EXPECT_EQ(button.transform.scale, glm::vec3(0.5f));
    ASSERT_EQ(button.components.size(), 1u);
    // Three outcomes in one component: Closed has its mark filled in, Map is untouched, and
    // LevelName takes the scene's 7 over the template's 1.
    EXPECT_EQ(button.components[0].fields,
              (nlohmann::json{{"Closed", "Level7Closed"}, {"Map", "Map"}, {"LevelName", 7}}));
    EXPECT_EQ(made->objects[2].mesh->sprite, "locked");
    EXPECT_EQ(made->objects[3].transform.position, glm::vec3(0, 0, -0.05f));
    // The scene gave this child only a position, so its text still comes from the template.
    EXPECT_EQ(made->objects[3].text->size, 0.5f);
    // Parents are indices into the same list: 1 is Level7.
    EXPECT_EQ(made->objects[4].parent, 1);
    // The nested instance is named in its template as "first{name}", which "Row" then completes.
    EXPECT_EQ(made->objects[6].parent, 5);
    // The completed name is passed on in turn: "first{name}" under "Row" becomes "firstRow", and
    // the button's "{name}Closed" becomes "firstRowClosed" beneath it.
    EXPECT_EQ(made->objects[7].parent, 6);
    EXPECT_TRUE(t.app.log().lines().empty());
}

TEST_F(TemplateExtension, AnInstanceThatCannotBeResolvedNamesTheFileAtFault) {
    // Contains itself as a child. Unlike a circle of bases, this is stopped by the limit on depth,
    // and the message says so.
    serve("loop", R"({"objects": [{"name": "loop", "children": [{"instance": "loop"}]}]})");
    serve("twoRoots", R"({"objects": [{"name": "x"}, {"name": "y"}]})");
    // The fault lies one level down: the error names the template that could not be found, not the
    // one that asked for it.
    serve("onMissing", R"({"objects": [{"name": "r", "instance": "nowhere"}]})");
    struct Case {
        const char* object;
        const char* error;
    };
    const Case cases[] = {
        {R"({"instance": "nowhere"})", "template missing: templates/nowhere"},
        {R"({"instance": 3})", R"("instance" must be a template's path)"},
        {R"({"instance": ""})", R"("instance" must be a template's path)"},
        {R"({"instance": "twoRoots"})", "templates/twoRoots.json: a template that is instanced has one root object"},
        {R"({"instance": "loop"})", "templates/loop.json: instances nest more than 8 deep"},
        {R"({"instance": "onMissing"})", "template missing: templates/nowhere"},
    };
    for (const Case& c : cases) {
        // Parsed anew for each case because resolveInstances changes the document it is given. The
        // object sits below a root, so nested objects are covered as well.
        nlohmann::json scene = nlohmann::json::parse(std::string(R"({"objects": [{"name": "a", "children": [)") +
                                                     c.object + "]}]}");
        std::string error;
        EXPECT_FALSE(t.app.resources().resolveInstances(scene, error)) << c.object;
        EXPECT_EQ(error, c.error) << c.object;
    }
    // A document read without the loader refuses what it cannot resolve.
    std::string error;
    // The message names the object because there is no file to name: the text was passed in
    // directly.
    EXPECT_EQ(Prefab::fromJson(R"({"objects": [{"name": "a", "instance": "button"}]})", t.app.resources(), error),
              nullptr);
    EXPECT_EQ(error, R"(object "a": "instance" is resolved by the resource loader, in scenes and templates it reads)");
}

TEST_F(TemplateExtension, ANumberedNameIsTheTileTemplateShowingThatTile) {
    // "tiles" is a range with both ends included: 1 and 39 are found below, 0 and 40 are not.
    serve("pieces/tile", R"({"tiles": [1, 39], "objects": [{"name": "block", "tag": "block",
        "mesh": {"shape": "block", "texture": "textures/tiles", "tile": 1}}]})");
    // Shows tile 2 on purpose: were the tile template used for this name, the result would be 5.
    serve("pieces/5", R"({"objects": [{"name": "own", "mesh": {"tile": 2}}]})");  // a file of its own wins
    struct Case {
        const char* path;
        int tile;  // 0: no such template
    };
    // The number has to be written plainly, so "07" is missing though 7 is in range. "others/3"
    // fails because no tile template is served in that folder.
    const Case cases[] = {{"pieces/1", 1}, {"pieces/17", 17}, {"pieces/39", 39}, {"pieces/5", 2}, {"pieces/0", 0},
                          {"pieces/40", 0}, {"pieces/07", 0}, {"pieces/-3", 0}, {"others/3", 0}};
    for (const Case& c : cases) {
        std::shared_ptr<const Prefab> made = t.app.resources().loadTemplate(c.path);
        if (!c.tile) {
            EXPECT_EQ(made, nullptr) << c.path;
            // Each path is asked for once, so exactly one line may name it.
            EXPECT_EQ(t.app.log().count(std::string("template missing: templates/") + c.path), 1) << c.path;
            continue;
        }
        ASSERT_NE(made, nullptr) << c.path;
        // For "pieces/17" the template's own tile 1 has been replaced by 17, the number in the
        // name.
        EXPECT_EQ(made->objects[0].mesh->tile, c.tile) << c.path;
        // Tile 2 marks "pieces/5", whose own file gives neither tag nor texture. The others must
        // keep both from the tile template.
        if (c.tile != 2) {
            EXPECT_EQ(made->objects[0].tag, "block");
            EXPECT_EQ(made->objects[0].mesh->texture, "textures/tiles");
        }
    }
}

}  // namespace
