# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
"""What the screen-reader tests share: checks counted and printed, the name a byte of the file has,
Orca's speech read back from its log, xdotool, and a search of the accessibility tree."""

import re
import subprocess
import time

import pyatspi
from gi.repository import Atspi

# Newer Orca follows the text with its voice settings, a dictionary that may hold dictionaries.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(\{.*\})?$", re.DOTALL)
# Orca indents the further lines of a message that spans several by this much.
CONTINUED = " " * 18


class Checks:
    """Prints one line per check; `failures` counts those that failed."""

    def __init__(self):
        self.failures = 0

    def __call__(self, description, actual, expected):
        if actual == expected:
            print(f"ok: {description}")
        else:
            self.failures += 1
            print(f"FAIL: {description}: got {actual!r}, expected {expected!r}")


# The default palette's colours 00 to 3F, named as they look on the strip.
DEFAULT_COLOUR_NAMES = [
    "grey", "dark blue", "dark violet", "dark purple", "dark magenta", "maroon", "dark red", "dark brown",
    "dark olive", "dark green", "dark green", "dark teal", "navy", "black", "black", "black",
    "light grey", "blue", "violet", "purple", "magenta", "crimson", "orange", "brown",
    "olive", "green", "green", "teal", "sky blue", "black", "black", "black",
    "white", "light blue", "light violet", "light purple", "light magenta", "pink", "light orange", "yellow",
    "lime", "green", "light green", "light teal", "light sky blue", "dark grey", "black", "black",
    "white", "pale blue", "pale violet", "pale purple", "pale magenta", "pale pink", "pale orange", "pale yellow",
    "pale lime", "pale green", "pale green", "pale teal", "pale sky blue", "light grey", "black", "black",
]


def swatch_name(value):
    """A colour number as the strips and the pattern name it, with the default palette's colour."""
    colour = DEFAULT_COLOUR_NAMES[value] if value < len(DEFAULT_COLOUR_NAMES) else "not a colour"
    return f"{value:02X}, {colour}"


def cell_name(data, address):
    """A byte as the grid, the status bar and the announcements name it."""
    return f"{address:06X}: {swatch_name(data[address])}"


class Speech:
    """Orca's debug log, read from where the last step left off."""

    def __init__(self, path):
        self.path = path
        self.position = 0
        self.pending = ""

    def _new_utterances(self):
        with open(self.path, "rb") as log:
            log.seek(self.position)
            text = log.read()
        # Only whole lines: Orca may be writing the rest of the last one.
        end = text.rfind(b"\n") + 1
        self.position += end
        records = []
        for line in text[:end].decode("utf-8", "replace").splitlines():
            if line.startswith(CONTINUED) and self.pending:
                self.pending += "\n" + line[len(CONTINUED):]
            else:
                self.pending = line
            # A spoken text may go on in further lines; it is complete once its quote closes, and
            # the indented lines after it (Orca's dump of an object, say) are none of it.
            if SPOKEN.search(self.pending):
                records.append(self.pending)
                self.pending = ""
            elif "SPEECH OUTPUT: '" not in self.pending:
                self.pending = ""
        return [m.group(1) for m in map(SPOKEN.search, records) if m]

    def skip(self):
        """Forgets what was spoken so far."""
        self._new_utterances()

    def until(self, wanted, timeout=5.0, quiet=0.5):
        """What Orca speaks from now until `wanted` (a function of the list spoken so far) holds and
        Orca then says nothing more for `quiet` seconds, or until `timeout`, which is long enough
        for a loaded machine: a wait for what does come ends as soon as it has come."""
        spoken = []
        deadline = time.monotonic() + timeout
        satisfied_at = None
        while time.monotonic() < deadline:
            fresh = self._new_utterances()
            spoken.extend(fresh)
            if fresh:
                satisfied_at = None
            if satisfied_at is None and wanted(spoken):
                satisfied_at = time.monotonic()
            if satisfied_at is not None and time.monotonic() - satisfied_at >= quiet:
                break
            time.sleep(0.05)
        return spoken


def said(text):
    """A spoken line, without the full stop Orca adds after an object's name."""
    return text.strip().rstrip(".").strip()


# What Orca says of a key itself as it is pressed, besides the character it types; newer Orca
# names more keys, its own modifier among them.
KEY_ECHOES = {"shift", "left shift", "right shift", "left control", "left alt", "return", "enter", "tab", "escape",
              "left", "right", "up", "down", "home", "end", "page up", "page down", "insert"}


def phrases(spoken, typed=""):
    """What was said after keys, without Orca's echo of the keys themselves (the characters typed
    and the key names): each phrase the program had spoken."""
    echoes = KEY_ECHOES | {character.lower() for character in typed}
    return [said(line) for line in spoken if said(line).lower() not in echoes]


def has_line(expected):
    return lambda spoken: any(said(line) == expected for line in spoken)


def has_text(pattern):
    regex = re.compile(pattern, re.IGNORECASE)
    return lambda spoken: any(regex.search(said(line)) for line in spoken)


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        time.sleep(0.05)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def application(pid, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for candidate in pyatspi.Registry.getDesktop(0):
            try:
                if candidate is not None and candidate.get_process_id() == pid:
                    return candidate
            except Exception:
                pass
        time.sleep(0.1)
    return None


def qt_at_least(app, major, minor):
    """Whether the program runs on this Qt or a later one, as it tells the accessibility bus."""
    version = tuple(int(part) for part in re.findall(r"\d+", app.get_toolkit_version())[:2])
    return version >= (major, minor)


def find(node, wanted, into_tables=False):
    """Depth first; tables' many cells are left out unless asked for."""
    try:
        if wanted(node):
            return node
        if node.getRole() == pyatspi.ROLE_TABLE and not into_tables:
            return None
        children = list(node)
    except Exception:
        return None
    for child in children:
        if child is not None:
            found = find(child, wanted, into_tables)
            if found is not None:
                return found
    return None


def wait_for(make, timeout=8.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = make()
        if found is not None:
            return found
        time.sleep(0.1)
    return None


def named(role, name):
    return lambda node: node.getRole() == role and node.name == name


def timed(call):
    """Runs one question to the program; returns (answer, seconds) or (exception, seconds)."""
    start = time.monotonic()
    try:
        answer = call()
    except Exception as error:
        answer = error
    return answer, time.monotonic() - start


def set_call_timeout(milliseconds):
    """A question the program never answers fails after this long rather than D-Bus's 25 s."""
    Atspi.set_timeout(milliseconds, -1)
