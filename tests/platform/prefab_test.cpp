// [Prefab][Resources] scenes and templates read from JSON: every field is checked for its kind and
// range, and damage is refused with the file, the object and the field, never a throw or a crash.
#include <gtest/gtest.h>

#include "platform/anim/clip.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "support/test_app.h"

namespace {

using platform::Prefab;

std::string fixture(const std::string& name) {
    return std::string(PYRAMIDS_SOURCE_DIR) + "/tests/platform/fixtures/" + name;
}

// A scene of `depth` objects, each the only child of the one before.
std::string nestedObjects(int depth) {
    // One object adds two levels of JSON, itself and its children list, on top of the outer object
    // and list: depth 20 gives 2 * 20 + 2 = 42 levels, within the limit of 64, and depth 10000
    // gives 20002. The innermost children list is empty.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "o", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST(Prefab, AFieldOfTheWrongKindOrOutOfRangeRefusesTheFileNamingObjectAndField) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The numbers are valid JSON that the field cannot hold: 2.5 is not whole, and 1e39 fits a
    // double but is above the largest float, about 3.4e38. Places count from 1 with a parent
    // before its children, so the child without a usable name is #2. A control character in a name
    // is shown as \x0a, which keeps the message on one line.
    const Case cases[] = {
        {R"({"objects": [{"name": "b", "mesh": {"tile": -1e30}}]})",
         R"(object "b": "mesh.tile" must be a whole number that fits in 32 bits)"},
        {R"({"objects": [{"name": "b", "mesh": {"order": 2.5}}]})",
         R"(object "b": "mesh.order" must be a whole number that fits in 32 bits)"},
        {R"({"objects": [{"name": "b", "position": [0, 1e39, 0]}]})",
         R"(object "b": "position" must be a list of 3 numbers that fit in a float)"},
        {R"({"objects": [{"name": "b", "mesh": {"size": [1, 2]}}]})",
         R"(object "b": "mesh.size" must be a list of 3 numbers that fit in a float)"},
        {R"({"objects": [{"name": "b", "text": {"size": "big"}}]})",
         R"(object "b": "text.size" must be a number that fits in a float)"},
        {R"({"objects": [{"name": "b", "camera": {"near": 1e300}}]})",
         R"(object "b": "camera.near" must be a number that fits in a float)"},
        {R"({"objects": [{"name": "b", "sound": {"loop": "yes"}}]})",
         R"(object "b": "sound.loop" must be true or false)"},
        {R"({"objects": [{"name": "b", "mesh": 3}]})", R"(object "b": "mesh" must be an object)"},
        {R"({"objects": [{"name": "b", "active": 1}]})", R"(object "b": "active" must be true or false)"},
        {R"({"objects": [{"name": "b", "clips": [{"name": "c", "loop": 1}]}]})",
         R"(object "b": clip "c": "loop" must be true or false)"},
        {R"({"objects": [{"name": "b", "states": {"open": 1}}]})", R"(object "b": "states.open" must be a string)"},
        {R"({"objects": [{"name": "b", "components": [{"type": "T", "fields": 3}]}]})",
         R"(object "b": "components[0].fields" must be an object)"},
        {R"({"objects": [{"name": "b", "components": [{"type": ""}]}]})",
         R"(object "b": "components[0].type" must be a component's name)"},
        {R"({"objects": [{"name": "b", "children": {}}]})", R"(object "b": "children" must be a list of objects)"},
        // An object without a name is known by its place in the file.
        {R"({"objects": [{"name": "b", "children": [{"name": 5}]}]})", R"(object #2: "name" must be a string)"},
        {R"({"objects": [{"name": "a\nb", "tag": 1}]})", R"(object "a\x0ab": "tag" must be a string)"},
        {R"({"objects": [3]})", R"(object #1 must be an object)"},
        {R"({"objects": []})", R"(needs a non-empty "objects" list)"},
        {"{\"objects\": [", "not valid JSON"},
    };
    testing_support::TestApp t;
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from passing for this one.
        std::string error;
        EXPECT_EQ(Prefab::fromJson(c.json, t.app.resources(), error), nullptr) << c.json;
        // The whole message must match, so a change of wording has to be made in the table too. No
        // file name was passed, hence none leads the text.
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST(Prefab, NestingDeeperThanSixtyFourLevelsIsRefusedBeforeAnyWalk) {
    testing_support::TestApp t;
    std::string error;
    std::shared_ptr<const Prefab> deep = Prefab::fromJson(nestedObjects(20), t.app.resources(), error);
    ASSERT_NE(deep, nullptr) << error;
    ASSERT_EQ(deep->objects.size(), 20u);
    // The tree is stored flat, and parent is an index into the same list: the last of the 20
    // objects, at 19, hangs from the one at 18.
    EXPECT_EQ(deep->objects[19].parent, 18);

    EXPECT_EQ(Prefab::fromJson(nestedObjects(10000), t.app.resources(), error), nullptr);
    EXPECT_EQ(error, "arrays and objects nest deeper than 64 levels");
    // Deep inside a component's fields, which are kept and copied whole, it is refused the same.
    const std::string deepField = R"({"objects": [{"components": [{"type": "T", "fields": {"f": )" +
                                  std::string(100000, '[') + std::string(100000, ']') + "}}]}]}";
    // The call before left the very text expected next, so without this a refusal that sets no
    // message would pass.
    error.clear();
    EXPECT_EQ(Prefab::fromJson(deepField, t.app.resources(), error), nullptr);
    EXPECT_EQ(error, "arrays and objects nest deeper than 64 levels");
}

enum class Side { Front, Back };

// A component with fields of many kinds for the tests below. count, speed and weights start at
// values other than zero or empty, so a field left alone can be told from one that was reset.
struct Probe : platform::Component {
    int count = 1;
    float speed = 2.0f;
    bool on = false;
    std::string label;
    glm::vec3 offset{0.0f};
    platform::ObjectId target;
    platform::TemplateRef prefab;
    Side side = Side::Front;
    std::vector<float> weights{0.5f};
    std::vector<platform::ObjectId> targets;
    void fields(platform::FieldVisitor& v) override {
        v.field("count", count);
        v.field("speed", speed);
        v.field("on", on);
        v.field("label", label);
        v.field("offset", offset);
        v.field("target", target);
        v.field("prefab", prefab);
        v.field("side", side, {{"Front", Side::Front}, {"Back", Side::Back}});
        v.field("weights", weights);
        v.field("targets", targets);
    }
};

TEST(Prefab, ListFieldsAndNamedValuesAreReadFromTheirJsonForm) {
    testing_support::TestApp t;
    // Registering ties the JSON type name to the class and has to come before populate, which
    // otherwise logs that no component has that name.
    t.app.components().add<Probe>("Probe");
    // The targets name an object that comes later in the file, the object itself and a repeat, so
    // names have to be resolved after the objects are made, and the list must keep its order and
    // duplicates.
    const char* scene = R"({"objects": [{"name": "p", "components": [{"type": "Probe", "fields": {
        "side": "Back", "weights": [0.25, 1, 2.5], "targets": ["b", "p", "b"]}}]}, {"name": "b"}]})";
    std::string error;
    std::shared_ptr<const Prefab> prefab = Prefab::fromJson(scene, t.app.resources(), error);
    ASSERT_NE(prefab, nullptr) << error;
    prefab->populate(t.app.scene());

    const Probe& probe = *t.app.scene().find("p")->getComponent<Probe>();
    EXPECT_EQ(probe.side, Side::Back);
    // The default of 0.5 is replaced, not added to, and the whole number 1 is accepted as a float.
    EXPECT_EQ(probe.weights, (std::vector<float>{0.25f, 1.0f, 2.5f}));
    const platform::ObjectId b = t.app.scene().find("b")->id();
    EXPECT_EQ(probe.targets, (std::vector<platform::ObjectId>{b, t.app.scene().find("p")->id(), b}));
    EXPECT_TRUE(t.app.log().lines().empty());
}

