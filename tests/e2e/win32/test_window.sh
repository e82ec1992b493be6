#!/usr/bin/env bash
# A Win32 window of the window backend under Wine, on the private display: it appears where it
# was placed, at its size, shows the picture presented to it, and hears a click.
#   test_window.sh WINE_RUN PROBE_EXE
source "$(dirname "${BASH_SOURCE[0]}")/win32-lib.sh"

start_probe "$1" "$2"

eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$X,$Y ${WIDTH}x$HEIGHT" == "100,100 200x150" ]] ||
    fail "the window is at $X,$Y ${WIDTH}x$HEIGHT, not at 100,100 200x150"

for point in "110 110" "200 175" "290 240"; do
    color=$(pixel $point)
    [[ $color == "#FF0000" ]] || fail "the screen at ($point) is $color, not the presented red"
done

xdotool mousemove 150 160 click 1
status=0
wait "$probe_pid" || status=$?
((status == 0)) || fail "the probe ended with status $status after the click; it said: $(cat "$log")"
grep -q '^press 50 60' "$log" || fail "the probe did not hear the press at (50, 60); it said: $(cat "$log")"
echo "PASS: the Win32 window showed its picture at its place and heard the click"
