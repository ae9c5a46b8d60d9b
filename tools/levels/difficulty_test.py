"""How difficulty.py lays out the campaign: today's 24 levels and the 80 to come. Standard library only."""
import copy
import json
import os
import sys
import unittest

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import difficulty  # noqa: E402


def rows(count):
    """`count` levels, half of each kind, whose difficulty is not their file order."""
    made = []
    for i in range(count):
        letter, kind = difficulty.KINDS[i % 2]
        made.append({"file": letter + str(i // 2 + 1), "kind": kind, "difficulty": round((i * 37 % count) / count, 4)})
    return made


def shipped_map():
    with open(difficulty.MAP, encoding="utf-8") as f:
        return json.load(f)


class Plan(unittest.TestCase):
    def check_chapters(self, path):
        self.assertEqual(len(path), difficulty.POSITIONS)
        for first in range(0, len(path), difficulty.CHAPTER):
            chapter = path[first:first + difficulty.CHAPTER]
            skin = difficulty.SKINS[first // difficulty.CHAPTER % 2]
            self.assertEqual({s for _, s in chapter}, {skin})
            files = [row["file"] for row, _ in chapter]
            self.assertEqual(len(set(files)), len(files), "a level twice in chapter %s" % files)
            scores = [row["difficulty"] for row, _ in chapter]
            self.assertEqual(scores, sorted(scores))

    def test_eighty_levels_give_sixty_of_them_in_their_order_from_the_easiest_to_the_hardest(self):
        levels = rows(80)
        path = difficulty.plan_campaign(levels)
        self.check_chapters(path)
        played = [row for row, _ in path]
        self.assertEqual(len({row["file"] for row in played}), 60)
        self.assertEqual(played, difficulty.in_order(played))
        self.assertEqual(played[0], difficulty.in_order(levels)[0])
        self.assertEqual(played[-1], difficulty.in_order(levels)[-1])

    def test_fewer_levels_than_positions_share_them_between_sliding_chapters(self):
        for count in (12, 24, 59, 60):
            levels = rows(count)
            path = difficulty.plan_campaign(levels)
            self.check_chapters(path)
            self.assertEqual({row["file"] for row, _ in path}, {row["file"] for row in levels}, count)
            firsts = [path[c][0]["difficulty"] for c in range(0, len(path), difficulty.CHAPTER)]
            lasts = [path[c - 1][0]["difficulty"] for c in range(difficulty.CHAPTER, len(path) + 1, difficulty.CHAPTER)]
            self.assertEqual(firsts, sorted(firsts), count)
            self.assertEqual(lasts, sorted(lasts), count)

    def test_too_few_levels_for_a_chapter_are_refused(self):
        with self.assertRaises(ValueError):
            difficulty.plan_campaign(rows(11))


class Map(unittest.TestCase):
    def test_the_path_goes_on_where_the_first_maps_buttons_stood(self):
        for i, point in ((0, [-1.0094, -3.0, 0]), (11, [1.3498, 11.3, 0]), (23, [-1.0115, 26.9, 0])):
            self.assertEqual(difficulty.path_point(i), point)

    def test_the_map_gets_a_button_per_position_a_banner_per_chapter_and_its_scroll(self):
        path = difficulty.plan_campaign(rows(24))
        scene = difficulty.lay_out_map(copy.deepcopy(shipped_map()), path)
        objects = scene["objects"]
        listed = difficulty.named(objects, "LevelList")["children"]
        buttons = [o for o in listed if difficulty.component(o, "Level")]
        banners = [o for o in listed if not difficulty.component(o, "Level")]
        names = difficulty.component(difficulty.named(objects, "Map"), "MapLevelManager")["fields"]["MapLevels"]
        self.assertEqual(names, ["Level%d" % n for n in range(1, 61)])
        self.assertEqual([o["name"] for o in buttons], names)
        for button, (row, skin) in zip(buttons, path):
            fields = difficulty.component(button, "Level")["fields"]
            self.assertEqual((fields["LevelType"], "%s%d" % (row["file"][0], fields["LevelName"]), fields["MapSkin"]),
                             (row["kind"], row["file"], skin))
            self.assertEqual(button["instance"], "map/level", button["name"])  # its looks come from there
        self.assertEqual([banner["position"][1] for banner in banners], [-3.0, 12.6, 28.2, 43.8, 59.4])
        titles = [difficulty.banner_title(banner) for banner in banners]
        self.assertEqual(titles, ["bambooWoods", "summerNignt"] * 2 + ["bambooWoods"])
        touches = difficulty.component(difficulty.named(objects, "MapView"), "MapTouches")["fields"]
        self.assertEqual(touches["lowest"], round(2.6 - 73.7, 4))

        # Laid out again from its own output, the map does not change.
        again = difficulty.lay_out_map(copy.deepcopy(scene), path)
        self.assertEqual(again, scene)

    def test_the_hash_is_fnv1a(self):
        self.assertEqual(difficulty.fnv1a(b""), "cbf29ce484222325")
        self.assertEqual(difficulty.fnv1a(b"a"), "af63dc4c8601ec8c")


if __name__ == "__main__":
    unittest.main()
