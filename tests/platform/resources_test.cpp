// [Resources] the assets root, templates, and the caps on what a resource read takes in.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/resources.h"
#include "platform/scene/prefab.h"
#include "platform/sha256.h"
#include "support/test_app.h"

namespace {

// Exercises platform::ResourceLoader on real files and reads its behaviour back from returned
// values, the read count and the app's log. Two tests use the loader that a TestApp owns. Two
// others fill a temporary directory and put a second loader over it, handing it the app's log so
// that exact lines can be compared. The SHA-256 test stands apart and calls the hash function
// directly. Exact log counts work because each test makes its own TestApp.
TEST(Resources, PathsThatLeaveTheAssetsRootAreRefused) {
    // The rule is about spelling as well as destination: "Levels//d1" and "./Levels/d1" would stay
    // under the root, yet they are refused too. "Levels/../../README.md" goes one level down and
    // two up, so it ends one above the root.
    const char* refused[] = {"../CMakeLists.txt", "Levels/../../README.md", "/etc/passwd", "Levels//d1",
                             "./Levels/d1",       "Levels\\d1",            "C:/x",        ""};
    testing_support::TestApp t;
    for (const char* path : refused) {
        EXPECT_FALSE(platform::ResourceLoader::isConfined(path)) << path;
        EXPECT_FALSE(t.app.resources().loadText(path).has_value()) << path;
    }
    // isConfined is called without a loader or log, so these lines come from loadText, one for
    // each path in the list.
    EXPECT_EQ(t.app.log().count("refused"), 8);
    // Without an accepted path, a check that refused everything would pass this test.
    EXPECT_TRUE(platform::ResourceLoader::isConfined("Levels/d1"));
}

TEST(Resources, TemplatesAreParsedOnceAndClonedWithTheirParts) {
    testing_support::TestApp t;
    auto first = t.app.resources().loadTemplate("blocks/7");
    // Taken after the first load, so whatever that load read is already in the number and the
    // second must add nothing.
    const int reads = t.app.resources().readCount();
    auto again = t.app.resources().loadTemplate("blocks/7");
    // Two null pointers would compare equal below, and *first is dereferenced later, so a failed
    // load has to stop the test here.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(t.app.resources().readCount(), reads);
    platform::GameObject& block = t.app.scene().instantiate(*first, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(block.tag, "block");
    ASSERT_TRUE(block.collider.has_value());
    EXPECT_FLOAT_EQ(block.collider->size.x, 0.669f);
    EXPECT_EQ(block.position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(t.app.resources().loadTemplate("blocks/99"), nullptr);
    EXPECT_EQ(t.app.log().count("template missing: templates/blocks/99"), 1);
}

// A level file is small: one far beyond that is damage, refused with a line naming it, while a
// localisation table of the same size is still a table.
TEST(Resources, EachKindOfResourceIsReadUpToItsOwnCap) {
    const std::string root = testing_support::makeTempDirectory("assets");
    std::filesystem::create_directories(root + "/Levels");
    std::filesystem::create_directories(root + "/Localization");
    const std::string justFits(platform::readCap::levelFile, 'x');
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader reads it.
    std::ofstream(root + "/Levels/d1") << justFits;
    std::ofstream(root + "/Levels/d2") << justFits << 'x';
    std::ofstream(root + "/Localization/English.xml") << justFits << 'x';
    testing_support::TestApp t;
    platform::ResourceLoader loader(root, t.app.log());
    EXPECT_EQ(loader.loadText("Levels/d1"), justFits);
    EXPECT_FALSE(loader.loadText("Levels/d2"));
    // value_or turns a refusal into size 0, which fails the comparison without touching an empty
    // optional. The table is one byte over the level cap, 262145 bytes, and still loads.
    EXPECT_EQ(loader.loadText("Localization/English.xml").value_or("").size(), justFits.size() + 1);
    // One line in all means the file of exactly the cap's size and the table were read silently.
    // The assertion also guards the index below.
    ASSERT_EQ(t.app.log().lines().size(), 1u);
    EXPECT_EQ(t.app.log().lines()[0], root + "/Levels/d2: is larger than 256 KiB, the most such a file may hold");
}

TEST(Resources, Sha256MatchesTheStandardsVectors) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length needs a block of its own
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The digests are compared as text, so the hash must come out in lowercase hex. A failure
    // prints the length because one input is a million characters long.
    for (const auto& [text, digest] : cases) EXPECT_EQ(platform::sha256Hex(text.data(), text.size()), digest) << text.size();
}

// A packaged picture or sound reaches its decoder only as the build packaged it: damaged bytes
// are refused with one line and never decoded.
TEST(Resources, APackagedFileWhoseDigestDiffersIsRefusedBeforeDecoding) {
    const std::string root = testing_support::makeTempDirectory("assets");
    const std::string packaged = std::string(PYRAMIDS_SOURCE_DIR) + "/assets";
    std::filesystem::create_directories(root + "/sounds");
    std::filesystem::copy_file(packaged + "/sounds/click.ogg", root + "/sounds/click.ogg");
    std::filesystem::copy_file(packaged + "/sounds/click.ogg", root + "/sounds/cut.ogg");  // no packaged file of that name
    testing_support::TestApp t;
    platform::ResourceLoader loader(root, t.app.log());
    // Switching the check on logs nothing by itself; the log is still empty after the three loads
    // below.
    loader.checkPackagedDigests();
    std::string problem;
    EXPECT_TRUE(loader.loadDecodable("sounds/click", ".ogg", problem)) << problem;
    // The bytes equal click.ogg's, but the digest is looked up by the file's name, and a name
    // without one loads unchecked.
    EXPECT_TRUE(loader.loadDecodable("sounds/cut", ".ogg", problem)) << problem;
    // An absent file is reported through `problem` alone and leaves no log line, unlike a damaged
    // one.
    EXPECT_FALSE(loader.loadDecodable("sounds/none", ".ogg", problem));
    EXPECT_EQ(problem, "is missing");
    EXPECT_TRUE(t.app.log().lines().empty());

    // The same file loaded a moment ago, so its refusal now shows that the digest is taken at each
    // load and not remembered.
    std::filesystem::resize_file(root + "/sounds/click.ogg", std::filesystem::file_size(root + "/sounds/click.ogg") / 2);
    EXPECT_FALSE(loader.loadDecodable("sounds/click", ".ogg", problem));
    ASSERT_EQ(t.app.log().lines().size(), 1u);
    EXPECT_EQ(t.app.log().lines()[0], root + "/sounds/click.ogg: is damaged (its digest is not the packaged file's), so it "
                                             "is not decoded");
}

}  // namespace
