#!/usr/bin/env bash
# The game window on the demo site's game page, opened straight by game_probe, on a display
# whose work area leaves room for a panel.
#   test_game_window.sh PROBE FAKE_WORK_AREA frame   covers the work area with its title strip
#       and page; restores and maximises on double clicks; moves from its title strip and
#       resizes from its border within the limits; close keys leave it open
#   test_game_window.sh PROBE FAKE_WORK_AREA input   keys reach the page at once; a right click
#       arrives as the left button with no menu; the page scrolls; a new-window link goes to
#       the default browser and the page stays
source "$(dirname "$0")/test_web_lib.sh"
probe=$1 fake_work_area=$2 check=$3
run_site="$(dirname "$0")/../../demo-site/run-site"
site_dir=$web_home/site

game_cleanup() {
    "$run_site" stop "$site_dir" >/dev/null 2>&1 || true
    web_cleanup
}
trap game_cleanup EXIT

# The work area a panel 24 pixels high at the top and one 40 high at the bottom would leave.
work_x=0 work_y=24 work_w=1920 work_h=1016
"$fake_work_area" $work_x $work_y $work_w $work_h

# The default web browser is a recorder: what it is asked to open lands in opened.txt.
opened=$web_home/opened.txt
mkdir -p "$XDG_DATA_HOME/applications"
cat >"$web_home/record-open" <<SCRIPT
#!/bin/sh
echo "\$1" >>"$opened"
SCRIPT
chmod +x "$web_home/record-open"
cat >"$XDG_DATA_HOME/applications/record-open.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Recorder
Exec=$web_home/record-open %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;
ENTRY
cat >"$XDG_CONFIG_HOME/mimeapps.list" <<LIST
[Default Applications]
x-scheme-handler/http=record-open.desktop
x-scheme-handler/https=record-open.desktop
LIST

mkdir -p "$site_dir"
eval "$("$run_site" start "$site_dir")"
log=$site_dir/requests.log

source "$(dirname "$0")/site-log-lib.sh"

# game_geometry: sets gx gy gw gh to the game window's place.
game_geometry() {
    local X='' Y='' WIDTH='' HEIGHT=''
    eval "$(xdotool getwindowgeometry --shell "$game" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    gx=$X gy=$Y gw=$WIDTH gh=$HEIGHT
}

# wait_geometry X Y W H WHAT: waits up to 5 seconds for the game window to take that place.
wait_geometry() {
    for _ in $(seq 50); do
        game_geometry
        [[ "$gx $gy $gw $gh" == "$1 $2 $3 $4" ]] && return 0
        sleep 0.1
    done
    fail "$5: the game window is at $gx,$gy ${gw}x$gh, expected $1,$2 ${3}x$4"
}

# The game window opens on the game page of server 12 for account tom.
game_address="$GAME_SITE/play?uid=7&token=0a1b&sid=12&acc=tom&isclient=1"
probe_start "$probe" "$game_address" 12 tom "$GAME_SITE" "$PLATFORM_SITE"
probe_wait ready
game=
for _ in $(seq 100); do
    game=$(xdotool search --onlyvisible --pid "$probe_pid" 2>/dev/null | head -n1 || true)
    [[ -n $game ]] && break
    sleep 0.1
done
[[ -n $game ]] || fail "the game window did not show"

wait_request 'probe=play&event=load&cookie=0&sid=12&acc=tom&isclient=1' "the game page's load"

# colour_count X Y W H: how many colours that part of the screen shows.
colour_count() {
    import -window root "$shots/screen.png"
    convert "$shots/screen.png" -crop "${3}x${4}+${1}+${2}" +repage -unique-colors -format '%w' info:
}

