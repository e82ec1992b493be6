#!/usr/bin/env bash
# The client's two top-level windows as the desktop sees them, from the launcher through the
# login to the game window on the demo site.
# FAKE_WORK_AREA is fake_work_area, or fake_panel under a window manager (with-display --wm).
#   test_client_windows.sh CLIENT FAKE_WORK_AREA names   (under a window manager) the launcher
#       is named after the program and the game window after its server, both with the
#       program's 128×128 icon, and neither gets a frame or a title bar
#   test_client_windows.sh CLIENT FAKE_WORK_AREA reach   on a screen whose panel takes its left
#       60 pixels, the restored game window fits the work area with every title-strip button
#       on it; a drag of the strip past the work area's edge and a resize of its left edge over
#       the panel leave the strip on the work area
source "$(dirname "$0")/launcher-lib.sh"
source "$(dirname "$0")/wm-lib.sh"
client=$1 fake_work_area=$2 check=$3
site_dir=$(mktemp -d)
run_site="$(dirname "$0")/../../demo-site/run-site"

windows_cleanup() {
    "$run_site" stop "$site_dir" >/dev/null 2>&1 || true
    rm -rf "$site_dir"
    launcher_cleanup
}
trap windows_cleanup EXIT

eval "$("$run_site" start "$site_dir")"
log=$site_dir/requests.log
source "$(dirname "$0")/site-log-lib.sh"

# The screen's size and the work area its panel leaves.
read -r screen_w screen_h <<<"$(xdpyinfo | awk '/dimensions:/ {sub("x", " ", $2); print $2}')"
if [[ $check == reach ]]; then
    work_x=60 work_y=0 work_w=$((screen_w - 60)) work_h=$screen_h
    "$fake_work_area" $work_x $work_y $work_w $work_h
    # A window manager keeps the launcher no higher than a small screen.
    launcher_size="1306x*"
else
    work_x=0 work_y=0 work_w=$screen_w work_h=$screen_h
fi
wait_for_work_area $work_x $work_y $work_w $work_h

# log_in: starts the client, logs in as tom on server 8 and waits for the game window, maximised
# over the work area, setting game to it.
log_in() {
    CLIENT_GAME_SITE=$GAME_SITE CLIENT_PLATFORM_SITE=$PLATFORM_SITE client_start "$client"
    wait_request 'probe=focus&field=account' "the account field's focus"
    xdotool type --delay 40 tom
    xdotool key Return
    wait_request 'probe=play&event=load&cookie=1&sid=8&acc=tom' "the game page's load"
    local id deadline=$((SECONDS + 10))
    game=
    while [[ -z $game ]] && ((SECONDS < deadline)); do
        for id in $(xdotool search --onlyvisible --pid "$client_pid" 2>/dev/null); do
            geometry "$id"
            [[ "$gx $gy $gw $gh" == "$work_x $work_y $work_w $work_h" ]] && game=$id
        done
        sleep 0.1
    done
    [[ -n $game ]] || fail "no game window over the work area $work_x,$work_y ${work_w}x$work_h"
}

# property WINDOW NAME: the window's property as xprop shows it, without its type.
property() {
    LC_ALL=C.UTF-8 xprop -id "$1" -notype "$2" 2>/dev/null || true
}

# expect_identity WINDOW NAME WHAT: the window carries NAME for the desktop (_NET_WM_NAME and
# WM_NAME), a 128×128 icon, asks for no decoration and got none.
expect_identity() {
    local seen
    seen=$(property "$1" _NET_WM_NAME)
    [[ $seen == "_NET_WM_NAME = \"$2\"" ]] || fail "$3: its _NET_WM_NAME is '$seen', not '$2'"
    seen=$(property "$1" WM_NAME)
    [[ $seen == "WM_NAME = \"$2\"" ]] || fail "$3: its WM_NAME is '$seen', not '$2'"
    seen=$(property "$1" _NET_WM_ICON | head -n 2 | tr -s '\n\t ' ' ')
    [[ $seen == "_NET_WM_ICON = Icon (128 x 128):"* ]] ||
        fail "$3: its _NET_WM_ICON is '${seen:0:80}', not a 128×128 icon"
    # The Motif hints' second field flags the decorations field, the third holds it: none.
    seen=$(property "$1" _MOTIF_WM_HINTS)
    [[ $seen =~ ^_MOTIF_WM_HINTS\ =\ 0x[0-9a-f]+,\ 0x[0-9a-f]+,\ 0x0(,|$) ]] ||
        fail "$3: its _MOTIF_WM_HINTS are '$seen', not asking for no decoration"
    seen=$(property "$1" _NET_FRAME_EXTENTS)
    [[ $seen == "_NET_FRAME_EXTENTS = 0, 0, 0, 0" ]] ||
        fail "$3: the window manager framed it: '$seen'"
}

check_names() {
    CLIENT_GAME_SITE=$GAME_SITE CLIENT_PLATFORM_SITE=$PLATFORM_SITE client_start "$client"
    expect_identity "$launcher" "$(basename "$client")" "the launcher"
    # The launcher's picture starts at its window's corner: no title bar above it.
    local frame_top
    frame_top=$(xwininfo -id "$launcher" | awk '/Absolute upper-left Y:/ {print $4}')
    geometry "$launcher"
    ((frame_top == gy)) || fail "the launcher's window is at y $frame_top, its content at $gy"
    client_stop

    log_in
    expect_identity "$game" "双线8区" "the game window"
    # The title strip, black, is the window's top row on the screen.
    expect_pixel $((work_x + 600)) $((work_y)) 0 0 0 "the game window's top row"
}

