#!/usr/bin/env bash
# The client itself under Wine, from a first start to its uninstallation, on a display with a
# compositor and a tray (with-display --compositor --tray):
#   test_game.sh WINE_RUN CLIENT_EXE WORK_AREA_PROBE_EXE
# A first start whose launcher address is a game address hands off at once: the game window
# covers the work area, the launcher stays out of sight and the game address is fetched once.
# The stored boss key (Ctrl+Alt+B) and left clicks on the tray icon hide and show the game
# window, sharing one flag. The start installed the client: the settings key holds Installed
# and the boss key, the desktop and the program group hold shell links to the installed copy.
# The exit button asks first and ends the client with status 0 on Yes only. The installed copy
# started with /uninst removes the links, the settings key and the browser emulation value the
# start wrote, and then its own file, showing no window but its message.
#
# What Wine cannot show here: it has no HTML engine in the prefix, so no page is rendered and
# no page script runs; the launcher's page never starts a navigation of its own, and the hand-off
# is reached through the launcher's first navigation instead (its address is the game address).
# Wine grabs no keys on the X server: a hot key reaches it only while one of its windows has the
# keyboard, so the boss key is pressed with the keyboard on the tray icon (a window of Wine's
# explorer, not of the client); a key pressed in another X program never reaches the client.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e-lib.sh"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
wine_run=$1 client=$2 work_area_probe=$3
work=$(mktemp -d)
client_pid=
client_log=$work/client.log
log=$work/site/requests.log
source "$(dirname "${BASH_SOURCE[0]}")/../site-log-lib.sh"

# One prefix for the whole test, so the settings key can be written before the first start
# and the installed copy found afterwards; tools/wine-run makes it and takes it away with every
# Wine process in it.
export WINE_RUN_ROOT=$work/wine

cleanup() {
    if [[ -n $client_pid ]]; then
        kill "$client_pid" 2>/dev/null || true
        wait "$client_pid" 2>/dev/null || true
    fi
    "$wine_run" --finish || true
    "$root/demo-site/run-site" stop "$work/site" || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -s $client_log ]]; then
        sed '/^ALSA lib/d; s/^/client: /' "$client_log" >&2
    fi
    echo "keyboard focus: $(xdotool getwindowfocus 2>&1 | head -n 1)" >&2
    echo "windows of the display:" >&2
    xwininfo -root -tree 2>/dev/null | grep -v ' 1x1+' | sed 's/^/  /' >&2 || true
    exit 1
}

