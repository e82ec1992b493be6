#!/usr/bin/env bash
# The boss key inside a Wayland session, played on game_probe's game window with the demo
# site's game page. The session is pretended (XDG_SESSION_TYPE=wayland or WAYLAND_DISPLAY set;
# the program stays on the X server) and shell_fake_portal stands in for the desktop portal.
#   test_boss_key_portal.sh PROBE FAKE_PORTAL bound   the stored key is bound through the
#       portal under its trigger; the portal's activations hide and show the game while the X
#       server's key does nothing more; a new key chosen in the dialog closes the old session
#       and is bound in a new one, whose activations work
#   test_boss_key_portal.sh PROBE FAKE_PORTAL refused   the portal refuses the binding: the X
#       grab still hides and shows the game
source "$(dirname "$0")/test_web_lib.sh"
probe=$1 fake_portal=$2 check=$3
run_site="$(dirname "$0")/../../demo-site/run-site"
site_dir=$web_home/site
portal_pid=

portal_cleanup() {
    if [[ -n $portal_pid ]]; then
        kill "$portal_pid" 2>/dev/null || true
        wait "$portal_pid" 2>/dev/null || true
    fi
    "$run_site" stop "$site_dir" >/dev/null 2>&1 || true
    web_cleanup
}
trap portal_cleanup EXIT

# Whatever session the machine running the tests has, the program sees only the one pretended.
unset XDG_SESSION_TYPE WAYLAND_DISPLAY

mkdir -p "$site_dir"
eval "$("$run_site" start "$site_dir")"
game_address="$GAME_SITE/play?uid=7&token=0a1b&sid=12&acc=tom&isclient=1"
settings=$XDG_CONFIG_HOME/QuelmMicroClient/settings.ini

# portal_start [refuse]: starts the stand-in portal and waits until it owns its name.
portal_start() {
    mkfifo "$web_home/portal.in"
    "$fake_portal" <"$web_home/portal.in" >"$web_home/portal.out" 2>&1 &
    portal_pid=$!
    exec {portal_in}>"$web_home/portal.in"
    [[ ${1-} == refuse ]] && portal_say refuse
    portal_wait '^portal ready$' 1 "the stand-in portal starting"
}

portal_say() {
    echo "$1" >&"$portal_in"
}

# portal_wait REGEX N WHAT: waits up to 20 seconds for N lines of the portal's matching.
portal_wait() {
    local seen=0
    for _ in $(seq 200); do
        seen=$(grep -cE -- "$1" "$web_home/portal.out" || true)
        ((seen >= $2)) && return 0
        sleep 0.1
    done
    fail "$3: the portal printed $seen line(s) matching '$1', expected $2; it printed: $(tr '\n' '|' <"$web_home/portal.out")"
}

# store_boss_key: an installed user's settings holding Ctrl+Alt+B as the boss key.
store_boss_key() {
    mkdir -p -m 700 "$(dirname "$settings")"
    printf '; micro-client settings key, format 1\nInstalled=dword:00000001\nhotkey=dword:00000642\n' \
        >"$settings"
    chmod 600 "$settings"
}

# game_start: opens the game window; sets game to its window.
game_start() {
    probe_start "$probe" "$game_address" 12 tom "$GAME_SITE" "$PLATFORM_SITE"
    probe_wait ready
    game=
    for _ in $(seq 100); do
        game=$(xdotool search --onlyvisible --pid "$probe_pid" 2>/dev/null | head -n1 || true)
        [[ -n $game ]] && return 0
        sleep 0.1
    done
    fail "the game window did not show"
}

# expect_mapped yes|no WHAT: waits up to 5 seconds for the game window to be shown or not.
expect_mapped() {
    local state
    for _ in $(seq 50); do
        state=no
        xwininfo -id "$game" 2>/dev/null | grep -q 'Map State: IsViewable' && state=yes
        [[ $state == "$1" ]] && return 0
        sleep 0.1
    done
    fail "$2: the game window's shown state is '$state', expected '$1'"
}