# icon_buttons_shown WHAT: each of the four icon buttons at the game window's top right is on the
# work area and shows its picture.
icon_buttons_shown() {
    geometry "$game"
    local place bx name count
    for place in "30 exit" "60 maximise" "90 minimise" "120 hide"; do
        read -r bx name <<<"$place"
        bx=$((gx + gw - bx))
        ((bx >= work_x && bx + 22 <= work_x + work_w)) ||
            fail "$1: the $name button at x $bx..$((bx + 22)) is off the work area" \
                "(the window is at $gx,$gy ${gw}x$gh)"
        import -window root "$shots/screen.png"
        count=$(convert "$shots/screen.png" -crop "22x22+$bx+$((gy + 2))" +repage -unique-colors \
            -format '%w' info:)
        ((count > 2)) || fail "$1: the $name button at $bx,$((gy + 2)) shows $count colours"
    done
}

# expect_strip_on_work_area WHAT: waits up to 10 seconds for the game window's title strip to lie
# on the work area.
expect_strip_on_work_area() {
    local deadline=$((SECONDS + 10))
    while :; do
        geometry "$game"
        ((gx >= work_x && gx + gw <= work_x + work_w && gy >= work_y &&
            gy + 40 <= work_y + work_h)) && return 0
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    fail "$1: the game window is at $gx,$gy ${gw}x$gh, its title strip off the work area" \
        "$work_x,$work_y ${work_w}x$work_h"
}

# drag_until_strip_off X Y WHAT: with the button held on the title strip, brings the pointer to
# X Y until the game window's strip is partly off the work area. A window manager follows the
# pointer only once it holds it, and holds a window at a screen edge for a while (resistance):
# the pointer nudges and comes back, for up to 10 seconds.
drag_until_strip_off() {
    local deadline=$((SECONDS + 10))
    while :; do
        xdotool mousemove $(($1 + 1)) "$2" mousemove "$1" "$2"
        geometry "$game"
        ((gx < work_x || gx + gw > work_x + work_w || gy < work_y)) && return 0
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    fail "$3: the window stayed at $gx,$gy ${gw}x$gh"
}

check_reach() {
    log_in
    # A double click on the title strip's free area restores the window: no wider or higher
    # than the work area, and inside it.
    xdotool mousemove $((work_x + 500)) $((work_y + 10)) click --repeat 2 --delay 80 1
    local deadline=$((SECONDS + 10))
    while :; do
        geometry "$game"
        [[ "$gx $gy $gw $gh" != "$work_x $work_y $work_w $work_h" ]] && break
        ((SECONDS < deadline)) || fail "a double click left the game window maximised"
        sleep 0.1
    done
    ((gx >= work_x && gy >= work_y && gx + gw <= work_x + work_w && gy + gh <= work_y + work_h)) ||
        fail "the restored game window at $gx,$gy ${gw}x$gh is not inside the work area" \
            "$work_x,$work_y ${work_w}x$work_h"
    ((gh > 700)) || fail "the restored game window is only $gh high"
    icon_buttons_shown "restored"

    # A drag of the strip past the work area's right edge: once let go, the window comes back.
    local x0=$gx y0=$gy
    xdotool mousemove $((x0 + 500)) $((y0 + 20)) mousedown 1
    xdotool mousemove $((x0 + 560)) $((y0 + 20))
    drag_until_strip_off $((x0 + 800)) $((y0 + 20)) "a drag of the title strip to the right"
    xdotool mouseup 1
    expect_strip_on_work_area "the title strip dragged past the edge"
    icon_buttons_shown "after the drag"

    # Narrowed from the right, then widened from the left over the panel: the left edge stops
    # at the work area.
    geometry "$game"
    local right=$((gx + gw - 1)) mid=$((gy + gh / 2))
    xdotool mousemove "$right" "$mid"
    sleep 0.2
    xdotool mousedown 1 mousemove $((right - 50)) "$mid"
    xdotool mousemove $((right - 200)) "$mid" mouseup 1
    local deadline=$((SECONDS + 10)) narrowed=$gw
    while ((narrowed == gw)) && ((SECONDS < deadline)); do
        sleep 0.1
        geometry "$game"
    done
    ((gw < narrowed)) || fail "the right edge dragged in left the width at $gw"
    # Moved right, by its strip, so that its left edge has room to go over the panel.
    x0=$gx y0=$gy
    xdotool mousemove $((x0 + 500)) $((y0 + 20)) mousedown 1
    xdotool mousemove $((x0 + 550)) $((y0 + 20))
    xdotool mousemove $((x0 + 600)) $((y0 + 20))
    if [[ -n ${E2E_WM-} ]]; then
        wm_follow_drag "$game" $((x0 + 100)) "$y0" $((x0 + 600)) $((y0 + 20)) \
            "a drag to the right"
    fi
    xdotool mouseup 1
    sleep 0.5
    geometry "$game"
    local left=$gx width=$gw
    xdotool mousemove "$left" "$mid"
    sleep 0.2
    xdotool mousedown 1 mousemove $((left - 50)) "$mid"
    xdotool mousemove 5 "$mid" mouseup 1
    sleep 0.5
    expect_strip_on_work_area "the left edge dragged over the panel"
    geometry "$game"
    ((gx == work_x && gw == width + left - work_x)) ||
        fail "the left edge dragged over the panel left the window at $gx,$gy ${gw}x$gh," \
            "not at $work_x with width $((width + left - work_x))"
    icon_buttons_shown "after the resize"
}

case $check in
    names) check_names ;;
    reach) check_reach ;;
    *) fail "unknown check '$check'" ;;
esac
echo "PASS: the client's windows, $check"