# within SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds, for at
# most SECONDS; fails when it never did.
within() {
    local tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# client_running: whether the client started last still runs.
client_running() {
    [[ -n $client_pid ]] && kill -0 "$client_pid" 2>/dev/null
}

# viewable_windows PID: the mapped windows of a program Wine runs (Wine names the Unix pid in
# _NET_WM_PID), one "ID X Y WIDTH HEIGHT" a line.
viewable_windows() {
    local id
    for id in $(xdotool search --pid "$1" 2>/dev/null || true); do
        xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '
            /Absolute upper-left X:/ {x = $NF}
            /Absolute upper-left Y:/ {y = $NF}
            /^ *Width:/ {w = $NF}
            /^ *Height:/ {h = $NF}
            /Map State: IsViewable/ {print id, x, y, w, h}'
    done
}

# map_state WINDOW: IsViewable, IsUnMapped or IsUnviewable.
map_state() {
    xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ {print $NF}'
}

# ---- The hand-off ---------------------------------------------------------------------------
eval "$("$root/demo-site/run-site" start "$work/site")"
"$wine_run" --prepare
# The boss key has no default: Ctrl+Alt+B (virtual key 0x42, control and alt flags) is stored
# the way the boss key's dialog would store it.
"$wine_run" reg add 'HKCU\Software\QuelmMicroClient' /v hotkey /t REG_DWORD /d 1602 /f \
    >"$work/reg.log" 2>&1 || fail "storing the boss key: $(cat "$work/reg.log")"

# What Wine makes of this display's work area: no window manager publishes one, and the tray
# reserves its strip only for a window manager to honour.
work_area=$("$wine_run" "$work_area_probe" 2>"$work/probe.log") ||
    fail "the work-area probe failed: $(cat "$work/probe.log")"
work_area=${work_area//$'\r'/}
read -r area_x area_y area_w area_h <<<"$work_area"
[[ "$area_x $area_y $area_w $area_h" == "0 0 $(xdpyinfo | awk '/dimensions:/ {sub("x", " ", $2); print $2}')" ]] ||
    fail "Wine's work area is $work_area, not the whole screen as without a window manager"

name=${client##*/}
base=${name%%.*}
game_address="$GAME_SITE/play?uid=1&token=t&sid=12&acc=p1&isclient=1&from="
MICRO_CLIENT_GAME_SITE=$game_address "$wine_run" "$client" >"$client_log" 2>&1 &
client_pid=$!

# game_shown: whether the client's only mapped window is one over the whole work area; sets game.
game=
game_shown() {
    local windows
    windows=$(viewable_windows "$client_pid")
    [[ $(wc -l <<<"$windows") -eq 1 && $windows == *" $area_x $area_y $area_w $area_h" ]] || return 1
    game=${windows%% *}
}
# The first start of Wine on a busy machine takes a while.
if ! within 120 game_shown; then
    client_running || fail "the hand-off: the client ended with its game window never shown"
    fail "the hand-off: the client's mapped windows are not only a game window over the work area" \
        "($area_x,$area_y ${area_w}x$area_h); they are: $(viewable_windows "$client_pid" | tr '\n' ';')"
fi

# Taskbars and task switchers know the game window by its title and the program's icon; it
# has no caption to show them.
seen=$(LC_ALL=C.UTF-8 xprop -id "$game" -notype _NET_WM_NAME 2>/dev/null || true)
[[ $seen == '_NET_WM_NAME = "双线12区"' ]] ||
    fail "the hand-off: the game window's name for the desktop is '$seen', not 双线12区"
seen=$(xprop -id "$game" -notype _NET_WM_ICON 2>/dev/null | head -n 1 || true)
[[ $seen == "_NET_WM_ICON = "*"Icon ("* ]] ||
    fail "the hand-off: the game window carries no icon for the desktop: '${seen:0:80}'"

# A double click on the title strip's free area restores the window, no larger than the work
# area and inside it (Windows restores a maximised window to the place it kept itself, so the
# window is placed once restored); a second one maximises it again.
# game_restored: whether the game window is shown inside the work area and smaller than it;
# sets rx ry to its place.
game_restored() {
    local id w h
    read -r id rx ry w h <<<"$(viewable_windows "$client_pid" | awk -v id="$game" '$1 == id')"
    [[ -n $id ]] && ((w > 970 && w < area_w && rx >= area_x && ry >= area_y &&
        rx + w <= area_x + area_w && ry + h <= area_y + area_h))
}
xdotool mousemove $((area_x + 520)) $((area_y + 10)) click --repeat 2 --delay 80 1
within 10 game_restored ||
    fail "restoring: a double click on the title strip left the game window at" \
        "$(viewable_windows "$client_pid" | tr '\n' ';'), not inside the work area" \
        "($area_x,$area_y ${area_w}x$area_h) and smaller"
xdotool mousemove $((rx + 520)) $((ry + 10)) click --repeat 2 --delay 80 1
within 10 game_shown ||
    fail "maximising again: the client's mapped windows are: $(viewable_windows "$client_pid" | tr '\n' ';')"

# The launcher's own navigation was cancelled, so the game page is fetched by the game window
# alone: once. Counted again at the end, long after any second request would have come.
play=$'^game\tGET\t/play\\?uid=1&token=t&sid=12&acc=p1&isclient=1&from=/client\t'
wait_request "$play" "the hand-off's game address"
(($(requests $'^game\tGET\t/play') == 1)) ||
    fail "the hand-off: the game page was requested more than once: $(grep $'\t/play' "$log")"

# ---- The boss key and the tray icon ---------------------------------------------------------
panel=$(xdotool search --name '^panel$' 2>/dev/null | head -n 1 || true)
[[ -n $panel ]] || fail "the tray: no trayer panel on the display"
# The tray icon is Wine's explorer window docked in the panel: "ID X Y WIDTH HEIGHT".
tray_icon() {
    xwininfo -tree -id "$panel" | awk '/explorer\.exe/ {
        split($(NF - 1), size, "[x+]"); split($NF, at, "+"); print $1, at[2], at[3], size[1], size[2]; exit}'
}
icon_docked() { [[ -n $(tray_icon) ]]; }
within 60 icon_docked || fail "the tray: the client's icon was not docked in the panel"
read -r icon icon_x icon_y icon_w icon_h <<<"$(tray_icon)"
icon_x=$((icon_x + icon_w / 2)) icon_y=$((icon_y + icon_h / 2))

# With no window manager nothing keeps the panel above the maximised game window, mapped after
# it; it is raised as a window manager would keep a dock above.
raise_panel() {
    xdotool windowraise "$panel"
}
# The keyboard goes to the tray icon, a window of Wine's explorer, not of the client: with no
# window manager the focus would stay wherever Wine last put it, perhaps on a window since
# unmapped, where no key reaches Wine.
icon_has_keyboard() {
    [[ $(xdotool getwindowfocus 2>/dev/null || true) == "$((icon))" ]]
}
boss_key() {
    xdotool windowfocus "$icon"
    within 30 icon_has_keyboard || fail "the boss key: the tray icon did not get the keyboard"
    xdotool key ctrl+alt+b
}
tray_click() {
    raise_panel
    xdotool mousemove "$icon_x" "$icon_y" click 1
}

# game_is STATE: whether the game window's map state is STATE.
game_is() {
    [[ $(map_state "$game") == "$1" ]]
}

# toggle WHAT STATE ACTION...: ACTION moves the game window to STATE (Wine waits for a window
# manager that never answers before it unmaps, so this takes a while).
toggle() {
    local what=$1 state=$2
    shift 2
    "$@"
    within 30 game_is "$state" || fail "$what: the game window is $(map_state "$game"), not $state"
    client_running || fail "$what: the client ended"
}
toggle "the boss key's first press" IsUnMapped boss_key
toggle "the boss key's second press" IsViewable boss_key
toggle "the first click on the tray icon" IsUnMapped tray_click
toggle "the second click on the tray icon" IsViewable tray_click
# One flag for both: what the key hides, the tray icon shows.
toggle "the boss key after the tray icon" IsUnMapped boss_key
toggle "the tray icon after the boss key" IsViewable tray_click

# ---- What the start installed ---------------------------------------------------------------
prefix=$WINE_RUN_ROOT/prefix
users=$(find "$prefix/drive_c/users" -mindepth 1 -maxdepth 1 ! -name Public -printf '%f\n')
[[ $(wc -l <<<"$users") -eq 1 && -n $users ]] || fail "the prefix's users are not one: $users"
user=$users
installed=$prefix/drive_c/users/$user/AppData/Local/QuelmGame/$name
installed_windows="C:\\users\\$user\\AppData\\Local\\QuelmGame\\$name"
desktop_link=$prefix/drive_c/users/$user/Desktop/$base.lnk
group=$prefix/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/$base
group_link=$group/$base.lnk
uninstall_link=$group/卸载$base.lnk

# settings: the settings key's values as reg shows them, or what it says when there is no key.
settings() {
    "$wine_run" reg query 'HKCU\Software\QuelmMicroClient' 2>&1 | tr -d '\r' || true
}
settings_key_exists() {
    "$wine_run" reg query 'HKCU\Software\QuelmMicroClient' >/dev/null 2>&1
}
# The settings key is marked last, after the copy and the links.
marked() {
    [[ $(settings) == *$'\n    Installed    REG_DWORD    0x1'* ]]
}
within 60 marked || fail "the installation: the settings key has no Installed = 1: $(settings)"
values=$(settings | grep -E '^ {4}[^ ]' | sort)
expected=$(printf '    %s    REG_DWORD    %s\n' Installed 0x1 hotkey 0x642 | sort)
[[ $values == "$expected" ]] ||
    fail "the installation: the settings key holds '$values', not Installed = 1 and hotkey = 0x642 as DWORDs"

cmp -s "$client" "$installed" || fail "the installation: $installed is not a copy of the client"

# The WebBrowser control runs the pages in its newest engine only when asked per user for the
# executable's file name (11001 = 0x2af9), before the first control is made.
emulation_key='HKCU\Software\Microsoft\Internet Explorer\Main\FeatureControl\FEATURE_BROWSER_EMULATION'
emulation() {
    "$wine_run" reg query "$emulation_key" /v "$name" 2>&1 | tr -d '\r' || true
}
[[ $(emulation) == *$'\n    '"$name"'    REG_DWORD    0x2af9'* ]] ||
    fail "the start: the browser emulation value for $name is not 11001: $(emulation)"

# is_link FILE ARGUMENTS WHAT: FILE is a shell link (its header size and class id) to the
# installed copy, with ARGUMENTS, or with none when ARGUMENTS is empty.
is_link() {
    local file=$1 arguments=$2 what=$3 header flags
    [[ -f $file ]] || fail "the installation: no $what at $file"
    header=$(od -An -tx1 -N20 "$file" | tr -d ' \n')
    [[ $header == 4c0000000114020000000000c000000000000046 ]] ||
        fail "the installation: the $what is not a shell link; it begins $header"
    grep -qaF "$installed_windows" "$file" ||
        fail "the installation: the $what does not lead to $installed_windows: $(strings -a "$file" | tr '\n' ' ')"
    # Bit 5 of the link flags says that the link has arguments.
    flags=$(od -An -tu1 -j20 -N1 "$file" | tr -d ' ')
    if [[ -z $arguments ]]; then
        ((flags & 32)) && fail "the installation: the $what has arguments: $(strings -a -el "$file" | tr '\n' ' ')"
    else
        if ! ((flags & 32)) || ! strings -a -el "$file" | grep -qxF -- "$arguments"; then
            fail "the installation: the $what's arguments are not $arguments: $(strings -a -el "$file" | tr '\n' ' ')"
        fi
    fi
    return 0
}
is_link "$desktop_link" "" "desktop shortcut"
is_link "$group_link" "" "program group's shortcut"
is_link "$uninstall_link" /uninst "program group's uninstall shortcut"

# ---- The exit button ------------------------------------------------------------------------
# question: the exit button's question box, shown over the game window; sets box.
box=
question() {
    box=$(xdotool search --onlyvisible --name '^提示$' 2>/dev/null | head -n 1 || true)
    [[ -n $box ]]
}
# answer KEY: gives the box the keyboard (no window manager does) and presses KEY.
answer() {
    xdotool windowfocus "$box"
    xdotool key "$1"
}
# click_exit: clicks the exit button, the rightmost of the title strip's icon row.
click_exit() {
    xdotool windowraise "$game"
    read -r _ game_x game_y game_w _ <<<"$(viewable_windows "$client_pid" | grep "^$game ")"
    xdotool mousemove $((game_x + game_w - 30 + 10)) $((game_y + 2 + 10)) click 1
    within 30 question || fail "$1: the exit button asked nothing"
}
no_question() { ! question; }

click_exit "the exit button"
answer n
within 30 no_question || fail "the exit question answered No: the box stays open"
client_running || fail "the exit question answered No: the client ended"
game_is IsViewable || fail "the exit question answered No: the game window is $(map_state "$game")"

click_exit "the exit button again"
answer Return
client_ended() { ! client_running; }
within 60 client_ended || fail "the exit question answered Yes: the client still runs after 60 s"
status=0
wait "$client_pid" || status=$?
client_pid=
((status == 0)) || fail "the exit question answered Yes: the client ended with status $status"
(($(requests $'^game\tGET\t/play') == 1)) ||
    fail "the game page was requested more than once in the end: $(grep $'\t/play' "$log")"

# ---- Uninstallation -------------------------------------------------------------------------
client_log=$work/uninstall.log
"$wine_run" "$installed" /uninst >"$client_log" 2>&1 &
client_pid=$!
# done_box: the message that ends the uninstallation, the client's only window; sets box.
done_box() {
    local windows
    windows=$(viewable_windows "$client_pid")
    [[ -n $windows && $(wc -l <<<"$windows") -eq 1 ]] || return 1
    box=${windows%% *}
}
within 120 done_box || fail "the uninstallation showed no message"
# The box has no caption of its own: the program's name stands there.
[[ $(xdotool getwindowname "$box") == "$base" ]] ||
    fail "the uninstallation's message is titled '$(xdotool getwindowname "$box")', not '$base'"

# Everything but the running file is gone while the message is up.
if settings_key_exists; then
    fail "the uninstallation left the settings key: $(settings)"
fi
for item in "$desktop_link" "$group"; do
    [[ ! -e $item ]] || fail "the uninstallation left $item"
done
[[ -d ${installed%/*} ]] || fail "the uninstallation removed the install folder, which it leaves"
[[ $(emulation) != *REG_DWORD* ]] ||
    fail "the uninstallation left the browser emulation value: $(emulation)"

# The removal runs hidden: its interpreter and the programs it runs (ping, once a second) show
# no console window. Over a few of its rounds, nothing but the message and the tray's panel is
# on the screen.
# stray_windows: the display's viewable top-level windows but the message and the panel.
stray_windows() {
    local id info
    for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        [[ $((id)) == $((box)) || $((id)) == $((panel)) ]] && continue
        info=$(xwininfo -id "$id" 2>/dev/null || true)
        # Wine's own 1x1 helper windows stand mapped on every display.
        [[ $info == *'Map State: IsViewable'* && $info != *$'Width: 1\n'*$'Height: 1\n'* ]] || continue
        echo "$id \"$(xdotool getwindowname "$id" 2>/dev/null || true)\"" \
            "$(awk '/^ *Width:/ {w = $NF} /^ *Height:/ {print w "x" $NF}' <<<"$info")"
    done
}
for round in 1 2 3 4 5; do
    stray=$(stray_windows)
    [[ -z $stray ]] ||
        fail "the uninstallation showed windows besides its message (round $round): $(echo $stray)"
    sleep 1
done

# Wine gives the keyboard to a new program's box only when a window manager asks it to: its one
# button, at the middle of its bottom, is clicked instead.
read -r _ box_x box_y box_w box_h <<<"$(viewable_windows "$client_pid" | grep "^$box ")"
xdotool mousemove $((box_x + box_w / 2)) $((box_y + box_h - 21)) click 1
within 60 client_ended || fail "the uninstallation's message answered: the client still runs after 60 s"
status=0
wait "$client_pid" || status=$?
client_pid=
((status == 0)) || fail "the uninstallation ended with status $status"
# The command interpreter tries about once a second, at idle priority, for two minutes.
removed() { [[ ! -e $installed ]]; }
within 150 removed || fail "the uninstallation left the installed copy $installed"
echo "PASS: the client handed off to its game window, hid and showed it by its boss key and" \
    "tray icon, installed itself, asked before it ended, and uninstalled itself whole"
