"""Writes the scenes, templates and clips under assets/ in the one layout people edit them in.

The layout: two spaces of indent, one member of an object a line, keys in the order the file
gives them; a list of numbers (a vector, a colour, a clip key) on one line, any other list one
item a line; text kept as UTF-8, numbers as Python reads and repeats them (shortest round trip).
A file whose text differs from that layout is rewritten, or with --check only reported.

    format_json.py [--check] [FILE_OR_FOLDER ...]

Without paths it takes assets/scenes, assets/templates and assets/anims beside this script.
Exit status: 0 when every file is (now) in the layout, 1 when --check found one that is not or a
file is not valid JSON (such a file is reported and left as it is).
"""
import json
import os
import sys
import tempfile

INDENT = "  "
DEFAULT_FOLDERS = ("scenes", "templates", "anims")


def is_number(value):
    # bool is an int to Python, but true and false are not numbers in JSON.
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def scalar(value):
    return json.dumps(value, ensure_ascii=False)


def layout(value, depth=0):
    """The canonical text of one JSON value whose first line starts at `depth` indents."""
    inner = INDENT * (depth + 1)
    closing = INDENT * depth
    if isinstance(value, dict):
        if not value:
            return "{}"
        members = [inner + scalar(key) + ": " + layout(item, depth + 1) for key, item in value.items()]
        return "{\n" + ",\n".join(members) + "\n" + closing + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(is_number(item) for item in value):
            return "[" + ", ".join(scalar(item) for item in value) + "]"
        items = [inner + layout(item, depth + 1) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + closing + "]"
    return scalar(value)


def refuse_duplicates(pairs):
    keys = [key for key, _ in pairs]
    for key in keys:
        if keys.count(key) > 1:
            raise ValueError("the key " + scalar(key) + " appears twice in one object")
    return dict(pairs)


def refuse_constant(name):
    # Python reads NaN and Infinity, which JSON (and the game's reader) does not have.
    raise ValueError(name + " is not a JSON number")


def canonical(text):
    """The file's text in the layout; raises ValueError when it is not valid JSON."""
    value = json.loads(text, object_pairs_hook=refuse_duplicates, parse_constant=refuse_constant)
    return layout(value) + "\n"


def write_atomically(path, text):
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".format-", suffix=".json")
    try:
        with os.fdopen(handle, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def json_files(paths):
    for path in paths:
        if os.path.isdir(path):
            for folder, subfolders, files in os.walk(path):
                subfolders.sort()
                for name in sorted(files):
                    if name.endswith(".json"):
                        yield os.path.join(folder, name)
        else:
            yield path


def main(arguments):
    check = "--check" in arguments
    paths = [a for a in arguments if a != "--check"]
    if not paths:
        assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
        paths = [os.path.normpath(os.path.join(assets, folder)) for folder in DEFAULT_FOLDERS]
    faults = 0
    for path in json_files(paths):
        try:
            with open(path, encoding="utf-8", newline="") as f:
                text = f.read()
            wanted = canonical(text)
        except (OSError, UnicodeDecodeError, ValueError) as error:
            print(path + ": " + str(error), file=sys.stderr)
            faults += 1
            continue
        if text == wanted:
            continue
        if check:
            print(path + ": not in the canonical layout (run tools/assets/format_json.py)", file=sys.stderr)
            faults += 1
        else:
            write_atomically(path, wanted)
            print("formatted " + path)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
