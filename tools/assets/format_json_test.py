"""The layout of format_json.py, and what --check reports. Standard library only."""
import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import format_json  # noqa: E402


class Layout(unittest.TestCase):
    def test_one_member_a_line_number_lists_on_one_line_other_lists_one_item_a_line(self):
        text = ('{"objects": [{"name": "Ä", "position": [0, 1.5, -0.01], "clips": ["a", "b"], "mesh": {}, '
                '"rotation": [[0.0, 0, 0, 90.0]], "children": [], "active": false}]}')
        self.assertEqual(format_json.canonical(text), """{
  "objects": [
    {
      "name": "Ä",
      "position": [0, 1.5, -0.01],
      "clips": [
        "a",
        "b"
      ],
      "mesh": {},
      "rotation": [
        [0.0, 0, 0, 90.0]
      ],
      "children": [],
      "active": false
    }
  ]
}
""")

    def test_numbers_are_kept_as_they_read_and_a_list_with_a_flag_is_not_a_vector(self):
        self.assertEqual(format_json.canonical('[0.31481481481481477, 1e-05, 2, 1.0]'),
                         "[0.31481481481481477, 1e-05, 2, 1.0]\n")
        self.assertEqual(format_json.canonical('[1, true]'), "[\n  1,\n  true\n]\n")

    def test_text_that_is_no_json_is_refused(self):
        for text in ('{"a": 1, "a": 2}', '[NaN]', '{"a": '):
            with self.assertRaises(ValueError, msg=text):
                format_json.canonical(text)


class Check(unittest.TestCase):
    def run_tool(self, *arguments):
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            status = format_json.main(list(arguments))
        return status, err.getvalue()

    def test_check_reports_a_file_out_of_layout_and_leaves_it_the_rewrite_mends_it(self):
        with tempfile.TemporaryDirectory() as folder:
            good = os.path.join(folder, "good.json")
            bad = os.path.join(folder, "nested", "bad.json")
            os.makedirs(os.path.dirname(bad))
            with open(good, "w", encoding="utf-8") as f:
                f.write(format_json.canonical('{"a": [1, 2]}'))
            with open(bad, "w", encoding="utf-8") as f:
                f.write('{"a": [1,\n 2]}')

            status, report = self.run_tool("--check", folder)
            self.assertEqual(status, 1)
            self.assertIn(bad, report)
            self.assertNotIn(good, report)
            with open(bad, encoding="utf-8") as f:
                self.assertEqual(f.read(), '{"a": [1,\n 2]}')

            self.assertEqual(self.run_tool(folder)[0], 0)
            self.assertEqual(self.run_tool("--check", folder), (0, ""))

    def test_a_damaged_file_is_reported_and_kept(self):
        with tempfile.TemporaryDirectory() as folder:
            damaged = os.path.join(folder, "damaged.json")
            with open(damaged, "w", encoding="utf-8") as f:
                f.write('{"a": ')
            status, report = self.run_tool(folder)
            self.assertEqual(status, 1)
            self.assertIn(damaged + ":", report)
            with open(damaged, encoding="utf-8") as f:
                self.assertEqual(f.read(), '{"a": ')


if __name__ == "__main__":
    unittest.main()
