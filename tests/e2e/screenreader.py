#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
"""What a screen reader finds of the running program through the accessibility bus, and what it is
told when the selection and the view change. Arguments: the program's process id, its main
window's X id and the file it shows. Prints one line per check and exits non-zero when any failed."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

import spoken
from spoken import Checks, find

program_pid = int(sys.argv[1])
main_window = sys.argv[2]
data = open(sys.argv[3], "rb").read()
heard = []


check = Checks()


def cell_name(address):
    return spoken.cell_name(data, address)


def pump(seconds, until=lambda: False):
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < deadline and not until():
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)
    return until()


def roles_below(node):
    roles = []
    for child in node:
        if child is not None and child.getRole() != pyatspi.ROLE_TABLE_CELL:
            roles.append(child.getRoleName())
            roles.extend(roles_below(child))
    return roles


def listen(event):
    try:
        heard.append((event.type, event.source.name, event.detail1, event.source.getRole(), event.any_data))
    except Exception:
        pass


def heard_event(kind, name, detail=1, role=None):
    return lambda: any(e[0] == kind and e[1] == name and e[2] == detail and role in (None, e[3]) for e in heard)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def click(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2), "click", "1")


def has_state(node, state):
    return node.getState().contains(state)


application = None
for _ in range(100):
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.get_process_id() == program_pid:
            application = candidate
    if application is not None:
        break
    time.sleep(0.1)
if application is None:
    print("FAIL: the program never appeared on the accessibility bus")
    sys.exit(1)

frame = application[0]
check("the main window is a frame", frame.getRoleName(), "frame")
check("nothing inside the main window is a window", "window" in roles_below(frame), False)

grid = find(frame, lambda node: node.name == "Cell grid")
table = grid.queryTable()
check("the cell grid is a table", grid.getRoleName(), "table")
check("of 256 cells", grid.childCount, 256)
check("in 16 rows and 16 columns", (table.nRows, table.nColumns), (16, 16))
check("the first row names address and value", [grid[i].name for i in range(16)],
      [cell_name(i) for i in range(16)])
check("a cell by row and column", table.getAccessibleAt(1, 2).name, cell_name(0x12))
check("cells are table cells", grid[0x12].getRoleName(), "table cell")
check("the selected byte is marked", [grid[i].name for i in range(256) if has_state(grid[i], pyatspi.STATE_SELECTED)],
      [cell_name(0)])

palette = find(frame, lambda node: node.name == "Palette")
check("the palette is a table of 64 colours", (palette.getRoleName(), palette.childCount), ("table", 64))
check("named by number and colour", [palette[i].name for i in (0, 0x21, 0x3F)],
      [spoken.swatch_name(value) for value in (0, 0x21, 0x3F)])

scroll_bar = find(frame, lambda node: node.getRole() == pyatspi.ROLE_SCROLL_BAR)
check("the scroll bar is named", scroll_bar.name, "Position in the file")

index = find(frame, lambda node: node.getRole() == pyatspi.ROLE_MENU_ITEM and node.name.startswith("Index"))
check("the Index item has a clean name", index.name, "Index...")


def menu_item(name):
    return find(frame, lambda node: node.getRole() == pyatspi.ROLE_MENU_ITEM and node.name == name)


# Each item's access key, the keys from the menu bar and the shortcut drawn beside it, as desktop
# menus give them: a screen reader reads the shortcut only from the third field.
for name, binding in (("Open...", "O;Alt+F:O;Ctrl+O"), ("Save As...", "A;Alt+F:A;"), ("Exit", "X;Alt+F:X;Alt+F4"),
                      ("Find previous", "P;Alt+I:P;Shift+F3"), ("Find next", "N;Alt+I:N;F3"),
                      ("Index...", "I;Alt+H:I;F1"), ("File", "Alt+F")):
    item = menu_item(name)
    check(f"the {name} item's key binding", item.queryAction().getKeyBinding(0) if item else None, binding)
file_menu = menu_item("File")[0]
check("the File menu's items, in order, the separator too",
      [(child.getRoleName(), child.name) for child in file_menu],
      [("menu item", "Open..."), ("menu item", "Save"), ("menu item", "Save As..."), ("separator", ""),
       ("menu item", "Exit")])
check("whose parent is the menu bar's File item", file_menu.parent.name, "File")

for kind in ("object:state-changed:showing", "object:state-changed:selected", "object:property-change:accessible-name",
             "object:announcement", "object:property-change:accessible-description", "object:state-changed:focused"):
    pyatspi.Registry.registerEventListener(listen, kind)

# What the program has a screen reader say is an announcement where Qt has them (6.8 on), and
# before that a notification that shows, named by the text.
def announced(text):
    shown = heard_event("object:state-changed:showing", text, 1, pyatspi.ROLE_NOTIFICATION)
    return lambda: shown() or any(e[0] == "object:announcement" and e[4] == text for e in heard)


# Where the user is on the table with the focus, a screen reader speaks from the table's changed
# description, which Qt sends with the text from 6.8 on; before that it is announced.
def told(table_name, text):
    described = lambda: any(e[0] == "object:property-change:accessible-description" and e[1] == table_name
                            and e[4] == text for e in heard)
    return lambda: described() or announced(text)()


# The notices come with a hidden window and status bar of their own, unnamed, the first time.
def only_notifications_come_and_go():
    holders = (pyatspi.ROLE_NOTIFICATION, pyatspi.ROLE_WINDOW, pyatspi.ROLE_STATUS_BAR)
    return [e[1] for e in heard if e[0] == "object:state-changed:showing"
            and not (e[3] == pyatspi.ROLE_NOTIFICATION or (e[3] in holders and not e[1]))]


click(grid[0x23])
check("a click tells the selected byte", pump(5, told("Cell grid", cell_name(0x23))), True)
check("which describes the grid", grid.description, cell_name(0x23))
check("and marks it selected", pump(1, heard_event("object:state-changed:selected", cell_name(0x23))), True)
clicked = grid[0x23]
check("the clicked cell's name", clicked.name, cell_name(0x23))
check("its state", (has_state(clicked, pyatspi.STATE_SELECTED), has_state(clicked, pyatspi.STATE_FOCUSED)),
      (True, True))

heard.clear()
click(palette[0x30])
renamed = f"{0x23:06X}: {spoken.swatch_name(0x30)}"
check("a colour picked renames the selected cell",
      pump(5, heard_event("object:property-change:accessible-name", renamed, 0)), True)
check("and tells it", pump(5, told("Cell grid", renamed)), True)
check("and marks the colour", pump(1, heard_event("object:state-changed:selected", spoken.swatch_name(0x30))), True)

heard.clear()
xdotool("key", "--clearmodifiers", "Next")
check("Page Down announces the first address shown", pump(5, announced("Showing 000100")), True)
check("the grid shows the new page", [grid[i].name for i in (0, 0xFF)], [cell_name(0x100), cell_name(0x1FF)])
check("announcing hides and shows nothing else", only_notifications_come_and_go(), [])

heard.clear()
xdotool("key", "--clearmodifiers", "ctrl+j")
field = None
if pump(5, lambda: find(application, lambda node: node.getRole() == pyatspi.ROLE_TEXT) is not None):
    field = find(application, lambda node: node.getRole() == pyatspi.ROLE_TEXT)
check("the jump field is named", field.name if field else None, "Address, hexadecimal")
xdotool("key", "--clearmodifiers", "ctrl+a")
xdotool("type", "2f0")
xdotool("key", "--clearmodifiers", "Return")
# Without a window manager nobody hands the focus back when the dialog closes; a desktop does.
pump(0.5)
xdotool("windowfocus", "--sync", main_window)
# The focus comes back to the grid, which a screen reader reads with its description, the selected
# byte; announcing the byte as well would have it said twice.
grid_focused = heard_event("object:state-changed:focused", "Cell grid")
check("after a jump the focus is back on the grid, described by the selected byte",
      pump(5, lambda: grid_focused() and grid.description == cell_name(0x2F0)), True)
pump(1)
check("and the byte is not announced besides", announced(cell_name(0x2F0))(), False)

# The search dialog says what a typed colour did to its slot; closed and opened again, it says
# none of that again.
xdotool("key", "--clearmodifiers", "ctrl+f")
pump(5, lambda: find(application, lambda node: node.name == "Search pattern") is not None)
heard.clear()
xdotool("key", "--clearmodifiers", "shift+Tab")
xdotool("type", "0a")
check("a colour typed into the pattern is told", pump(5, told("Search pattern", f"1 of 4: {spoken.swatch_name(0x0A)}")), True)
xdotool("key", "--clearmodifiers", "Return")
pump(0.5)
xdotool("windowfocus", "--sync", main_window)
heard.clear()
xdotool("key", "--clearmodifiers", "ctrl+f")
pump(5, lambda: find(application, lambda node: node.name == "Search pattern"
                     and has_state(node, pyatspi.STATE_SHOWING)) is not None)
pump(1)
check("reopened, the search dialog repeats none of it",
      [e[1] for e in heard if e[0] == "object:state-changed:showing" and e[2] == 1 and " of 4: " in (e[1] or "")], [])

# Qt's own file dialog says which folder it shows as its description, and keeps it to the folder
# the user goes to. The search dialog closes with its search.
xdotool("key", "--clearmodifiers", "Return")
pump(0.5)
xdotool("windowfocus", "--sync", main_window)
xdotool("key", "--clearmodifiers", "ctrl+o")
opened = lambda: find(application, lambda node: node.getRole() == pyatspi.ROLE_DIALOG and node.name == "Open"
                      and has_state(node, pyatspi.STATE_SHOWING))
dialog = opened() if pump(5, lambda: opened() is not None) else None
folder = os.path.dirname(os.path.abspath(sys.argv[3]))
check("the file dialog is described by its folder", dialog.description if dialog else None, folder)
xdotool("key", "--clearmodifiers", "ctrl+a")
xdotool("type", "..")
xdotool("key", "--clearmodifiers", "Return")
pump(5, lambda: dialog is not None and dialog.description == os.path.dirname(folder))
check("and by the folder it goes to", dialog.description if dialog else None, os.path.dirname(folder))
xdotool("key", "--clearmodifiers", "Escape")

sys.exit(1 if check.failures else 0)
