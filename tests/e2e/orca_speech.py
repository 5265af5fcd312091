#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
"""The program under Orca, by keyboard alone: no question through the accessibility bus goes
unanswered, and at each step Orca speaks what a sighted user sees. Arguments: the program's
process id, Orca's debug log and the file the program shows (in a folder the test may take away).
Prints one line per check and exits non-zero when any failed."""

import os
import re
import sys

import pyatspi
from gi.repository import Atspi

from spoken import cell_name as spoken_name
from spoken import (Checks, Speech, timed, application, find, has_line, has_text, keys, named, phrases, qt_at_least,
                    said, set_call_timeout, swatch_name, type_text, wait_for)

program_pid = int(sys.argv[1])
speech = Speech(sys.argv[2])
rom_path = sys.argv[3]
data = bytearray(open(rom_path, "rb").read())
ANSWER_LIMIT = 1.0

BOUNDARIES = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
              pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
              pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END]
GRANULARITIES = [Atspi.TextGranularity.CHAR, Atspi.TextGranularity.WORD, Atspi.TextGranularity.SENTENCE,
                 Atspi.TextGranularity.LINE, Atspi.TextGranularity.PARAGRAPH]


check = Checks()


def give_up(reason):
    print(f"FAIL: {reason}")
    sys.exit(1)


def cell_name(address):
    return spoken_name(data, address)


CELL = re.compile(r"\b[0-9A-F]{6}: [0-9A-F]{2}, (?:not a colour|[a-z]+(?: [a-z]+){0,2})")


def cells_spoken(spoken):
    """Every byte named in what was spoken, in order, however the lines were put."""
    return [cell for line in spoken for cell in CELL.findall(said(line))]


def names(address):
    """Whether the byte is named in what was spoken, alone or with the grid it is on."""
    return lambda spoken: cell_name(address) in cells_spoken(spoken)


def hammer(field, label):
    """Every question a screen reader may ask of a text field, at every offset and one beyond each
    end; the first that goes unanswered ends the test, since the program is then gone for good."""
    text = field.queryText()
    length = text.characterCount
    slowest = 0.0
    questions = []
    # Qt 6.4's bridge refuses the newer string-at-offset question at once; that is an answer too.
    may_refuse = set()
    for offset in range(-1, length + 2):
        for boundary in BOUNDARIES:
            questions.append((f"text at {offset} by {boundary}", lambda o=offset, b=boundary: text.getTextAtOffset(o, b)))
            questions.append((f"text before {offset} by {boundary}",
                              lambda o=offset, b=boundary: text.getTextBeforeOffset(o, b)))
            questions.append((f"text after {offset} by {boundary}",
                              lambda o=offset, b=boundary: text.getTextAfterOffset(o, b)))
        for granularity in GRANULARITIES:
            may_refuse.add(f"string at {offset} by {granularity.value_nick}")
            questions.append((f"string at {offset} by {granularity.value_nick}",
                              lambda o=offset, g=granularity: Atspi.Text.get_string_at_offset(field, o, g)))
        questions.append((f"attribute run at {offset}", lambda o=offset: text.getAttributeRun(o, False)))
        questions.append((f"character extents at {offset}",
                          lambda o=offset: text.getCharacterExtents(o, pyatspi.DESKTOP_COORDS)))
    for description, question in questions:
        answer, seconds = timed(question)
        slowest = max(slowest, seconds)
        refused = isinstance(answer, Exception) and description not in may_refuse
        if refused or seconds > ANSWER_LIMIT:
            give_up(f"{label}: {description} went unanswered ({seconds:.1f} s): {answer}")
    check(f"{label}: {len(questions)} questions, each answered within a second", slowest < ANSWER_LIMIT, True)
    runs = {tuple(text.getAttributeRun(offset, False)[1:]) for offset in range(length + 1)}
    check(f"{label}: one attribute run over the whole text", runs, {(0, length)})
    check(f"{label}: the word at the end is empty", tuple(text.getTextAtOffset(length, pyatspi.TEXT_BOUNDARY_WORD_START)),
          ("", length, length))


