#!/usr/bin/env bash
# A layered Win32 window under Wine with a compositor: its opaque half shows its picture, its
# fully transparent half shows what is below and lets a click through.
#   test_layered.sh WINE_RUN PROBE_EXE
source "$(dirname "${BASH_SOURCE[0]}")/win32-lib.sh"

start_probe "$1" "$2" layered

# The compositor paints a moment after the window maps.
color=
for _ in $(seq 50); do
    color=$(pixel 150 175)
    [[ $color == "#0000FF" ]] && break
    sleep 0.1
done
[[ $color == "#0000FF" ]] || fail "the opaque half shows $color at (150,175), not its blue"
# What is below the window looks like the screen beside it.
below=$(pixel 400 175)
color=$(pixel 250 175)
[[ $color == "$below" ]] || fail "the transparent half shows $color at (250,175), not $below as beside it"

xdotool mousemove 250 175 click 1
sleep 1
grep -q '^press' "$log" && fail "a click on the transparent half reached the window: $(cat "$log")"

xdotool mousemove 150 160 click 1
status=0
wait "$probe_pid" || status=$?
((status == 0)) || fail "the probe ended with status $status after the click; it said: $(cat "$log")"
grep -q '^press 50 60' "$log" || fail "the probe did not hear the press at (50, 60); it said: $(cat "$log")"
echo "PASS: the layered Win32 window showed its alpha and let clicks through where it is clear"
