#!/usr/bin/env bash
# A Win32 window of the window backend under Wine, on the private display: it appears where it
# was placed, at its size, shows the picture presented to it, and hears a click.
#   test_window.sh WINE_RUN PROBE_EXE
source "$(dirname "${BASH_SOURCE[0]}")/../e2e-lib.sh"

wine_run=$1
probe=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT

"$wine_run" "$probe" >"$log" 2>&1 &
probe_pid=$!

# The first start of Wine in a fresh prefix takes a while on a busy machine.
window=
for _ in $(seq 1200); do
    window=$(xdotool search --name '^win32 probe$' 2>/dev/null | head -n 1 || true)
    [[ -n $window ]] && grep -q '^shown' "$log" && break
    kill -0 "$probe_pid" 2>/dev/null || fail "the probe ended before its window showed; it said: $(cat "$log")"
    sleep 0.1
done
[[ -n $window ]] || fail "no window titled 'win32 probe' appeared in 120 s; the probe said: $(cat "$log")"

eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$X,$Y ${WIDTH}x$HEIGHT" == "100,100 200x150" ]] ||
    fail "the window is at $X,$Y ${WIDTH}x$HEIGHT, not at 100,100 200x150"

# pixel X Y: the screen's colour there as #RRGGBB.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1
}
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