def hammer_table(table_node, label):
    """Table, cell and action questions with rows, columns and indexes inside, at and beyond the
    edges, as a screen reader or a faulty client may send them."""
    table = table_node.queryTable()
    rows, columns = table.nRows, table.nColumns
    count = table_node.childCount
    lines = sorted({-1, 0, rows - 1, rows, rows + 1, 1 << 20})
    cols = sorted({-1, 0, columns - 1, columns, 1 << 20})
    indexes = sorted({-1, 0, count - 1, count, 1 << 20})
    questions = []
    for row in lines:
        questions.append((f"row {row} described", lambda r=row: table.getRowDescription(r)))
        questions.append((f"row {row} selected", lambda r=row: table.isRowSelected(r)))
        for column in cols:
            questions.append((f"cell at {row}, {column}", lambda r=row, c=column: table.getAccessibleAt(r, c)))
            questions.append((f"index at {row}, {column}", lambda r=row, c=column: table.getIndexAt(r, c)))
            questions.append((f"extent at {row}, {column}", lambda r=row, c=column: table.getRowExtentAt(r, c)))
            questions.append((f"selected at {row}, {column}", lambda r=row, c=column: table.isSelected(r, c)))
    for column in cols:
        questions.append((f"column {column} described", lambda c=column: table.getColumnDescription(c)))
    for index in indexes:
        questions.append((f"row at index {index}", lambda i=index: table.getRowAtIndex(i)))
        questions.append((f"column at index {index}", lambda i=index: table.getColumnAtIndex(i)))
        questions.append((f"child {index}", lambda i=index: table_node.getChildAtIndex(i)))
    questions.append(("selected rows", lambda: table.getSelectedRows()))
    questions.append(("selected columns", lambda: table.getSelectedColumns()))
    for index in (0, count - 1):
        cell = table_node.getChildAtIndex(index)
        if cell is None:
            continue
        try:
            actions = cell.queryAction()
        except NotImplementedError:
            continue
        for action in range(-1, actions.nActions + 2):
            questions.append((f"cell {index} action {action} named", lambda a=actions, n=action: a.getName(n)))
            questions.append((f"cell {index} action {action} key", lambda a=actions, n=action: a.getKeyBinding(n)))
            questions.append((f"cell {index} action {action} described", lambda a=actions, n=action: a.getDescription(n)))
    slowest = 0.0
    for description, question in questions:
        answer, seconds = timed(question)
        slowest = max(slowest, seconds)
        if seconds > ANSWER_LIMIT or (isinstance(answer, Exception) and "reply" in str(answer)):
            give_up(f"{label}: {description} went unanswered ({seconds:.1f} s): {answer}")
    check(f"{label}: {len(questions)} table questions, each answered within a second", slowest < ANSWER_LIMIT, True)
    check(f"{label}: still {rows} rows of {columns} after them", (table.nRows, table.nColumns), (rows, columns))


app = application(program_pid)
if app is None:
    give_up("the program never appeared on the accessibility bus")
set_call_timeout(int(ANSWER_LIMIT * 1500))
frame = app[0]
grid = find(frame, named(pyatspi.ROLE_TABLE, "Cell grid"))
spoken = speech.until(has_text(r"frame$"), timeout=15)
check("Orca greets the main window", any(said(line).startswith("Tintwright") for line in spoken), True)


def first_shown():
    return int(grid[0].name.split(":")[0], 16)


def active_and_focused():
    """The main window is the active one and the grid has the focus again, as the bus tells it."""
    return (frame.getState().contains(pyatspi.STATE_ACTIVE) and grid.getState().contains(pyatspi.STATE_FOCUSED)) or None


