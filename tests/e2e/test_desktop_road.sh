#!/usr/bin/env bash
# The player's road under a desktop's own compositor (with-display --desktop mutter|kwin): the
# client on the compositor's Xwayland against the demo site, seen and driven only through the
# compositor's screen, with a desktop background and panels below and around it:
#   the launcher placed on the work area; its transparent parts showing the desktop and passing
#   clicks to it; dragged by its picture with its page following; minimised and brought back
#   by the desktop; the login; the game window taking over, maximised over the work area;
#   restored and maximised again by its strip button; minimised by its hide button (no tray and
#   no boss key here) and brought back by the desktop, with the keys reaching its page with no
#   click; the exit.
#   test_desktop_road.sh CLIENT BACKDROP FAKE_PANEL
source "$(dirname "$0")/launcher-lib.sh"
source "$(dirname "$0")/wm-lib.sh"
client=$1 backdrop=$2 fake_panel=$3
site_dir=$(mktemp -d)
run_site="$(dirname "$0")/../../demo-site/run-site"
[[ -n ${E2E_SCREEN_DISPLAY-} ]] || fail "not under a nested desktop (with-display --desktop)"

# A screenshot kept after a failure: the build tree's test folder under ctest.
failure_shots=${E2E_FAILURE_SHOTS:-$PWD}
step="starting"
# With E2E_STEP_SHOTS naming a folder, the screen at the end of each step is kept there too.
step_number=0

# begin STEP: the next step's name, for the failure messages.
begin() {
    if [[ -n ${E2E_STEP_SHOTS-} ]]; then
        step_number=$((step_number + 1))
        on_screen import -window root "$E2E_STEP_SHOTS/$E2E_WM-$step_number-${step// /-}.png"
    fi
    step=$1
}

road_cleanup() {
    "$run_site" stop "$site_dir" >/dev/null 2>&1 || true
    rm -rf "$site_dir"
    launcher_cleanup
}
trap road_cleanup EXIT

# Replaces the launcher library's: names the step and keeps what the screen showed.
fail() {
    local shot=$failure_shots/desktop-road-$E2E_WM-failed.png
    echo "FAIL: $E2E_WM, $step: $*" | tee "${shot%.png}.txt" >&2
    if on_screen import -window root "$shot" 2>/dev/null; then
        echo "  the screen then: $shot" >&2
    fi
    report_failure backdrop
    exit 1
}

# The desktop: a background of one colour, a panel along the top and one along the bottom.
desktop_colour="32 128 64"
panel_colour="48 48 48"
work_x=0 work_y=32 work_w=1920 work_h=1004
# The launcher's picture and its page's place on it.
launcher_w=1306 launcher_h=839 page_x=536 page_y=286
# Where the pointer rests between steps, on the bottom panel: the compositor draws the pointer
# into the screenshots.
rest_x=1900 rest_y=1070

rest() {
    on_screen xdotool mousemove $rest_x $rest_y
}

# click X Y: a click at that point of the screen.
click() {
    on_screen xdotool mousemove "$1" "$2" click 1
}

# wm_state WINDOW: the window manager's state for it (Normal, Iconic, Withdrawn) or nothing.
wm_state() {
    xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/ {print $3}'
}

# expect_wm_state WINDOW STATE WHAT: waits up to 10 seconds for that state.
expect_wm_state() {
    local state='' deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        state=$(wm_state "$1")
        [[ $state == "$2" ]] && return 0
        sleep 0.1
    done
    fail "$3: the window's state is '$state', expected $2"
}

# expect_colour X Y "R G B" WHAT
expect_colour() {
    local r g b
    read -r r g b <<<"$3"
    expect_pixel "$1" "$2" "$r" "$g" "$b" "$4"
}

# expect_viewable WINDOW WHAT: waits up to 10 seconds for the window to be on the screen.
expect_viewable() {
    local deadline=$((SECONDS + 10))
    until viewable "$1"; do
        ((SECONDS < deadline)) || fail "$2: not shown"
        sleep 0.1
    done
}

# activate WINDOW: the desktop brings the window forward, as its taskbar or overview does.
activate() {
    xdotool windowactivate "$1" 2>/dev/null || true
}

# expect_keyboard WINDOW WHAT: waits up to 10 seconds for the window to have the keyboard.
expect_keyboard() {
    local focus='' deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        focus=$(xdotool getwindowfocus 2>/dev/null || true)
        [[ $focus == "$1" ]] && return 0
        sleep 0.1
    done
    fail "$2: the keyboard is in window $focus, not $1"
}

# answer_box CAPTION KEY WHAT: a message box comes up with the keyboard; the key answers it.
answer_box() {
    local box
    box=$(wait_for_window "^$1\$")
    expect_keyboard "$box" "$3: the message box"
    on_screen xdotool key "$2"
    wait_gone "^$1\$" "$3"
}

