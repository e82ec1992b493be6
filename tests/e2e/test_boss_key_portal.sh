#!/usr/bin/env bash
# The boss key inside a Wayland session, played on game_probe's game window with the demo
# site's game page. The session is pretended (XDG_SESSION_TYPE=wayland or WAYLAND_DISPLAY set;
# the program stays on the X server) and shell_fake_portal stands in for the desktop portal.
#   test_boss_key_portal.sh PROBE FAKE_PORTAL bound   the stored key is bound through the
#       portal under its trigger; the portal's activations hide and show the game while the X
#       server's key does nothing more; a new key chosen in the dialog closes the old session
#       and is bound in a new one, whose activations work
#   test_boss_key_portal.sh PROBE FAKE_PORTAL refused   the portal refuses the binding: the X
#       grab still hides and shows the game, and the dialog says how far the key reaches
#   test_boss_key_portal.sh PROBE FAKE_PORTAL note   on an X11 desktop the dialog says nothing
#       of the key's reach; inside a Wayland session whose portal offers no global shortcuts
#       it says so the first time it opens, and never again, after a restart too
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
# What it learns of the portal it says among its debug messages.
unset XDG_SESSION_TYPE WAYLAND_DISPLAY
export G_MESSAGES_DEBUG=MicroGameClient

mkdir -p "$site_dir"
eval "$("$run_site" start "$site_dir")"
game_address="$GAME_SITE/play?uid=7&token=0a1b&sid=12&acc=tom&isclient=1"
settings=$XDG_CONFIG_HOME/QuelmMicroClient/settings.ini

# portal_start [refuse|without-shortcuts]: starts the stand-in portal, refusing every key or
# offering no global shortcuts if told, and waits until it owns its name. Without one the bus
# would start the system's own portal.
portal_start() {
    mkfifo "$web_home/portal.in"
    if [[ ${1-} == without-shortcuts ]]; then
        "$fake_portal" without-shortcuts <"$web_home/portal.in" >"$web_home/portal.out" 2>&1 &
    else
        "$fake_portal" <"$web_home/portal.in" >"$web_home/portal.out" 2>&1 &
    fi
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

# game_start [REGEX]: opens the game window; sets game to its window. With REGEX, also waits
# for a line of the probe's matching it, which may come before or after it says "ready".
game_start() {
    local pattern=${1-} ready=0
    probe_start "$probe" "$game_address" 12 tom "$GAME_SITE" "$PLATFORM_SITE"
    while ((!ready)) || [[ -n $pattern ]]; do
        if ((ready)); then
            probe_next "$pattern" 30
        else
            probe_next "^ready\$${pattern:+|$pattern}" 30
        fi
        [[ $probe_line == ready ]] && ready=1
        [[ -n $pattern && $probe_line =~ $pattern ]] && pattern=
    done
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

# note_colours: how many colours the band under the dialog's field and button shows, where
# the note's two lines of text go; a blank band has one. A dialog just mapped may not have
# painted yet: up to 5 seconds for more than one.
note_colours() {
    local band_y=$((box_y + box_h * 55 / 100)) band_h=$((box_h * 30 / 100)) colours=0
    for _ in $(seq 25); do
        import -window root "$shots/screen.png"
        colours=$(convert "$shots/screen.png" -crop "$((box_w - 20))x${band_h}+$((box_x + 10))+${band_y}" \
            +repage -unique-colors -format '%w' info:)
        ((colours > 1)) && break
        sleep 0.2
    done
    echo "$colours"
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
    game_start 'refused by the desktop portal'
    portal_wait '^bind session=1 id=boss-key trigger=CTRL\+ALT\+b ' 1 "the stored key asked of the portal"
    portal_wait '^answered session=1 code=1$' 1 "the portal's refusal"
    x_key_press ctrl+alt+b
    expect_mapped no "Ctrl+Alt+B on the X server after the portal refused, first press"
    x_key_press ctrl+alt+b
    expect_mapped yes "Ctrl+Alt+B on the X server after the portal refused, second press"
    open_dialog
    (($(note_colours) > 1)) || fail "the dialog does not say how far the key reaches"
    close_dialog Escape
}

check_note() {
    store_boss_key
    portal_start without-shortcuts
    game_start
    open_dialog
    local plain_h=$box_h
    close_dialog Escape
    grep -q '^HotkeyNoteShown=' "$settings" && fail "the note was remembered on an X11 desktop"
    web_probe_stop

    export WAYLAND_DISPLAY=wayland-e2e
    game_start 'no global shortcuts from the desktop portal'
    open_dialog
    ((box_h > plain_h)) ||
        fail "the dialog inside a Wayland session without a portal is ${box_h} high, as without the note (${plain_h})"
    (($(note_colours) > 1)) || fail "the dialog's note band is blank"
    close_dialog Escape
    grep -qx 'HotkeyNoteShown=dword:00000001' "$settings" ||
        fail "the note was not remembered: $(tr '\n' '|' <"$settings")"
    open_dialog
    ((box_h == plain_h)) || fail "the note came again: the dialog is ${box_h} high, not ${plain_h}"
    close_dialog Escape
    web_probe_stop

    game_start 'no global shortcuts from the desktop portal'
    open_dialog
    ((box_h == plain_h)) || fail "the note came again after a restart: ${box_h} high, not ${plain_h}"
    close_dialog Escape
}

case $check in
    bound) check_bound ;;
    refused) check_refused ;;
    note) check_note ;;
    *) fail "unknown check '$check'" ;;
esac
web_probe_stop
if [[ -n $portal_pid ]]; then
    exec {portal_in}>&-
    wait "$portal_pid" || fail "the stand-in portal exited with status $?"
    portal_pid=
fi
echo "PASS: boss key $check"
