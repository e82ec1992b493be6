#!/usr/bin/env bash
# The client installs itself on a real start and removes everything again through its uninstall
# entry, run as a desktop runs it: what it installed, the web data its page kept, and the
# folders it made, once empty. Every path of the user's folders holds spaces, quotes, a dollar
# sign, a percent sign, a backslash and non-ASCII characters.
#   test_install.sh CLIENT [box|console]
# box: the uninstall ends with its message box, answered with Return.
# console: the uninstall runs from a console without a display (DISPLAY and WAYLAND_DISPLAY
# unset), ends by itself and says on standard output what it removed.
source "$(dirname "$0")/e2e-lib.sh"
client=$1
mode=${2:-box}

root=$(mktemp -d)
user="$root/Q \"quoted\" it's \$HOME 100%f back\\slash 游戏 目录"
name='Micro Game.client'
base='Micro Game'
data=$user/data
download=$user/home/Downloads/$name
installed=$data/QuelmGame/$name
desktop_entry=$user/home/Desktop/$base.desktop
group=$data/applications/$base
group_entry=$group/$base.desktop
uninstall_entry=$group/卸载$base.desktop
icon=$data/icons/hicolor/128x128/apps/QuelmMicroClient.png
settings=$user/config/QuelmMicroClient/settings.ini
web_data=$data/QuelmMicroClient
web_cache=$root/cache/QuelmMicroClient
log=$root/client.log
said=$root/uninstall.out
groups=()

# Ends every process group this script started, and whatever still runs from the test's folder.
install_cleanup() {
    local group pid
    for group in "${groups[@]}"; do
        kill -KILL -- -"$group" 2>/dev/null || true
    done
    for pid in $(processes_in_root); do
        kill -KILL "$pid" 2>/dev/null || true
    done
    rm -rf "$root"
}
trap install_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -s $log ]]; then
        echo "--- client output" >&2
        cat "$log" >&2
    fi
    if [[ -s $said ]]; then
        echo "--- the uninstaller's standard output" >&2
        cat "$said" >&2
    fi
    exit 1
}