def where_am_i():
    """Orca's own where-am-I (the keypad's Enter in its desktop layout): it reads the object its
    focus is on, the table, with its description, so it tells only what the program states there."""
    speech.skip()
    keys("KP_Enter")
    return speech.until(lambda heard: bool(heard), timeout=4)


def check_where(description, spoken, wanted):
    """A where-am-I check, with what Orca said when it fails."""
    told = wanted(spoken)
    check(description if told else f"{description}; Orca said {[said(line) for line in spoken]}", told, True)


def status_bar():
    """Orca's command that reads the status bar (the keypad's Enter, twice, with the Orca key). On a
    busy machine the two presses can reach Orca too far apart to count as one double press, and it
    reads the title bar twice instead: then the command is given again."""
    heard = []
    for _ in range(3):
        speech.skip()
        keys("KP_Insert+KP_Enter", "KP_Insert+KP_Enter")
        heard = speech.until(has_text(r"^Showing from"), timeout=6)
        if has_text(r"^Showing from")(heard):
            break
    return heard

# --- Where the user is: on arriving, the grid speaks the selected byte, never only its rows.
check("the start speaks the selected byte", names(0)(spoken + speech.until(names(0))), True)
check_where("where-am-I at the start names the selected byte", where_am_i(),
            lambda heard: set(cells_spoken(heard)) == {cell_name(0)})
speech.skip()
keys("Down")
speech.until(has_text(r"^Showing 000010"))
speech.skip()
keys("Tab")
speech.until(has_text(r"^[0-3][0-9A-F]\b"))
speech.skip()
keys("shift+Tab")
spoken = speech.until(lambda heard: bool(cells_spoken(heard)))
check("back on the grid with the selected byte scrolled away, that byte is named", cells_spoken(spoken),
      [cell_name(0)])
speech.skip()
keys("Up")
speech.until(has_text(r"^Showing 000000"))
# The notices said so far are no part of what Orca finds as the status bar.
check("Orca's status-bar command reads both panels in words, and nothing else",
      [line for line in phrases(status_bar()) if not re.match(r"^(Tintwright\b|status ?bar$)", line)],
      ["Selected 000000: 00, grey", "Showing from 000000, file size 001000"])

# The search dialog has no cancel button: only its title-bar button closes it.
for name, key, close in (("Jump", "ctrl+j", "Escape"), ("Search", "ctrl+f", "alt+F4")):
    speech.skip()
    keys(key)
    speech.until(has_text(r"dialog"), timeout=4)
    speech.skip()
    keys(close)
    spoken = speech.until(names(0), timeout=4)
    check(f"after the {name} dialog is closed, the selected byte is spoken", cells_spoken(spoken), [cell_name(0)])
    check_where(f"where-am-I after the {name} dialog names the selected byte", where_am_i(),
                lambda heard: set(cells_spoken(heard)) == {cell_name(0)})

# Opening and cancelling the file dialog, again and again: each time the main window comes back
# active, with the grid focused and speaking.
returned = 0
for attempt in range(20):
    speech.skip()
    keys("ctrl+o")
    # Escape only once the dialog has the focus: its file name field is spoken.
    opening = speech.until(has_text(r"\bFile name"), timeout=15)
    if not has_text(r"\bFile name")(opening):
        print(f"round {attempt + 1}: the file dialog did not open; Orca said {[said(line) for line in opening]}")
        break
    speech.skip()
    keys("Escape")
    spoken = speech.until(names(0), timeout=15)
    if not (wait_for(active_and_focused, timeout=3) and cells_spoken(spoken) == [cell_name(0)]):
        print(f"round {attempt + 1}: Orca said {[said(line) for line in spoken]}")
        break
    returned += 1
check("after 20 file dialogs the window is active, the grid focused and its byte spoken each time", returned, 20)

