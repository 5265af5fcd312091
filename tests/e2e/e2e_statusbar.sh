#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# The status bar's panels in the real window: panel 0 is 150 pixels wide from the bar's left edge,
# and panel 1 starts right there, each text a little in from its panel's edge.
source "$(dirname "$0")/lib.sh"

head -c 512 /dev/zero >"$e2e_files/game.nes"
start_app "$e2e_files/game.nes"

# The columns of the status bar, 0..276, that hold a dark text pixel, one a line.
text_columns() {
    client_origin
    import -window root -crop "277x19+$e2e_client_x+$((e2e_client_y + 264 + 86))" -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 && ($4 + $5 + $6) < 300 {print $1}' | sort -n -u
}
text_columns >"$e2e_root/columns"
first_at_or_after() { awk -v from="$1" '$1 >= from {print; exit}' "$e2e_root/columns"; }
last_before() { awk -v to="$1" '$1 < to {last = $1} END {print last}' "$e2e_root/columns"; }

panel0_text="$(first_at_or_after 0)"
panel1_text="$(first_at_or_after 150)"
echo "panel 0 text from x = $panel0_text to $(last_before 150), panel 1 text from x = $panel1_text"
check "panel 0's text starts just in from the bar's left edge" \
    "$([ "$panel0_text" -ge 2 ] && [ "$panel0_text" -le 5 ] && echo yes)" "yes"
check "panel 1's text starts just in from x = 150" \
    "$([ "$panel1_text" -ge 152 ] && [ "$panel1_text" -le 155 ] && echo yes)" "yes"
check "panel 0's text ends before panel 1 begins" "$([ "$(last_before 150)" -lt 150 ] && echo yes)" "yes"
stop_app

finish