check_frame() {
    wait_geometry $work_x $work_y $work_w $work_h "opened maximised"
    local w=$gw h=$gh x0=$gx y0=$gy
    # The page (its own dark ground) fills (2, 40, w - 4, h - 42); the border and the title
    # strip's free area are black.
    expect_pixel $((x0 + 2)) $((y0 + 40)) 11 14 23 "the page's top-left pixel"
    expect_pixel $((x0 + w - 3)) $((y0 + h - 3)) 11 14 23 "the page's bottom-right pixel"
    expect_pixel $((x0 + 1)) $((y0 + 300)) 0 0 0 "the left border"
    expect_pixel $((x0 + w - 2)) $((y0 + 300)) 0 0 0 "the right border"
    expect_pixel $((x0 + 300)) $((y0 + h - 1)) 0 0 0 "the bottom border"
    expect_pixel $((x0 + 300)) $((y0 + 39)) 0 0 0 "the title strip above the page"
    expect_pixel $((x0 + 520)) $((y0 + 10)) 0 0 0 "the title strip's free area"
    # Every button shows its picture: the logo, the icon row and the text row.
    local place count
    for place in "0 0 40 40 logo" \
        "$((w - 30)) 2 22 22 exit" "$((w - 60)) 2 22 22 maximise" \
        "$((w - 90)) 2 22 22 minimise" "$((w - 120)) 2 22 22 hide" \
        "$((w - 180)) 20 60 16 clear-cache" "$((w - 250)) 20 60 16 boss-key" \
        "$((w - 320)) 20 50 16 official-site" "$((w - 390)) 20 50 16 pay" \
        "$((w - 460)) 20 50 16 refresh"; do
        read -r bx by bw bh name <<<"$place"
        count=$(colour_count $((x0 + bx)) $((y0 + by)) "$bw" "$bh")
        ((count > 2)) || fail "the $name button at $bx,$by shows $count colours"
    done
    # The title is white text on black, right of the logo.
    count=$(colour_count $((x0 + 44)) $((y0 + 2)) 120 34)
    ((count > 4)) || fail "the title shows $count colours"
    import -window root "$shots/screen.png"
    local white
    white=$(convert "$shots/screen.png" -crop "120x34+$((x0 + 44))+$((y0 + 2))" +repage \
        -fuzz 30% -fill black +opaque white -fill white -opaque white -format '%[fx:int(mean*w*h)]' info:)
    ((white > 20)) || fail "the title has $white white pixels"

    # Close keys leave it open.
    xdotool mousemove $((x0 + 800)) $((y0 + 400))
    xdotool key Escape Return alt+F4
    sleep 0.5
    xdotool getwindowgeometry "$game" >/dev/null 2>&1 || fail "a close key closed the game window"
    [[ -n $(xdotool search --onlyvisible --pid "$probe_pid" 2>/dev/null) ]] ||
        fail "a close key hid the game window"

    # A double click on the title strip's free area restores the normal place...
    xdotool mousemove $((x0 + 520)) $((y0 + 10)) click --repeat 2 --delay 80 1
    for _ in $(seq 50); do
        game_geometry
        ((gw != work_w)) && break
        sleep 0.1
    done
    ((gw < work_w && gw > 970 && gh > 700 && gh < work_h)) ||
        fail "a double click left the window at ${gw}x$gh, not its normal size"
    local nx=$gx ny=$gy nw=$gw nh=$gh
    expect_pixel $((nx + 1)) $((ny + 200)) 0 0 0 "the restored window's left border"
    expect_pixel $((nx + 2)) $((ny + 40)) 11 14 23 "the restored window's page"
    import -window root "$shots/restored.png"

    # ...a drag of the title strip moves it...
    xdotool mousemove $((nx + 520)) $((ny + 10)) mousedown 1
    xdotool mousemove $((nx + 560)) $((ny + 40))
    xdotool mousemove $((nx + 580)) $((ny + 60)) mouseup 1
    wait_geometry $((nx + 60)) $((ny + 50)) "$nw" "$nh" "a drag of the title strip"
    nx=$gx ny=$gy

    # ...its right border resizes it, out by 40, then in by more than it may...
    local right=$((nx + nw - 1)) mid=$((ny + nh / 2))
    xdotool mousemove "$right" "$mid"
    sleep 0.2
    xdotool mousedown 1 mousemove $((right + 20)) "$mid"
    xdotool mousemove $((right + 40)) "$mid" mouseup 1
    wait_geometry "$nx" "$ny" $((nw + 40)) "$nh" "the right border dragged out"
    right=$((nx + nw + 40 - 1))
    xdotool mousemove "$right" "$mid"
    sleep 0.2
    xdotool mousedown 1 mousemove $((right - 100)) "$mid"
    xdotool mousemove $((right - nw)) "$mid" mouseup 1
    sleep 0.5
    game_geometry
    ((gw > 970 && gw <= nw + 40 && gx == nx && gh == nh)) ||
        fail "the right border dragged far in left the window at $gx,$gy ${gw}x$gh"
    # ...and its bottom border too, never to 700 or less.
    local bottom=$((ny + nh - 1)) centre=$((nx + 500))
    xdotool mousemove "$centre" "$bottom"
    sleep 0.2
    xdotool mousedown 1 mousemove "$centre" $((bottom - 20))
    xdotool mousemove "$centre" $((bottom - nh)) mouseup 1
    sleep 0.5
    game_geometry
    ((gh > 700 && gh < nh)) || fail "the bottom border dragged far up left the height at $gh"

    # A second double click maximises it again.
    xdotool mousemove $((gx + 520)) $((gy + 10)) click --repeat 2 --delay 80 1
    wait_geometry $work_x $work_y $work_w $work_h "maximised again"
    expect_pixel $((work_x + 2)) $((work_y + 40)) 11 14 23 "the page after maximising again"
}