# processes_in_root: the pids of processes whose executable lies in the test's folder.
processes_in_root() {
    local exe pid
    for exe in /proc/[0-9]*/exe; do
        pid=${exe#/proc/}
        pid=${pid%/exe}
        [[ $(readlink "$exe" 2>/dev/null) == "$root"/* ]] && echo "$pid"
    done
    return 0
}

# in_group COMMAND...: runs it in the background in a process group of its own, with the test's
# user folders and sites where nothing answers, its standard output to $out (else the log);
# sets started to its pid.
in_group() {
    (
        export HOME=$user/home XDG_DATA_HOME=$data XDG_CONFIG_HOME=$user/config
        # The web engine's bus address cannot carry every character; the cache is not ours.
        export XDG_CACHE_HOME=$root/cache
        export MICRO_CLIENT_GAME_SITE=http://127.0.0.1:9 MICRO_CLIENT_PLATFORM_SITE=http://127.0.0.1:9
        exec setsid "$@" </dev/null >>"${out:-$log}" 2>>"$log"
    ) &
    started=$!
    groups+=("$started")
}

running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# wait_gone PID SECONDS WHAT
wait_gone() {
    local deadline=$((SECONDS + $2))
    while running "$1" && ((SECONDS < deadline)); do
        sleep 0.1
    done
    running "$1" && fail "$3: still running after $2 s"
    wait "$1" 2>/dev/null || true
}

# wait_for_file PATH SECONDS WHAT
wait_for_file() {
    local deadline=$((SECONDS + $2))
    while [[ ! -e $1 ]] && ((SECONDS < deadline)); do
        sleep 0.1
    done
    [[ -e $1 ]] || fail "$3: $1 did not appear within $2 s"
}

# expect_entry FILE NAME ARGUMENTS: a valid desktop entry named NAME that starts the installed
# executable with ARGUMENTS.
expect_entry() {
    local report
    [[ -f $1 && -x $1 ]] || fail "no executable desktop entry at $1"
    report=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate rejects $1: $report"
    grep -qxF "Type=Application" "$1" || fail "$1 is not Type=Application: $(cat "$1")"
    grep -qxF "Name=$2" "$1" || fail "$1 is not named $2: $(cat "$1")"
    grep -qxF "Icon=QuelmMicroClient" "$1" || fail "$1 has not the icon: $(cat "$1")"
    [[ $(exec_argv "$1") == "$(printf '%s\n' "$installed" ${3:+"$3"})" ]] ||
        fail "$1 starts $(exec_argv "$1" | tr '\n' '|'), not $installed $3"
}

# exec_argv FILE: the entry's Exec line as a launcher splits it, one argument a line: the key
# file's string escapes undone first, then "%%", then the quoting rules.
exec_argv() {
    local exec
    exec=$(grep -m1 '^Exec=' "$1")
    python3 - "${exec#Exec=}" <<'PY'
import sys
value, unescaped, i = sys.argv[1], "", 0
escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
while i < len(value):
    if value[i] == "\\" and i + 1 < len(value):
        unescaped += escapes[value[i + 1]]
        i += 2
    else:
        unescaped += value[i]
        i += 1
# Quoting: arguments split at unquoted spaces; inside double quotes a backslash before
# " ` $ or \ stands for that character.
arguments, current, quoted, started, i = [], "", False, False, 0
text = unescaped.replace("%%", "%")
while i < len(text):
    c = text[i]
    if quoted and c == "\\" and i + 1 < len(text) and text[i + 1] in '"`$\\':
        current += text[i + 1]
        i += 1
    elif c == '"':
        quoted, started = not quoted, True
    elif c == " " and not quoted:
        if started:
            arguments.append(current)
        current, started = "", False
    else:
        current, started = current + c, True
    i += 1
if quoted:
    sys.exit("unbalanced quotes in Exec")
if started:
    arguments.append(current)
print("\n".join(arguments))
PY
}

echo "--- a first start from a download folder" >&2
mkdir -p "$(dirname "$download")"
cp "$client" "$download"
in_group "$download"
client=$started
deadline=$((SECONDS + 60))
launcher=
while [[ -z $launcher ]] && ((SECONDS < deadline)); do
    running "$client" || fail "the client ended before showing its launcher"
    for id in $(xdotool search --onlyvisible --pid "$client" 2>/dev/null); do
        [[ $(xdotool getwindowgeometry "$id" 2>/dev/null) == *"Geometry: 1306x839"* ]] &&
            launcher=$id
    done
    sleep 0.2
done
[[ -n $launcher ]] || fail "no launcher window (1306x839) within 60 s"
wait_for_file "$settings" 10 "the install mark"
wait_for_file "$web_data/web" 30 "the launcher page's web data"
wait_for_file "$web_cache/web" 30 "the launcher page's web cache"
kill -- -"$client"
wait_gone "$client" 10 "the client, stopped"

cmp -s "$download" "$installed" || fail "the installed executable is not the download: $(ls -la "$data/QuelmGame")"
[[ -x $installed ]] || fail "the installed executable lost its executable bit"
expect_entry "$desktop_entry" "$base" ""
expect_entry "$group_entry" "$base" ""
expect_entry "$uninstall_entry" "卸载$base" /uninst
[[ $(identify -format '%m %wx%h' "$icon" 2>&1) == "PNG 128x128" ]] ||
    fail "no 128x128 PNG icon at $icon"
grep -qx 'Installed=dword:00000001' "$settings" || fail "not marked installed: $(cat "$settings")"
for kept in "$web_data/web" "$web_cache/web"; do
    [[ -d $kept ]] || fail "the launcher page's web data is not a folder: $kept"
done

# GLib's launcher (gio launch) refuses an entry whose program path holds a "%", written "%%"
# by the rules, so the entry is run from its Exec line as parsed above.
mapfile -t uninstall_argv < <(exec_argv "$uninstall_entry")
if [[ $mode == console ]]; then
    echo "--- the uninstall entry run from a console without a display" >&2
    out=$said in_group env -u DISPLAY -u WAYLAND_DISPLAY "${uninstall_argv[@]}"
    uninstaller=$started
    deadline=$((SECONDS + 30))
    while running "$uninstaller" && ((SECONDS < deadline)); do
        sleep 0.1
    done
    running "$uninstaller" && fail "the uninstaller without a display still runs after 30 s"
    status=0
    wait "$uninstaller" || status=$?
    ((status == 0)) || fail "the uninstaller without a display ended with status $status"
    [[ $(tail -n 1 "$said") == "$name 已成功卸载" ]] ||
        fail "the uninstaller's last words are not '$name 已成功卸载'"
    for gone in "$web_data/web" "$desktop_entry" "$group" "$icon" "$installed" "$data/QuelmGame"; do
        grep -qxF "removed $gone" "$said" || fail "the uninstaller does not say it removed $gone"
    done
else
    echo "--- the uninstall entry run as a desktop runs it" >&2
    in_group "${uninstall_argv[@]}"
    deadline=$((SECONDS + 30))
    box=
    while [[ -z $box ]] && ((SECONDS < deadline)); do
        box=$(xdotool search --onlyvisible --name "^${name//./\\.}\$" 2>/dev/null | head -1) || true
        sleep 0.2
    done
    [[ -n $box ]] || fail "no message box titled '$name' within 30 s"
    uninstaller=$(xdotool getwindowpid "$box")
    [[ $uninstaller == "$started" ]] || fail "the message box is not the uninstaller's"
    [[ $(readlink "/proc/$uninstaller/exe") == "$installed"* ]] ||
        fail "the uninstaller is not the installed executable: $(readlink "/proc/$uninstaller/exe")"
    tr '\0' ' ' <"/proc/$uninstaller/cmdline" | grep -q ' /uninst $' ||
        fail "the uninstaller runs as: $(tr '\0' ' ' <"/proc/$uninstaller/cmdline")"
    timeout 5 xdotool windowfocus --sync "$box" || fail "the message box cannot take the focus"
    xdotool key Return
    wait_gone "$uninstaller" 10 "the uninstaller, its message answered"
fi

deadline=$((SECONDS + 10))
while [[ -e $installed ]] && ((SECONDS < deadline)); do
    sleep 0.1
done
[[ -e $installed ]] && fail "the installed executable is still there 10 s after the uninstall"
for gone in "$desktop_entry" "$group" "$icon" "$settings" "$web_data" "$web_cache" \
    "$data/QuelmGame" "$data/icons/hicolor" "$user/config/QuelmMicroClient"; do
    [[ -e $gone ]] && fail "left after the uninstall: $gone: $(ls -laR "$gone" 2>&1 | head -20)"
done
for kept in "$data/applications" "$data/icons" "$root/cache" "$user/home/Desktop"; do
    [[ -d $kept ]] || fail "the uninstall removed a folder of the user's: $kept"
done
[[ -e $download ]] || fail "the download went too"
left=$(processes_in_root)
[[ -z $left ]] || fail "still running: $(ps -o pid=,args= -p "${left//$'\n'/,}")"
echo "PASS: install and uninstall ($mode)"
