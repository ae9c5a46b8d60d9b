// [Campaign][Progress] a count of the first map's positions carried over to the map of today: never
// lowered, every level completed before still completed, the open one still open, and only once.
#include "map_fixture.h"

namespace {

using campaign::CampaignButton;
using campaign::LevelTypes;
using campaign::MapSkins;
using campaign_testing::MapScene;
namespace keys = GameSettings::PreferenceKeys;

CampaignButton d(int n) { return {n, LevelTypes::Dubleside, MapSkins::Outside}; }
CampaignButton s(int n) { return {n, LevelTypes::Singleside, MapSkins::Inside}; }

TEST(CampaignProgress, ACountIsRaisedToKeepEveryLevelItHadCompletedOrOpen) {
    const std::vector<CampaignButton> before = {s(1), d(1), s(2), d(2)};
    const std::vector<CampaignButton> after = {d(1), d(5), s(1), d(2), s(2), s(1)};
    struct Case {
        int completed;
        int carried;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, "nothing done: only the first position is open, as before"},
        {-3, -3, "a damaged count is left to the map, which reads it as 0"},
        {1, 3, "s1 done: its first place is 3"},
        {2, 4, "s1 and d1 done, s2 open: s2 stays open at 5"},
        {3, 5, "s2 done at 5; d2, open, is at 4 already"},
        {4, 5, "all done: the furthest first place, s2's"},
        {9, 9, "more than the first map held: never lowered"},
    };
    for (const Case& c : cases) EXPECT_EQ(campaign::carriedProgress(c.completed, before, after), c.carried) << c.why;

    // The same path keeps the count; a level the new path lacks asks for nothing.
    EXPECT_EQ(campaign::carriedProgress(2, before, before), 2);
    EXPECT_EQ(campaign::carriedProgress(1, {d(9), d(1)}, {d(1), s(9)}), 1);
}

TEST_F(MapScene, AFirstMapsProgressIsCarriedOverOnceAndKeepsItsLevels) {
    const std::vector<CampaignButton>& first = campaign::firstMapPath();
    ASSERT_EQ(first.size(), 24u);
    for (const int old : {1, 2, 12, 23, 24}) {
        t.app.log().clear();
        app.prefs().setInt(keys::CompletedLevels, old);
        app.prefs().setInt(keys::CampaignEdition, 0);
        openMap();
        const int carried = app.prefs().getInt(keys::CompletedLevels);
        EXPECT_GE(carried, old);
        EXPECT_EQ(app.prefs().getInt(keys::CampaignEdition), campaign::thisEdition);
        EXPECT_EQ(t.app.log().count("CompletedLevels " + std::to_string(old) + " of the first map carried over as " +
                                    std::to_string(carried)),
                  carried == old ? 0 : 1);
        // Each level the first map had completed or open, if this map plays it, has a button that
        // shows it so.
        for (std::size_t j = 0; j <= static_cast<std::size_t>(old) && j < first.size(); ++j) {
            bool played = false, shown = false;
            for (int n = 1; n <= buttonCount() && !shown; ++n) {
                const campaign::Level& b = button(n);
                const bool same = b.LevelType == first[j].LevelType && b.LevelName == first[j].LevelName;
                played = played || same;
                shown = same && (on(b.LevelCompleted) || (j == static_cast<std::size_t>(old) && on(b.LevelOpened)));
            }
            EXPECT_TRUE(shown || !played) << "old " << old << ", first map's position " << j + 1;
        }
        // Counted on this map now: a second start carries nothing.
        openMap();
        EXPECT_EQ(app.prefs().getInt(keys::CompletedLevels), carried);
        EXPECT_EQ(t.app.log().count("of the first map carried over"), carried == old ? 0 : 1);
    }
}

TEST_F(MapScene, AFreshPlayersProgressIsCountedOnThisMapWithoutALogLine) {
    openMap();
    EXPECT_EQ(app.prefs().getInt(keys::CampaignEdition), campaign::thisEdition);
    EXPECT_FALSE(app.prefs().hasKey(keys::CompletedLevels));
    EXPECT_TRUE(t.app.log().lines().empty());
    EXPECT_TRUE(on(button(1).LevelOpened));
}

}  // namespace
