#!/usr/bin/env bash
# The game window on the demo site's game page, opened straight by game_probe, on a display
# whose work area leaves room for a panel.
# FAKE_WORK_AREA is fake_work_area, or fake_panel under a window manager (with-display --wm).
#   test_game_window.sh PROBE FAKE_WORK_AREA frame   covers the work area with its title strip
#       and page; restores and maximises on double clicks; moves from its title strip and
#       resizes from its border within the limits; close keys leave it open
#   test_game_window.sh PROBE FAKE_WORK_AREA input   keys reach the page at once; a right click
#       arrives as the left button with no menu; the page scrolls; a new-window link goes to
#       the default browser and the page stays
#   test_game_window.sh PROBE FAKE_WORK_AREA bosskey   Ctrl+Alt+B chosen in the boss key's
#       dialog hides and shows the window while another window has the focus, is stored and
#       works after a restart; a second copy cannot take it and says nothing
#   test_game_window.sh PROBE FAKE_WORK_AREA hide   (under a window manager) with no tray icon
#       and no boss key, the hide button says why once and minimises the window, which the
#       window manager can bring back, instead of hiding it
#   test_game_window.sh PROBE FAKE_WORK_AREA dialog   the boss key's dialog has the keyboard
#       as it opens: a chord typed with no click is stored, no key reaches the page while it
#       is up and the page has the keys again after it; its frame is a fixed dialog's
#   test_game_window.sh PROBE FAKE_WORK_AREA return   shown again by the boss key, after the
#       boss key or the hide button hid it, the window has the keyboard and its page the keys
source "$(dirname "$0")/test_web_lib.sh"
source "$(dirname "$0")/wm-lib.sh"
probe=$1 fake_work_area=$2 check=$3
run_site="$(dirname "$0")/../../demo-site/run-site"
site_dir=$web_home/site

game_cleanup() {
    other_program_stop
    "$run_site" stop "$site_dir" >/dev/null 2>&1 || true
    web_cleanup
}
trap game_cleanup EXIT

# The work area a panel 24 pixels high at the top and one 40 high at the bottom would leave.
work_x=0 work_y=24 work_w=1920 work_h=1016
"$fake_work_area" $work_x $work_y $work_w $work_h
wait_for_work_area $work_x $work_y $work_w $work_h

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

# window_of PID: the id of the shown window of that process, within 10 seconds.
window_of() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1 || true)
        [[ -n $id ]] && echo "$id" && return 0
        sleep 0.1
    done
    fail "no window of process $1 showed"
}

game_start() {
    probe_start "$probe" "$game_address" 12 tom "$GAME_SITE" "$PLATFORM_SITE"
    probe_wait ready
    game=$(window_of "$probe_pid")
}
game_start

wait_request 'probe=play&event=load&cookie=0&sid=12&acc=tom&isclient=1' "the game page's load"

# colour_count X Y W H: how many colours that part of the screen shows.
colour_count() {
    import -window root "$shots/screen.png"
    convert "$shots/screen.png" -crop "${3}x${4}+${1}+${2}" +repage -unique-colors -format '%w' info:
}

# expect_page_origin X Y WHAT: the page's top-left pixel is at X Y (the page is long enough to
# scroll; see expect_page_corner).
expect_page_origin() {
    expect_page_ground $(($1 + 1)) $(($2 + 1)) "$3"
    expect_page_corner "$1" "$2" 11 14 23 "$3"
}