TEST(Prefab, AComponentFieldThatCannotBeSetIsLoggedWithItsPlaceAndKeepsItsDefault) {
    testing_support::TestApp t;
    t.app.components().add<Probe>("Probe");
    // Each field of p's Probe except label gets a value it cannot take, and two more entries name
    // a field and a component that do not exist. q comes after them to show that populate carries
    // on past the damage.
    const char* scene = R"({"objects": [{"name": "p", "components": [
        {"type": "Probe", "fields": {"count": 1e30, "speed": 1e300, "on": 1, "label": "kept", "offset": [1, 2, "3"],
                                     "target": "nobody", "prefab": "blocks/none", "extra\r": 0, "side": "Sideways",
                                     "weights": [1, "2"], "targets": ["p", "nobody", 7]}},
        {"type": "Nope"}]},
        {"name": "q", "components": [{"type": "Probe", "fields": {"side": 1, "targets": ["nobody", "p"]}}]}]})";
    std::string error;
    // Loading succeeds because the values inside fields are held against the component's own
    // fields only in populate. The last argument is the name that leads each message about an
    // object.
    std::shared_ptr<const Prefab> prefab = Prefab::fromJson(scene, t.app.resources(), error, "scenes/probe.json");
    ASSERT_NE(prefab, nullptr) << error;
    prefab->populate(t.app.scene());

    const Probe* probe = t.app.scene().find("p")->getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 1);
    EXPECT_EQ(probe->speed, 2.0f);
    EXPECT_FALSE(probe->on);
    EXPECT_EQ(probe->label, "kept");
    // One bad item refuses the whole vector, so the 1 and 2 before it are not stored either.
    EXPECT_EQ(probe->offset, glm::vec3(0.0f));
    EXPECT_EQ(probe->prefab, nullptr);
    EXPECT_EQ(probe->side, Side::Front);
    EXPECT_EQ(probe->weights, std::vector<float>{0.5f});
    // The 7 is not a string, so the list is refused as a whole: even p is dropped, and the unknown
    // name in it gets no line of its own.
    EXPECT_TRUE(probe->targets.empty());
    // In a list of objects, the names that find one are kept.
    const Probe& other = *t.app.scene().find("q")->getComponent<Probe>();
    EXPECT_EQ(other.side, Side::Front);
    // Here both items are strings, so only the name that finds nothing is left out and p moves up
    // to index 0. The log speaks of targets[0], the place in the JSON.
    EXPECT_EQ(other.targets, std::vector<platform::ObjectId>{t.app.scene().find("p")->id()});
    // The missing template accounts for two lines, one for the field and one for the template's
    // path. The loop below checks counts only, so the order of the lines is not fixed.
    const char* expected[] = {
        R"(scenes/probe.json: object "p": Probe.count must be a whole number that fits in 32 bits)",
        R"(scenes/probe.json: object "p": Probe.speed must be a number that fits in a float)",
        R"(scenes/probe.json: object "p": Probe.on must be true or false)",
        R"(scenes/probe.json: object "p": Probe.offset must be a list of 3 numbers that fit in a float)",
        R"(scenes/probe.json: object "p": Probe.target names no object: "nobody")",
        R"(scenes/probe.json: object "p": Probe.prefab names no template: "blocks/none")",
        R"(scenes/probe.json: object "p": Probe.side must be one of "Front", "Back")",
        R"(scenes/probe.json: object "p": Probe.weights must be a list, each item a number that fits in a float)",
        R"(scenes/probe.json: object "p": Probe.targets must be a list, each item a string)",
        R"(scenes/probe.json: object "p": Probe has no field "extra\x0d")",
        R"(scenes/probe.json: object "q": Probe.side must be one of "Front", "Back")",
        R"(scenes/probe.json: object "q": Probe.targets[0] names no object: "nobody")",
        R"(scenes/probe.json: object "p": no component named "Nope")",
        "template missing: templates/blocks/none",
    };
    for (const char* line : expected) EXPECT_EQ(t.app.log().count(line), 1) << line;
    // With each line found once and the totals equal, an unexpected extra line fails the test too.
    EXPECT_EQ(t.app.log().lines().size(), std::size(expected));
}

