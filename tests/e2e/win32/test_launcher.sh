#!/usr/bin/env bash
# The Windows client's launcher under Wine, on a display with a compositor and a notification
# area: where it opens, its transparent surround and its picture, the page's dialog over its
# panel fetching the client entry page, the tray icon, a button's hover picture, and the
# question before it ends, answered No and then Yes.
#   test_launcher.sh WINE_RUN CLIENT_EXE
# The browser control renders no page under Wine (no HTML engine in the prefix); it still
# fetches the entry page, which the site's request log shows.
source "$(dirname "${BASH_SOURCE[0]}")/win32-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../site-log-lib.sh"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
art=$root/res/png
work=$(mktemp -d)
client_pid=

cleanup() {
    if [[ -n $client_pid ]]; then
        # The Wine runner takes its prefix away when stopped; it is waited for.
        kill "$client_pid" 2>/dev/null || true
        wait "$client_pid" 2>/dev/null || true
    fi
    "$root/demo-site/run-site" stop "$work/site" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -s $work/client.log ]] && sed 's/^/client: /' "$work/client.log" >&2
    xwininfo -root -tree 2>/dev/null | grep -E '^ +0x' >&2 || true
    exit 1
}

eval "$("$root/demo-site/run-site" start "$work/site")"
log=$work/site/requests.log

# client_windows: the client's viewable top-level windows as "id WxH+X+Y", one a line.
client_windows() {
    local id
    xwininfo -root -children 2>/dev/null | awk '/"microgameclient.exe"/ {print $1}' |
        while read -r id; do
            xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' || continue
            echo "$id $(xwininfo -id "$id" | awk '/-geometry/ {print $2}')"
        done
}

# window_of SIZE: the viewable client window of that size, if there is one.
window_of() {
    client_windows | awk -v size="$1" '$2 ~ "^" size "[+-]" {print $1; exit}'
}

# place_of WINDOW: its "X Y" on the screen.
place_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                             END {print x, y}'
}

# screen_area X Y W H FILE: that part of the screen as a picture.
screen_area() {
    import -window root -crop "${3}x$4+$1+$2" +repage "$5"
}

# expect_button IMAGE WHAT: the exit button shows that picture over the launcher's, within 3%
# for all but 1% of its pixels. A compositor paints on its own time: looks for 10 seconds.
expect_button() {
    local count deadline=$((SECONDS + 10))
    convert "$art/153.png" -crop 39x39+1191+210 +repage "$art/$1.png" -composite \
        -background "rgb($root_colour)" -flatten "$work/expected.png"
    while :; do
        screen_area $((lx + 1191)) $((ly + 210)) 39 39 "$work/button.png"
        count=$(convert "$work/button.png" "$work/expected.png" -alpha off -fuzz 3% \
            -metric AE -compare -format '%[distortion]' info:)
        ((count * 100 <= 39 * 39)) && return 0
        ((SECONDS < deadline)) || break
        sleep 0.2
    done
    fail "$2: $count of $((39 * 39)) pixels of the exit button differ from picture $1"
}

# The desktop's own colour, from a corner no window covers.
read -r r g b <<<"$(pixel 5 1075 | sed 's/#\(..\)\(..\)\(..\)/0x\1 0x\2 0x\3/')"
root_colour="$((r)),$((g)),$((b))"

MICRO_CLIENT_GAME_SITE=$GAME_SITE MICRO_CLIENT_PLATFORM_SITE=$PLATFORM_SITE \
    "$1" "$2" >"$work/client.log" 2>&1 &
client_pid=$!

# The first start of Wine in a fresh prefix takes a while on a busy machine.
launcher= dialog=
for _ in $(seq 1800); do
    launcher=$(window_of 1306x839) dialog=$(window_of 610x344)
    [[ -n $launcher && -n $dialog ]] && break
    kill -0 "$client_pid" 2>/dev/null || fail "the client ended before its launcher showed"
    sleep 0.1
done
[[ -n $launcher && -n $dialog ]] ||
    fail "no launcher (1306x839) and page dialog (610x344) within 180 s"

# Centred on the work area: the whole 1920x1080 screen, as Wine reports it here.
read -r lx ly <<<"$(place_of "$launcher")"
((lx == 307 && ly == 120)) || fail "the launcher is at $lx,$ly, not 307,120"
read -r dx dy <<<"$(place_of "$dialog")"
((dx == lx + 536 && dy == ly + 286)) ||
    fail "the page's dialog is at $dx,$dy, not over the launcher's panel at $((lx + 536)),$((ly + 286))"
wait_request $'^game\tGET\t/client\t' "the client entry page in the launcher's browser control"

# Picture point | what shows there: where the art is clear, the desktop; where it is opaque,
# the art's own colour.
for point in "5 5" "1300 830" "175 250" "300 400"; do
    read -r x y <<<"$point"
    read -r ar ag ab aa <<<"$(convert "$art/153.png" -format \
        "%[fx:round(255*p{$x,$y}.r)] %[fx:round(255*p{$x,$y}.g)] %[fx:round(255*p{$x,$y}.b)] %[fx:round(255*p{$x,$y}.a)]" info:)"
    if ((aa == 0)); then
        expected="#$(printf '%02X%02X%02X' "$r" "$g" "$b")" what="the desktop through the clear surround"
    elif ((aa == 255)); then
        expected="#$(printf '%02X%02X%02X' "$ar" "$ag" "$ab")" what="the launcher's picture"
    else
        fail "the art is partly transparent at $x,$y: pick another point"
    fi
    seen=
    for _ in $(seq 50); do
        seen=$(pixel $((lx + x)) $((ly + y)))
        [[ $seen == "$expected" ]] && break
        sleep 0.2
    done
    [[ $seen == "$expected" ]] || fail "$what at $x,$y shows $seen, not $expected"
done

# The tray icon: Wine puts it in the notification area as a window of the shell.
for _ in $(seq 100); do
    xwininfo -root -tree | grep -A4 '"panel"' | grep -q '"explorer.exe"' && break
    sleep 0.1
done
xwininfo -root -tree | grep -A4 '"panel"' | grep -q '"explorer.exe"' ||
    fail "no tray icon in the notification area"

expect_button 148 "the exit button before the pointer comes"
xdotool mousemove $((lx + 1210)) $((ly + 229))
expect_button 149 "the exit button under the pointer"

# question_box: the exit question's window, within 20 seconds.
question_box() {
    local box
    for _ in $(seq 200); do
        box=$(xdotool search --onlyvisible --name '^登录器$' 2>/dev/null | head -n 1 || true)
        [[ -n $box ]] && echo "$box" && return 0
        sleep 0.1
    done
    fail "no question titled 登录器 after pressing the exit button"
}

xdotool click 1
box=$(question_box)
xdotool windowfocus "$box" key n
for _ in $(seq 100); do
    xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || break
    sleep 0.1
done
! xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || fail "the question stayed after No"
kill -0 "$client_pid" 2>/dev/null || fail "the client ended after the answer No"
[[ -n $(window_of 1306x839) ]] || fail "the launcher went away after the answer No"

xdotool mousemove $((lx + 1210)) $((ly + 229)) click 1
box=$(question_box)
xdotool windowfocus "$box" key y
status=0
for _ in $(seq 300); do
    kill -0 "$client_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$client_pid" 2>/dev/null && fail "the client still runs 30 s after the answer Yes"
wait "$client_pid" || status=$?
client_pid=
((status == 0)) || fail "the client ended with status $status after the answer Yes"
echo "PASS: the launcher opened in place with its picture, page and tray icon, and asked before it ended"