check_frame() {
    wait_geometry $work_x $work_y $work_w $work_h "opened maximised"
    local w=$gw h=$gh x0=$gx y0=$gy
    # The page (its own dark ground) fills (2, 40, w - 4, h - 42); the border and the title
    # strip's free area are black.
    expect_page_origin $((x0 + 2)) $((y0 + 40)) "the page's top-left pixel"
    expect_page_ground $((x0 + w - 3)) $((y0 + h - 3)) "the page's bottom-right pixel"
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
    # The title is white text on black, right of the logo, crisp as the Song face's bitmaps
    # show it: no grey between the two.
    count=$(colour_count $((x0 + 44)) $((y0 + 2)) 120 34)
    ((count == 2)) || fail "the title shows $count colours, not white on black alone"
    # So are the text row's captions, after their 15-pixel pictures: 12 pixels a character.
    for place in "$((w - 460)) 2 refresh" "$((w - 390)) 2 pay" "$((w - 320)) 2 official-site" \
        "$((w - 250)) 3 boss-key" "$((w - 180)) 3 clear-cache"; do
        read -r bx characters name <<<"$place"
        count=$(colour_count $((x0 + bx + 17)) $((y0 + 20)) $((12 * characters)) 16)
        ((count == 2)) || fail "the $name button's caption shows $count colours, not white on black alone"
    done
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
    expect_page_origin $((nx + 2)) $((ny + 40)) "the restored window's page"
    import -window root "$shots/restored.png"

    # ...a drag of the title strip moves it...
    xdotool mousemove $((nx + 520)) $((ny + 10)) mousedown 1
    xdotool mousemove $((nx + 560)) $((ny + 40))
    xdotool mousemove $((nx + 580)) $((ny + 60))
    if [[ -n ${E2E_WM-} ]]; then
        wm_follow_drag "$game" $((nx + 60)) $((ny + 50)) $((nx + 580)) $((ny + 60)) \
            "a drag of the title strip"
    fi
    xdotool mouseup 1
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
    expect_page_origin $((work_x + 2)) $((work_y + 40)) "the page after maximising again"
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

# expect_mapped WINDOW yes|no WHAT: waits up to 5 seconds for the window to be shown or not.
expect_mapped() {
    local state
    for _ in $(seq 50); do
        state=no
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' && state=yes
        [[ $state == "$2" ]] && return 0
        sleep 0.1
    done
    fail "$3: the window's shown state is '$state', expected '$2'"
}

# boss_key_toggles WHAT: Ctrl+Alt+B, with the root window holding the focus, hides the game
# window and then shows it again.
boss_key_toggles() {
    xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id:/ {print $4}')"
    xdotool key ctrl+alt+b
    expect_mapped "$game" no "$1, first press"
    xdotool key ctrl+alt+b
    expect_mapped "$game" yes "$1, second press"
}

check_bosskey() {
    # An installed user's settings, where the boss key can be kept.
    local settings=$XDG_CONFIG_HOME/QuelmMicroClient/settings.ini
    mkdir -p -m 700 "$(dirname "$settings")"
    printf '; micro-client settings key, format 1\nInstalled=dword:00000001\n' >"$settings"
    chmod 600 "$settings"

    game_geometry
    xdotool mousemove $((gx + gw - 250 + 5)) $((gy + 25)) click 1
    local box
    box=$(wait_for_window '^设置老板键$')
    timeout 5 xdotool windowfocus --sync "$box" || fail "the boss key's dialog cannot take the focus"
    xdotool key ctrl+alt+b
    xdotool key Tab Return
    for _ in $(seq 50); do
        grep -qx 'hotkey=dword:00000642' "$settings" && break
        sleep 0.1
    done
    grep -qx 'hotkey=dword:00000642' "$settings" ||
        fail "Ctrl+Alt+B was not stored: $(tr '\n' '|' <"$settings")"
    xdotool search --onlyvisible --name '^设置老板键$' >/dev/null 2>&1 && fail "the dialog stayed open"
    boss_key_toggles "the chosen key"

    # After a restart the stored key works at once.
    web_probe_stop
    game_start
    boss_key_toggles "the stored key after a restart"

    # A second copy cannot take the key the first holds, and says nothing about it.
    local second_pid second
    "$probe" "$game_address" 12 tom "$GAME_SITE" "$PLATFORM_SITE" \
        < <(sleep 60) >"$web_home/second.log" 2>&1 &
    second_pid=$!
    second=$(window_of "$second_pid")
    sleep 1
    xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id:/ {print $4}')"
    xdotool key ctrl+alt+b
    expect_mapped "$game" no "the first copy, with the key"
    expect_mapped "$second" yes "the second copy, without the key"
    (($(xdotool search --onlyvisible --pid "$second_pid" 2>/dev/null | wc -l) == 1)) ||
        fail "the second copy showed a window besides its game window"
    local pid
    for pid in $(descendants_of "$second_pid"); do
        kill "$pid" 2>/dev/null || true
    done
    xdotool key ctrl+alt+b
    expect_mapped "$game" yes "the first copy, shown again"
}

# expect_iconic WHAT: waits up to 5 seconds for the window manager to hold the game window
# minimised (a hidden window would be withdrawn, out of its reach).
expect_iconic() {
    local state=''
    for _ in $(seq 50); do
        state=$(xprop -id "$game" WM_STATE 2>/dev/null | awk '/window state:/ {print $3}')
        [[ $state == Iconic ]] && return 0
        sleep 0.1
    done
    fail "$1: the game window's state is '$state', expected Iconic"
}

check_hide() {
    game_geometry
    local hide_x=$((gx + gw - 120 + 11)) hide_y=$((gy + 2 + 11)) box
    xdotool mousemove "$hide_x" "$hide_y" click 1
    box=$(wait_for_window '^提示$')
    timeout 5 xdotool windowfocus --sync "$box" || fail "the message cannot take the focus"
    xdotool key Return
    expect_iconic "the first press, once the message was answered"
    xdotool windowactivate "$game"
    expect_mapped "$game" yes "brought back by the window manager"

    wait_geometry "$gx" "$gy" "$gw" "$gh" "back in its place"
    xdotool mousemove "$hide_x" "$hide_y" click 1
    expect_iconic "the second press"
    xdotool search --onlyvisible --name '^提示$' >/dev/null 2>&1 && fail "the message came again"
    xdotool windowactivate "$game"
    expect_mapped "$game" yes "brought back again"
}

# store_boss_key: an installed user's settings, where the boss key can be kept, holding
# Ctrl+Alt+B if told "ctrl+alt+b", else no key; sets settings to the file.
store_boss_key() {
    settings=$XDG_CONFIG_HOME/QuelmMicroClient/settings.ini
    mkdir -p -m 700 "$(dirname "$settings")"
    printf '; micro-client settings key, format 1\nInstalled=dword:00000001\n' >"$settings"
    [[ ${1-} == ctrl+alt+b ]] && echo 'hotkey=dword:00000642' >>"$settings"
    chmod 600 "$settings"
}

# window_name WINDOW: its title, or its id when it has none.
window_name() {
    local name
    name=$(xdotool getwindowname "$1" 2>/dev/null || true)
    echo "${name:-$1}"
}

# expect_keyboard WINDOW WHAT: waits up to 10 seconds for the window to have the keyboard.
expect_keyboard() {
    local focus=
    for _ in $(seq 100); do
        focus=$(xdotool getwindowfocus 2>/dev/null || true)
        [[ $focus == "$1" ]] && return 0
        sleep 0.1
    done
    fail "$2: the keyboard is in '$(window_name "$focus")' ($focus), not '$(window_name "$1")' ($1)"
}

# expect_page_key KEY WHAT: types the key with no click and waits for the page to report it.
expect_page_key() {
    xdotool key "$1"
    wait_request "probe=play&event=key&key=$1" "$2"
}

# expect_fixed_dialog WINDOW: the window is a dialog to window managers, modal, of one size,
# and its frame offers moving and closing only.
expect_fixed_dialog() {
    local type state hints mwm min max
    type=$(xprop -id "$1" _NET_WM_WINDOW_TYPE 2>&1)
    [[ $type == *'= _NET_WM_WINDOW_TYPE_DIALOG'* ]] || fail "the dialog's window type: $type"
    state=$(xprop -id "$1" _NET_WM_STATE 2>&1)
    [[ $state == *_NET_WM_STATE_MODAL* ]] || fail "the dialog is not modal: $state"
    hints=$(xprop -id "$1" WM_NORMAL_HINTS 2>&1)
    min=$(sed -n 's/.*program specified minimum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
    max=$(sed -n 's/.*program specified maximum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
    [[ -n $min && $min == "$max" ]] ||
        fail "the dialog's size can change: $(tr '\n' ' ' <<<"$hints")"
    # Flags, then functions (move 0x4, close 0x20) and decorations (border, title, menu).
    mwm=$(xprop -id "$1" _MOTIF_WM_HINTS 2>&1)
    [[ $mwm == *'= 0x3, 0x24, 0x1a, '* ]] || fail "the dialog's frame offers: $mwm"
    # A window manager may keep actions of its own (openbox minimises and fills the screen
    # with any window), but not those the frame leaves out.
    if [[ -n ${E2E_WM-} ]]; then
        local allowed action
        allowed=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>&1)
        for action in MOVE CLOSE; do
            [[ $allowed == *_NET_WM_ACTION_$action* ]] ||
                fail "the window manager does not offer to $action the dialog: $allowed"
        done
        for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
            [[ $allowed != *_NET_WM_ACTION_$action* ]] ||
                fail "the window manager offers to $action the dialog: $allowed"
        done
    fi
}

check_dialog() {
    store_boss_key
    game_geometry
    xdotool mousemove $((gx + gw - 250 + 5)) $((gy + 25)) click 1
    local box
    box=$(wait_for_window '^设置老板键$')
    expect_keyboard "$box" "the boss key's dialog, opened with no click"
    xdotool key ctrl+alt+b
    expect_fixed_dialog "$box"
    xdotool key Return
    for _ in $(seq 50); do
        grep -qx 'hotkey=dword:00000642' "$settings" && break
        sleep 0.1
    done
    grep -qx 'hotkey=dword:00000642' "$settings" ||
        fail "Ctrl+Alt+B typed into the dialog was not stored: $(tr '\n' '|' <"$settings")"
    expect_mapped "$box" no "the dialog after Enter"
    # The game window has the keyboard back, and its page the keys.
    expect_keyboard "$game" "the game window after the dialog"
    expect_page_key z "a key typed after the dialog closed"
    local reached
    reached=$(grep -oE 'probe=play&event=key&key=[^&[:space:]]+' "$log" | sort -u | tr '\n' ' ')
    [[ $reached == 'probe=play&event=key&key=z ' ]] ||
        fail "keys typed into the dialog reached the page: $reached"
}

# hide_by WAY: hides the game window with the boss key or the hide button.
hide_by() {
    case $1 in
        boss-key)
            xdotool key ctrl+alt+b ;;
        hide-button)
            game_geometry
            xdotool mousemove $((gx + gw - 120 + 11)) $((gy + 2 + 11)) click 1 ;;
    esac
    expect_mapped "$game" no "hidden by the $1"
}