# expect_page_follows WHAT: the page's dialog is at its place on the launcher, within 5 seconds.
expect_page_follows() {
    local deadline=$((SECONDS + 5)) at_x at_y
    while ((SECONDS < deadline)); do
        geometry "$launcher"
        at_x=$gx at_y=$gy
        geometry "$dialog"
        ((gx == at_x + page_x && gy == at_y + page_y)) && return 0
        sleep 0.1
    done
    fail "$1: the launcher is at $at_x,$at_y, its page at $gx,$gy, expected $((at_x + page_x)),$((at_y + page_y))"
}

# expect_picture WHAT: a fully opaque stretch of the launcher's picture shows, one to one, where
# the launcher is now.
expect_picture() {
    compose normal 145 148
    expect_area $((lx + 270)) $((ly + 280)) "$shots/normal.png" 270 280 60 60 "$1"
}

# ---------------------------------------------------------------------------------------------
begin "the desktop"
# The site first: what starts after the backdrop must not hold its input open.
eval "$("$run_site" start "$site_dir")"
log=$site_dir/requests.log
source "$(dirname "$0")/site-log-lib.sh"

probe_start "$backdrop" "$(printf '%02x%02x%02x' $desktop_colour)"
probe_wait "shown 0 0 1920 1080"
"$fake_panel" $work_x $work_y $work_w $work_h
wait_for_work_area $work_x $work_y $work_w $work_h
expect_colour 960 600 "$desktop_colour" "the desktop's background"
expect_colour 960 10 "$panel_colour" "the top panel"
expect_colour 960 1060 "$panel_colour" "the bottom panel"
root_colour=${desktop_colour// /,}
rest

begin "placement"
CLIENT_GAME_SITE=$GAME_SITE CLIENT_PLATFORM_SITE=$PLATFORM_SITE client_start "$client"
wait_request 'probe=external' "the launcher page's load"
# Where the client puts it (centred on the work area's size, from the screen's corner), not
# where the compositor's own placement would, and all of it on the work area.
lx=$(((work_w - launcher_w) / 2)) ly=$(((work_h - launcher_h) / 2))
expect_geometry "$launcher" $lx $ly $launcher_w $launcher_h "the launcher"
((lx >= work_x && ly >= work_y && lx + launcher_w <= work_x + work_w &&
    ly + launcher_h <= work_y + work_h)) || fail "the launcher is not all on the work area"
expect_page_follows "the launcher's page as it opens"
expect_picture "the launcher's picture"

begin "per-pixel alpha"
# Picture points the art leaves fully transparent, in its corners.
for point in "5 5" "1300 5" "5 830" "1300 830"; do
    read -r x y <<<"$point"
    read -r _ _ _ a <<<"$(art_pixel "$art/153.png" "$x" "$y")"
    ((a == 0)) || fail "the art is not transparent at $x,$y"
    expect_colour $((lx + x)) $((ly + y)) "$desktop_colour" "the desktop through the picture at $x,$y"
done

begin "clicks through the transparent parts"
# Picture point | who takes a click there. The desktop's presses are checked in order, so the
# clicks the launcher must keep come first.
clicks=(
    "175 250|launcher"
    "90 200|launcher"
    "5 5|desktop"
    "150 20|desktop"
)
for row in "${clicks[@]}"; do
    IFS='|' read -r point who <<<"$row"
    read -r x y <<<"$point"
    read -r _ _ _ a <<<"$(art_pixel "$art/153.png" "$x" "$y")"
    if [[ $who == desktop ]]; then
        ((a == 0)) || fail "the art is not transparent at $x,$y"
    else
        ((a > 0)) || fail "the art is transparent at $x,$y"
    fi
    click $((lx + x)) $((ly + y))
done
for row in "${clicks[@]}"; do
    IFS='|' read -r point who <<<"$row"
    [[ $who == desktop ]] || continue
    read -r x y <<<"$point"
    probe_expect "press 1 $((lx + x)) $((ly + y))" '^press '
done
rest
expect_geometry "$launcher" $lx $ly $launcher_w $launcher_h "the launcher after the clicks"

begin "drag"
# By a spot of the picture away from the buttons and the page, in two legs, the button held
# all along: the compositor carries the drag out, and the page follows on the way.
x=$((lx + 300)) y=$((ly + 300))
on_screen xdotool mousemove $x $y mousedown 1
for leg in "120 60" "-200 -90"; do
    read -r dx dy <<<"$leg"
    for i in $(seq 10); do
        on_screen xdotool mousemove $((x + dx * i / 10)) $((y + dy * i / 10))
    done
    x=$((x + dx)) y=$((y + dy)) lx=$((lx + dx)) ly=$((ly + dy))
    wm_follow_drag "$launcher" $lx $ly $x $y "dragging by $dx,$dy"
    expect_page_follows "the button held after a move by $dx,$dy"
done
on_screen xdotool mouseup 1
rest
expect_geometry "$launcher" $lx $ly $launcher_w $launcher_h "the launcher after the drag"
expect_page_follows "after the drag"
expect_picture "the picture where the drag left it"

begin "minimise and return"
click $((lx + 1169 + 12)) $((ly + 189 + 12))
rest
expect_wm_state "$launcher" Iconic "the launcher after its minimise button"
expect_colour $((lx + 300)) $((ly + 300)) "$desktop_colour" "the desktop where the launcher was"
expect_colour $((lx + page_x + 300)) $((ly + page_y + 170)) "$desktop_colour" \
    "the desktop where the launcher's page was"
activate "$launcher"
expect_wm_state "$launcher" Normal "the launcher brought back by the desktop"
expect_geometry "$launcher" $lx $ly $launcher_w $launcher_h "the launcher brought back"
expect_viewable "$dialog" "the launcher's page brought back with it"
expect_page_follows "the page brought back with the launcher"
expect_picture "the picture brought back"

begin "login"
# The launcher brought back hands the keyboard on to its page, whose account field had it: the
# account typed and Enter log in with no click.
expect_keyboard "$dialog" "the launcher's page, brought back with the launcher"
on_screen xdotool type --delay 40 tom
on_screen xdotool key Return
wait_request $'^game\tGET\t/play\\?uid=[0-9]+&token=[0-9a-f]+&sid=8&acc=tom&isclient=1\tquelm_login=tom' \
    "the game page with the login cookie"
wait_request 'probe=play&event=load&cookie=1&sid=8&acc=tom' "the game page's load"

begin "the game window takes over"
game=
for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --pid "$client_pid" 2>/dev/null); do
        [[ $id == "$launcher" || $id == "$dialog" ]] || game=$id
    done
    [[ -n $game ]] && break
    sleep 0.1