check_input() {
    game_geometry
    local x0=$gx y0=$gy
    # Keys typed at once reach the page: no click first.
    xdotool type --delay 50 ab
    wait_request 'probe=play&event=key&key=a' "a key typed at once"
    wait_request 'probe=play&event=key&key=b' "a second key"

    # A right click arrives as the left button, and no menu opens.
    local before after
    before=$(requests 'event=mouse(down|up)&button=0')
    xdotool mousemove $((x0 + 900)) $((y0 + 600)) click 3
    for _ in $(seq 100); do
        after=$(requests 'event=mouse(down|up)&button=0')
        ((after >= before + 2)) && break
        sleep 0.1
    done
    ((after >= before + 2)) || fail "a right click brought $((after - before)) left-button events"
    (($(requests 'event=contextmenu|button=2') == 0)) || fail "the page saw the right button"

    # The page scrolls by wheel and by keys, without scroll bars.
    xdotool click --repeat 3 --delay 50 5
    wait_request 'probe=play&event=scroll&y=[1-9]' "scrolling by the wheel"
    xdotool key End
    wait_request 'probe=play&event=scroll&y=[1-9][0-9][0-9]' "scrolling to the end"

    # A link to a new window goes to the default browser; the page stays where it is.
    xdotool mousemove $((x0 + 2 + 60)) $((y0 + 40 + 20)) click 1
    for _ in $(seq 100); do
        [[ -s $opened ]] && break
        sleep 0.1
    done
    [[ -s $opened ]] || fail "the new-window link reached no browser"
    [[ $(cat "$opened") == "$GAME_SITE/news" ]] || fail "the default browser was asked for $(cat "$opened")"
    sleep 0.5
    (($(requests $'^game\tGET\t/news') == 0)) || fail "the new window's page loaded in the client"
    (($(requests $'^game\tGET\t/play') == 1)) || fail "the game page loaded again"
}

case $check in
    frame) check_frame ;;
    input) check_input ;;
    *) fail "unknown check '$check'" ;;
esac
web_probe_stop
echo "PASS: game window $check"