# other_program_start: under a window manager, another program's window takes the keyboard
# with a click, later than anything the game saw; sets other to its process.
other=
other_program_start() {
    xmessage -name e2e-other -geometry 300x100+400+300 'another program' &
    other=$!
    local id=
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --classname "^e2e-other$" 2>/dev/null | head -n1 || true)
        [[ -n $id ]] && break
        sleep 0.1
    done
    [[ -n $id ]] || fail "another program's window did not show"
    xdotool mousemove 450 350 click 1
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    expect_keyboard "$id" "another program's window, clicked"
}

other_program_stop() {
    [[ -n $other ]] || return 0
    kill "$other" 2>/dev/null || true
    wait "$other" 2>/dev/null || true
    other=
}

check_return() {
    store_boss_key ctrl+alt+b
    web_probe_stop
    game_start
    for _ in $(seq 200); do
        (($(requests 'probe=play&event=load') == 2)) && break
        sleep 0.1
    done
    (($(requests 'probe=play&event=load') == 2)) || fail "the game page did not load after a restart"
    expect_page_key a "a key typed at once"
    local way
    for way in boss-key hide-button; do
        hide_by "$way"
        # A window manager that prevents focus stealing weighs the game's request against
        # the latest input another program had.
        [[ -z ${E2E_WM-} ]] || other_program_start
        # The pointer rests on the panel's strip above the window: without a window manager
        # a pointer over a window would bring it keys without it having the keyboard.
        xdotool mousemove 5 5
        local shown
        shown=$(requests 'probe=play&event=visibility&state=visible')
        xdotool key ctrl+alt+b
        expect_mapped "$game" yes "shown by the boss key after the $way hid it"
        expect_keyboard "$game" "shown by the boss key after the $way hid it"
        for _ in $(seq 200); do
            (($(requests 'probe=play&event=visibility&state=visible') > shown)) && break
            sleep 0.1
        done
        (($(requests 'probe=play&event=visibility&state=visible') > shown)) ||
            fail "the page did not say it is shown again after the $way and the boss key"
        # Without a window manager the engine may still drop a key typed the moment the page
        # is back (the view gets it); the player types on, with no click.
        local key
        key=$([[ $way == boss-key ]] && echo q || echo w)
        for _ in $(seq 10); do
            xdotool key "$key"
            sleep 1
            (($(requests "probe=play&event=key&key=$key") > 0)) && break
        done
        wait_request "probe=play&event=key&key=$key" \
            "keys typed with no click after the $way and the boss key"
        other_program_stop
    done
}

case $check in
    frame) check_frame ;;
    input) check_input ;;
    bosskey) check_bosskey ;;
    hide) check_hide ;;
    dialog) check_dialog ;;
    return) check_return ;;
    *) fail "unknown check '$check'" ;;
esac
web_probe_stop
echo "PASS: game window $check"