done
[[ -n $game ]] || fail "no game window showed"
expect_geometry "$game" $work_x $work_y $work_w $work_h "the game window, maximised over the work area"
viewable "$launcher" && fail "the launcher is still shown"
# The compositors keep windows on the screen: nothing of the page's dialog, made 0x0, may stay
# mapped there.
deadline=$((SECONDS + 10))
while viewable "$dialog"; do
    geometry "$dialog"
    ((SECONDS < deadline)) || fail "the launcher's page is still mapped, at $gx,$gy ${gw}x$gh"
    sleep 0.1
done
expect_page_ground 960 $((work_y + 700)) "the game page"
expect_colour 520 $((work_y + 10)) "0 0 0" "the title strip"
expect_colour 960 10 "$panel_colour" "the top panel beside the game window"
expect_colour 960 1060 "$panel_colour" "the bottom panel beside the game window"

# strip_click FROM_RIGHT Y: a click on the title strip's button that far from the right edge.
strip_click() {
    geometry "$game"
    click $((gx + gw - $1)) $((gy + $2))
    rest
}

begin "restore"
strip_click $((60 - 11)) 13
deadline=$((SECONDS + 10))
while ((SECONDS < deadline)); do
    geometry "$game"
    ((gw < work_w && gh < work_h)) && break
    sleep 0.1
done
((gw < work_w && gh < work_h)) || fail "the maximise button left the window at $gx,$gy ${gw}x$gh"
((gx >= work_x && gy >= work_y && gx + gw <= work_x + work_w && gy + gh <= work_y + work_h)) ||
    fail "the restored window at $gx,$gy ${gw}x$gh is not inside the work area"
expect_page_ground $((gx + 60)) $((gy + gh / 2)) "the restored window's page, left of the game"
# The desktop around it, where the maximised window was, clear of the shadow mutter draws.
if ((gx > work_x + 80)); then
    expect_colour $((gx - 60)) $((gy + gh / 2)) "$desktop_colour" "the desktop left of the restored window"
else
    expect_colour $((gx + gw + 60)) $((gy + gh / 2)) "$desktop_colour" "the desktop right of the restored window"
fi

begin "maximise again"
strip_click $((60 - 11)) 13
expect_geometry "$game" $work_x $work_y $work_w $work_h "the game window maximised again"
expect_page_ground 960 $((work_y + 700)) "the game page maximised again"

begin "hide and show"
# With no tray icon and no boss key the hide button says so once and minimises the window,
# which the desktop can bring back.
strip_click $((120 - 11)) 13
answer_box '提示' Return "the hide button's message"
expect_wm_state "$game" Iconic "the game window after its hide button"
expect_colour 960 $((work_y + 700)) "$desktop_colour" "the desktop where the game window was"
activate "$game"
expect_wm_state "$game" Normal "the game window brought back by the desktop"
expect_geometry "$game" $work_x $work_y $work_w $work_h "the game window brought back"
expect_page_ground 960 $((work_y + 700)) "the game page brought back"

begin "keys with no click"
expect_keyboard "$game" "the game window brought back by the desktop"
# The engine may drop a key typed the moment its page is back; the player types on.
for _ in $(seq 10); do
    on_screen xdotool key a
    sleep 1
    (($(requests 'probe=play&event=key&key=a') > 0)) && break
done
wait_request 'probe=play&event=key&key=a' "a key typed with no click"
on_screen xdotool key b
wait_request 'probe=play&event=key&key=b' "the next key"

begin "exit"
strip_click $((30 - 10)) 12
answer_box '提示' alt+y "the exit question answered Yes"
client_wait_exit 20
((client_exit == 0)) || fail "the client ended with status $client_exit"
expect_helpers_ended "after the exit"
probe_stop
begin "passed"
echo "PASS: the road under $E2E_WM"