# x_key_press KEYS: the key on the X server with no window of the program focused.
x_key_press() {
    xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id:/ {print $4}')"
    xdotool key "$1"
}

# activations_toggle WHAT: two activations through the portal hide and show the game window.
activations_toggle() {
    local before
    before=$(grep -c '^activated ' "$web_home/portal.out" || true)
    portal_say activate
    portal_wait '^activated ' $((before + 1)) "$1, first activation"
    expect_mapped no "$1, first activation"
    portal_say activate
    portal_wait '^activated ' $((before + 2)) "$1, second activation"
    expect_mapped yes "$1, second activation"
}

# open_dialog: the boss key's button opens its dialog; sets box and box_h to it and its height.
open_dialog() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$game" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    xdotool mousemove $((X + WIDTH - 250 + 5)) $((Y + 25)) click 1
    box=$(wait_for_window '^设置老板键$')
    timeout 5 xdotool windowfocus --sync "$box" || fail "the boss key's dialog cannot take the focus"
    eval "$(xdotool getwindowgeometry --shell "$box" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    box_x=$X box_y=$Y box_w=$WIDTH box_h=$HEIGHT
}

# close_dialog KEYS: types the keys into the dialog (a chord, then Return or Escape) and waits
# for it to go.
close_dialog() {
    xdotool key "$@"
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^设置老板键$' >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the dialog stayed open after $*"
}

check_bound() {
    store_boss_key
    portal_start
    export XDG_SESSION_TYPE=wayland
    game_start
    portal_wait '^bind session=1 id=boss-key trigger=CTRL\+ALT\+b description=老板键：隐藏或显示游戏窗口$' 1 \
        "the stored key asked of the portal"
    portal_wait '^answered session=1 code=0$' 1 "the portal's answer"
    activations_toggle "the stored key bound through the portal"
    # The desktop delivers the key now: the X server's press alone does nothing.
    x_key_press ctrl+alt+b
    sleep 1
    expect_mapped yes "Ctrl+Alt+B on the X server once the portal holds the key"

    open_dialog
    close_dialog ctrl+shift+n Return
    portal_wait '^closed session=1$' 1 "the old key's session once a new key was chosen"
    portal_wait '^bind session=2 id=boss-key trigger=CTRL\+SHIFT\+n ' 1 "the new key asked of the portal"
    portal_wait '^answered session=2 code=0$' 1 "the portal's answer for the new key"
    grep -qx 'hotkey=dword:0000034e' "$settings" ||
        fail "Ctrl+Shift+N was not stored: $(tr '\n' '|' <"$settings")"
    activations_toggle "the new key bound through the portal"
    (($(grep -c '^bind ' "$web_home/portal.out") == 2)) ||
        fail "the portal was asked to bind other than twice: $(tr '\n' '|' <"$web_home/portal.out")"
}

check_refused() {
    store_boss_key
    portal_start refuse
    export XDG_SESSION_TYPE=wayland
    game_start
    portal_wait '^bind session=1 id=boss-key trigger=CTRL\+ALT\+b ' 1 "the stored key asked of the portal"
    portal_wait '^answered session=1 code=1$' 1 "the portal's refusal"
    x_key_press ctrl+alt+b
    expect_mapped no "Ctrl+Alt+B on the X server after the portal refused, first press"
    x_key_press ctrl+alt+b
    expect_mapped yes "Ctrl+Alt+B on the X server after the portal refused, second press"
}

case $check in
    bound) check_bound ;;
    refused) check_refused ;;
    *) fail "unknown check '$check'" ;;
esac
web_probe_stop
if [[ -n $portal_pid ]]; then
    exec {portal_in}>&-
    wait "$portal_pid" || fail "the stand-in portal exited with status $?"
    portal_pid=
fi
echo "PASS: boss key $check"