# Opening a file: Orca reads the grid with its selected byte as the focus comes back, and the
# program adds what the new file shows. The byte is named once. The dialog starts in the file's
# folder, so its name is enough; Orca echoes each key typed, which is let die down first.
speech.skip()
keys("ctrl+o")
speech.until(has_text(r"\bFile name"), timeout=8)
type_text(os.path.basename(rom_path))
speech.until(lambda heard: False, timeout=1.5)
speech.skip()
keys("Return")
spoken = speech.until(lambda heard: has_text(r"^Showing 000000\b")(heard) and names(0)(heard), timeout=10, quiet=1.5)
if not has_text(r"^Showing 000000\b")(spoken):
    print(f"after File > Open Orca said {[said(line) for line in spoken]}")
# A popup of the dialog's, the name's completions, once kept the window from becoming active here.
check("after File > Open the window is active and the grid focused", bool(wait_for(active_and_focused, timeout=3)), True)
check("and the first address shown is spoken", has_text(r"^Showing 000000\b")(spoken), True)
check("and the selected byte once", cells_spoken(spoken), [cell_name(0)])


# --- The Jump dialog's address field: the question that once hung the program, then the rest.
speech.skip()
keys("ctrl+j")
address = wait_for(lambda: find(app, named(pyatspi.ROLE_TEXT, "Address, hexadecimal")))
if address is None:
    give_up("no address field in the Jump dialog")
spoken = speech.until(has_text(r"^Address, hexadecimal"))
check("the Jump dialog is spoken with its field", any("Jump to" in line for line in spoken), True)
hammer(address, "address field")
keys("ctrl+a", "BackSpace")
wait_for(lambda: address.queryText().characterCount == 0 or None, timeout=3)
hammer(address, "empty address field")

type_text("00000040")
speech.skip()
keys("ctrl+Left")
speech.until(lambda spoken: True, timeout=2)
check("Ctrl+Left in the field leaves the program answering",
      timed(lambda: address.queryText().getText(0, -1))[0], "00000040")
keys("Tab")
speech.until(has_text(r"OK"))
keys("shift+Tab")
# Newer Orca adds that the text, selected as Tab selects it, is selected.
address_read = has_text(r"^00000040( selected)?\.?$")
spoken = speech.until(address_read)
check("Orca reads the address whole", address_read(spoken), True)
keys("Return")
spoken = speech.until(names(0x40))
check("a jump speaks the selected byte and no other", cells_spoken(spoken), [cell_name(0x40)])


def type_digits(*digits):
    """Types each digit once Orca has said what the last one did; what the program said after each."""
    heard = []
    for digit in digits:
        speech.skip()
        type_text(digit)
        spoken = speech.until(lambda spoken: bool(phrases(spoken, digit)), timeout=4, quiet=1.0)
        heard.append(phrases(spoken, digit))
    return heard


def check_one_each(description, heard):
    """One phrase after each key, with what was heard when it fails."""
    counts = [len(words) for words in heard]
    one_each = all(count == 1 for count in counts)
    check(description if one_each else f"{description}; heard {heard}", counts, [1] * len(heard))


def after_keys(description, names, expected_cells):
    """Presses keys on the grid; Orca is to speak exactly these cells, in this order."""
    speech.skip()
    keys(*names)
    spoken = speech.until(lambda heard: cells_spoken(heard)[-len(expected_cells):] == expected_cells, timeout=10)
    check(description, cells_spoken(spoken), expected_cells)
    return spoken


# --- Selecting and colouring a byte by keys, and saving it.
after_keys("Right speaks the next byte, not its row", ["Right"], [cell_name(0x41)])
after_keys("Left speaks the byte before", ["Left"], [cell_name(0x40)])
after_keys("End speaks the row's last byte", ["End"], [cell_name(0x4F)])
after_keys("Right at a row's end goes to the next row's first byte, alone", ["Right"], [cell_name(0x50)])
after_keys("Right within the row", ["Right"], [cell_name(0x51)])
after_keys("and again", ["Right"], [cell_name(0x52)])
after_keys("Home speaks the row's first byte", ["Home"], [cell_name(0x50)])
check_where("where-am-I after moves by key names the byte they selected", where_am_i(),
            lambda heard: set(cells_spoken(heard)) == {cell_name(0x50)})