TEST(Resources, ADamagedClipTemplateOrSceneFileIsLoggedOnceAndTheGameGoesOn) {
    testing_support::TestApp t;
    platform::ResourceLoader& resources = t.app.resources();
    // mount makes a fixture answer for a resource path. The loads below pass the bare name, and
    // the folder and extension are added to it.
    resources.mount("anims/loopAsNumber.json", fixture("anims/loopAsNumber.json"));
    resources.mount("templates/farTile.json", fixture("templates/farTile.json"));
    resources.mount("scenes/durationAsText.json", fixture("scenes/durationAsText.json"));

    EXPECT_EQ(resources.loadClip("loopAsNumber"), nullptr);
    EXPECT_EQ(t.app.log().count(R"(anims/loopAsNumber.json: clip "loopAsNumber": "loop" must be true or false)"), 1);
    EXPECT_EQ(resources.loadTemplate("farTile"), nullptr);
    EXPECT_EQ(t.app.log().count(
                  R"(templates/farTile.json: object "block": "mesh.tile" must be a whole number that fits in 32 bits)"),
              1);
    EXPECT_FALSE(t.app.startScene("durationAsText"));
    EXPECT_EQ(t.app.log().count(R"(scenes/durationAsText.json: object "button": clip "push": "duration" must be a )"
                                R"(number that fits in a float)"),
              1);
    // One line for each damaged file and nothing else, so a failed load is not reported a second
    // time by its caller.
    EXPECT_EQ(t.app.log().lines().size(), 3u);

    // The scene shown before is still there and keeps running.
    EXPECT_EQ(t.app.scene().name(), "");
    // A frame after the failed start shows that the scene in place can still be updated, and the
    // start after it shows that the failure does not block a later scene.
    t.app.frame(1.0f / 60.0f);
    EXPECT_TRUE(t.app.startScene("splash"));
}

}  // namespace