data[0x50] = 0x2A
spoken = after_keys("two digits store that colour, spoken with the address", ["2", "a"], [cell_name(0x50)])
# The colour as the default palette shows it.
check("and with the colour's name", [said(line) for line in spoken if said(line).startswith(cell_name(0x50))],
      ["000050: 2A, light green"])
check("the grid's cell names the new value and its colour", grid.queryTable().getAccessibleAt(
    (0x50 - first_shown()) // 16, 0x50 % 16).name, "000050: 2A, light green")
speech.skip()
keys("4", "0")
spoken = speech.until(lambda heard: False, timeout=1.5)
check("a number beyond 3F changes nothing", (cells_spoken(spoken), grid.queryTable().getAccessibleAt(
    (0x50 - first_shown()) // 16, 0x50 % 16).name), ([], "000050: 2A, light green"))

speech.skip()
keys("Tab")
# Newer Orca reads the colour on one line with the table's size.
colour_read = has_text(r"(^|columns )2A\b")
spoken = speech.until(colour_read)
check("Tab reaches the palette strip at the byte's colour", colour_read(spoken), True)
# Up and Down stay the window's view commands, even on the strip. Each step is awaited: Orca
# skips a focus that has already moved on.
stepped = []
for colour in (0x2B, 0x2C, 0x2D):
    speech.skip()
    keys("Right")
    spoken = speech.until(has_text(fr"^{colour:02X}\b"))
    stepped += [said(line)[:2] for line in spoken if re.match(r"^2[B-D]\b", said(line))]
data[0x50] = 0x2D
check("Right moves over the colours, each spoken", stepped, ["2B", "2C", "2D"])
check("each with its name", has_line("2D, dark grey")(spoken), True)
check_where("where-am-I on the strip names the focused colour", where_am_i(), has_text(r"(^|\W)2D(\W|$)"))
data[0x50] = 0x15
heard = type_digits("1", "5")
check_one_each("two digits on the strip: one thing said after each", heard)
if qt_at_least(app, 6, 8):
    # Newer Qt has the strip's move to the colour spoken as it happens, and that is the phrase.
    check("and the second stores the colour, spoken as the strip moves to it", heard[1], [swatch_name(0x15)])
else:
    check("and the second stores the colour, spoken with the address", cells_spoken(heard[1]), [cell_name(0x50)])
speech.skip()
keys("Right")
speech.until(has_text(r"^16\b"))
data[0x50] = 0x16
speech.skip()
keys("Return")
spoken = speech.until(has_text(re.escape(cell_name(0x50))))
check("Enter stores the colour and speaks the byte", cells_spoken(spoken), [cell_name(0x50)])
speech.skip()
keys("Return")
already = f"Already {swatch_name(0x16)}"
spoken = speech.until(has_line(already), timeout=4, quiet=1.0)
check("Enter again says the byte holds that colour already, once", phrases(spoken), [already])
keys("shift+Tab")
speech.until(has_text(re.escape(cell_name(0x50))), timeout=3)
speech.skip()
keys("ctrl+s")
wait_for(lambda: (open(rom_path, "rb").read()[0x50] == 0x16) or None, timeout=5)
check("the colour is saved to the file", open(rom_path, "rb").read()[0x50], 0x16)
saved = f"Saved {os.path.basename(rom_path)}"
check("and the save says so", has_line(saved)(speech.until(has_line(saved), timeout=5)), True)

# --- The view commands: the first address shown, and the selected byte while it is on screen.
for key in ["Next", "Prior", "Down", "Up"]:
    speech.skip()
    keys(key)
    # The page is read from the program once Orca has had its say about it.
    spoken = speech.until(lambda heard: bool(heard))
    top = first_shown()
    selected_shown = top <= 0x50 < top + 256
    check(f"{key} speaks the address now first on screen", has_text(fr"\b{top:06X}\b")(spoken), True)
    check(f"{key} speaks the selected byte when it is on screen, and no row",
          sorted({c for c in cells_spoken(spoken) if not c.startswith(f"{top:06X}")}),
          [cell_name(0x50)] if selected_shown and top != 0x50 else [])

# --- What the screen shows of a command that did less than asked, or nothing, is said once.
last = len(data) - 1
speech.skip()
keys("ctrl+j")
wait_for(lambda: find(app, named(pyatspi.ROLE_TEXT, "Address, hexadecimal")))
speech.until(has_text(r"^Address, hexadecimal"))
keys("ctrl+a")
type_text("00100000")
speech.until(lambda heard: False, timeout=1.5)
speech.skip()
keys("Return")
# Orca reads the byte from the grid as the window comes back; the program adds why it is that one.
beyond = has_text(r"^Beyond the end, so the last byte\b")
spoken = speech.until(lambda heard: beyond(heard) and names(last)(heard), timeout=6)
check("a jump beyond the end says so, and the last byte is named once",
      (beyond(spoken), cells_spoken(spoken)), (True, [cell_name(last)]))
for key, words in (("Right", "Already at the last byte"), ("End", "Already at the row's end"),
                   ("Next", "Already showing the end")):
    speech.skip()
    keys(key)
    spoken = speech.until(has_line(words), timeout=4, quiet=1.0)
    check(f"{key} at the end says that nothing changed, once", phrases(spoken), [words])
value = f"{data[last]:02X}"
heard = type_digits(*value)
check_one_each("storing the colour a byte holds: one thing said after each digit", heard)
check("and the second says the byte holds it already", has_text(fr"^Already {value}, ")(heard[1]), True)

# --- Composing a pattern by keys and finding it; then a pattern that is nowhere.
# A run of four found nowhere else, so where the search lands does not hang on how it treats
# overlapping matches.
target = next(a for a in range(0x100, len(data) - 3) if data.count(data[a:a + 4]) == 1)
wanted = bytes(data[target:target + 4])


def compose(pattern):
    keys("ctrl+f")
    field = wait_for(lambda: find(app, named(pyatspi.ROLE_TEXT, "Search pattern, hexadecimal")))
    if field is None:
        give_up("no pattern field in the search dialog")
    opening = speech.until(has_text(r"dialog"), timeout=4)
    title = next((i for i, line in enumerate(opening) if re.search(r"dialog", line)), len(opening))
    check("the search dialog says its title first", phrases(opening[:title], "f"), [])
    # The dialog opens on its field; the four squares are just before it.
    keys("shift+Tab")
    leaving = []
    for _ in range(5):
        spoken = speech.until(has_text(r"\b[1-4] of 4: "), timeout=1.5)
        leaving += spoken
        if has_text(r"\b[1-4] of 4: ")(spoken):
            break
        keys("shift+Tab")
    check("leaving the pattern field says nothing of its selection",
          [line for line in phrases(leaving) if "selected" in line.lower()], [])
    speech.skip()
    keys("Left", "Left", "Left")
    speech.until(has_text(r"\b1 of 4: "), timeout=3)
    for slot, value in enumerate(pattern):
        speech.skip()
        if slot:
            keys("Right")
            speech.until(has_text(fr"\b{slot + 1} of 4: "), timeout=3)
        first, second = f"{value:02X}"
        heard = type_digits(first, second)
        check_one_each(f"slot {slot + 1}: each digit says one thing", heard)
        check(f"slot {slot + 1}: the first digit says it waits", has_text(fr"^{first}, waiting")(heard[0]), True)
        check(f"slot {slot + 1} is spoken with its position and colour",
              has_text(fr"^{slot + 1} of 4: {value:02X}\b")(heard[1]), True)
    return field


field = compose(wanted)
hammer(field, "pattern field")
check("the pattern field shows the composed pattern", field.queryText().getText(0, -1),
      " ".join(f"{b:02X}" for b in wanted))
speech.skip()
keys("Return")
spoken = speech.until(has_text(re.escape(cell_name(target))))
check("the found byte is spoken, and no other", cells_spoken(spoken), [cell_name(target)])
check("from the last byte, the find says it wrapped round", has_text(r"^Wrapped round to the start\b")(spoken), True)

# Closed and opened again, the search dialog says nothing it said before: its title comes first.
keys("Escape")
speech.until(names(target), timeout=4)
speech.skip()
keys("ctrl+f")
spoken = speech.until(has_text(r"dialog"), timeout=4)
before_title = spoken[:next((i for i, line in enumerate(spoken) if re.search(r"dialog", line)), len(spoken))]
check("the reopened search dialog replays nothing",
      [said(line) for line in before_title if re.search(r"\b[1-4] of 4: ", said(line))], [])

# The dialog's own palette: two digits store a colour in the pattern's selected slot, one thing said
# after each.
keys("Tab")
speech.until(has_text(r"^Search\b"), timeout=3)
speech.skip()
keys("Tab")
speech.until(has_text(r"\b[0-3][0-9A-F], "), timeout=3)
heard = type_digits("0", "1")
check_one_each("two digits on the dialog's palette: one thing said after each", heard)
check("and the second names the colour", has_text(fr"(^|: ){re.escape(swatch_name(0x01))}$")(heard[1]), True)

nowhere = next(bytes([a, b, c, d]) for a in range(64) for b in range(64) for c in range(64) for d in range(64)
               if data.find(bytes([a, b, c, d])) < 0)
compose(nowhere)
speech.skip()
keys("Return")
spoken = speech.until(has_text(r"not found|no match|nothing"))
check("a search that finds nothing says so", has_text(r"not found|no match|nothing")(spoken), True)

def open_file_menu():
    """Opens the File menu on its first item; what Orca said of that item."""
    wait_for(active_and_focused, timeout=3)
    file_item = find(frame, named(pyatspi.ROLE_MENU_ITEM, "File"))
    file_menu = file_item[0] if file_item is not None and file_item.childCount else None

    def menu_open():
        return file_menu is not None and file_menu.getState().contains(pyatspi.STATE_SHOWING)

    # Alt+F opens the menu on its first item. An Alt that reaches the window before the F does not
    # open it, so it is asked again, and in the end the menu bar's own action opens it, as a click
    # would, on no item, which Down then moves onto.
    heard = []
    for attempt in range(5):
        speech.skip()
        if attempt < 3:
            keys("alt+f")
        else:
            if file_item is not None and not menu_open():
                file_item.queryAction().doAction(0)
            if wait_for(lambda: menu_open() or None, timeout=3):
                keys("Down")
        heard = speech.until(has_text(r"^Open\b"), timeout=3)
        if has_text(r"^Open\b")(heard):
            break
    return heard


# --- What the screen shows beside the menus' items and in the file dialog, heard too.
def menus_and_dialog_folder():
    """The File menu, item by item, with the shortcuts drawn beside them; the Open dialog with the
    folder it shows."""
    spoken = [open_file_menu()]
    for _ in range(3):
        speech.skip()
        keys("Down")
        spoken.append(speech.until(lambda heard: bool(heard), timeout=3))
    for heard, item, shortcut in zip(spoken, ("Open", "Save", "Save As", "Exit"), ("Ctrl+O", "Ctrl+S", None, "Alt+F4")):
        told = [said(line) for line in heard]
        item_said = any(re.match(fr"{item}\b(?! As)", line) for line in told)
        shortcut_said = any(re.search(r"\b(Ctrl|Alt|Shift)\+\w+", line) for line in told)
        if shortcut:
            shortcut_said = any(re.search(fr"\b{re.escape(shortcut)}\b", line) for line in told)
        check(f"the {item} item is spoken" + (f" with {shortcut}" if shortcut else ", and no shortcut")
              + ("" if item_said and shortcut_said == bool(shortcut) else f"; Orca said {told}"),
              (item_said, shortcut_said), (True, bool(shortcut)))
    keys("Escape", "Escape")
    check("the menu closed, the grid has the focus again", bool(wait_for(active_and_focused, timeout=3)), True)

    folder = os.path.dirname(os.path.abspath(rom_path))
    speech.skip()
    keys("ctrl+o")
    opening = speech.until(has_text(r"\bFile name"), timeout=8)
    told = any(folder in line for line in opening)
    check("the Open dialog says the folder it shows as it opens"
          + ("" if told else f"; Orca said {[said(line) for line in opening]}"), told, True)
    speech.skip()
    keys("Escape")
    speech.until(names(target), timeout=8)
    check("and gives the grid back", bool(wait_for(active_and_focused, timeout=3)), True)


menus_and_dialog_folder()

# Save As keeps the opened file's name in the caption; only the voice tells where Save goes now.
copy_path = os.path.join(os.path.dirname(rom_path), "copy.nes")
open_file_menu()
keys("a")
speech.until(has_text(r"\bFile name"), timeout=8)
type_text("copy.nes")
speech.until(lambda heard: False, timeout=1.5)
speech.skip()
keys("Return")
spoken = speech.until(has_line("Saved as copy.nes"), timeout=8)
check("Save As says it saved under the new name", has_line("Saved as copy.nes")(spoken), True)
check("and the copy holds every byte shown", os.path.exists(copy_path) and open(copy_path, "rb").read() == bytes(data), True)
check("and the grid has the focus again", bool(wait_for(active_and_focused, timeout=3)), True)

# --- A save that fails: the error box is read.
folder = os.path.dirname(rom_path)
os.rename(folder, folder + ".gone")
keys("Escape")
speech.skip()
keys("1", "5")
speech.until(lambda heard: bool(cells_spoken(heard)), timeout=3)
speech.skip()
keys("ctrl+s")
box = wait_for(lambda: find(app, lambda node: node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
                            and node.getState().contains(pyatspi.STATE_ACTIVE)), timeout=5)
text = find(box, lambda node: node.getRole() == pyatspi.ROLE_LABEL and "save" in node.name.lower()) if box else None
check("a failed save shows its box", text is not None, True)
message = text.name.strip() if text else "no box"
spoken = speech.until(lambda heard: any(message in line for line in heard), timeout=6)
check("and Orca reads the box's text", any(message in line for line in spoken), True)
keys("Return")
os.rename(folder + ".gone", folder)

# --- Last, as it may end the program: table questions from outside, the main window's and the
# search dialog's.
hammer_table(grid, "cell grid")
hammer_table(find(frame, named(pyatspi.ROLE_TABLE, "Palette")), "palette strip")
keys("ctrl+f")
search_dialog = wait_for(lambda: find(app, lambda node: node.getRole() == pyatspi.ROLE_DIALOG
                                      and node.getState().contains(pyatspi.STATE_ACTIVE)))
for name in ("Search pattern", "Palette"):
    table_node = None if search_dialog is None else find(search_dialog, named(pyatspi.ROLE_TABLE, name))
    check(f"the search dialog has its {name.lower()} table", table_node is not None, True)
    if table_node is not None:
        hammer_table(table_node, f"search dialog's {name.lower()}")

# Whatever carries a text to Orca, it is the text alone that is heard.
everything = Speech(sys.argv[2]).until(lambda heard: True, timeout=0.1, quiet=0)
check("no text is said with the role of what carried it",
      [said(line) for line in everything if said(line).lower().startswith("notification")], [])

sys.exit(1 if check.failures else 0)
