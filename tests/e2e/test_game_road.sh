#!/usr/bin/env bash
# The player's whole road in the real client against the demo site: keys typed at once reach
# the login page; "进入游戏" opens the game window on the game page and puts the launcher away;
# the title strip's pay and official-site buttons open the default browser, clearing the
# cache drops the login cookie, and the exit question answered No keeps playing while Yes
# ends the client with status 0 and nothing left running.
#   test_game_road.sh CLIENT
source "$(dirname "$0")/launcher-lib.sh"
client=$1
site_dir=$(mktemp -d)
browser_dir=$(mktemp -d)
run_site="$(dirname "$0")/../../demo-site/run-site"

road_cleanup() {
    if [[ -n ${watcher-} ]]; then
        kill "$watcher" 2>/dev/null || true
    fi
    "$run_site" stop "$site_dir" >/dev/null 2>&1 || true
    rm -rf "$site_dir" "$browser_dir"
    launcher_cleanup
}
trap road_cleanup EXIT

# The default web browser is a recorder, found through the system folders (the client's own
# folders are made fresh by client_start).
opened=$browser_dir/opened.txt
mkdir -p "$browser_dir/data/applications" "$browser_dir/config"
printf '#!/bin/sh\necho "$1" >>"%s"\n' "$opened" >"$browser_dir/record-open"
chmod +x "$browser_dir/record-open"
printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%u\nMimeType=x-scheme-handler/http;\n' \
    "$browser_dir/record-open" >"$browser_dir/data/applications/record-open.desktop"
printf '[Default Applications]\nx-scheme-handler/http=record-open.desktop\n' \
    >"$browser_dir/config/mimeapps.list"
export XDG_DATA_DIRS=$browser_dir/data:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
export XDG_CONFIG_DIRS=$browser_dir/config:${XDG_CONFIG_DIRS:-/etc/xdg}

# Points where the game page will be, away from the launcher, watched through the hand-off.
watched=(100,100 1800,100 100,1000 1800,1000)
watch_out=$site_dir/watched.txt
watcher=

watch_start() {
    python3 "$(dirname "$0")/watch_colours.py" 60 "$site_dir/watching" "${watched[@]}" \
        >"$watch_out" &
    watcher=$!
    for _ in $(seq 200); do
        [[ -e $site_dir/watching ]] && return 0
        sleep 0.05
    done
    fail "the pixel watcher did not start"
}

# page_ground RRGGBB: whether the colour is the game page's own dark ground (#0b0e17, with the
# few units its gradient adds).
page_ground() {
    local r=$((16#${1:0:2})) g=$((16#${1:2:2})) b=$((16#${1:4:2}))
    ((r >= 8 && r <= 18 && g >= 11 && g <= 22 && b >= 20 && b <= 34))
}

# last_colour POINT: what the watcher saw last there.
last_colour() {
    awk -v p="$1" '$2 == p {c = $3} END {print c}' "$watch_out"
}

# expect_dark_until_page: once the game window shows black at a watched point, nothing but
# black and the page's dark ground shows there, until the page's ground: no white before the
# page's first paint.
expect_dark_until_page() {
    local point c colours after_black pending
    for _ in $(seq 300); do
        pending=0
        for point in "${watched[@]}"; do
            page_ground "$(last_colour "$point")" || pending=1
        done
        ((pending)) || break
        sleep 0.1
    done
    kill "$watcher" 2>/dev/null || true
    wait "$watcher" 2>/dev/null || true
    watcher=
    for point in "${watched[@]}"; do
        colours=$(awk -v p="$point" '$2 == p {printf "%s ", $3}' "$watch_out")
        page_ground "$(last_colour "$point")" ||
            fail "the game page's ground never showed at $point: $colours"
        after_black=$(awk -v p="$point" '$2 == p && $3 == "000000" {on = 1} $2 == p && on {print $3}' \
            "$watch_out")
        [[ -n $after_black ]] ||
            fail "the game window showed no black at $point before its page: $colours"
        while read -r c; do
            [[ $c == 000000 ]] || page_ground "$c" ||
                fail "the game window showed #$c at $point before its page: $colours"
        done <<<"$after_black"
    done
}

eval "$("$run_site" start "$site_dir")"
log=$site_dir/requests.log

source "$(dirname "$0")/site-log-lib.sh"

# wait_opened LINE WHAT: waits for the default browser to be asked for this address.
wait_opened() {
    for _ in $(seq 100); do
        grep -qxF -- "$1" "$opened" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "$2: the default browser was asked for: $(cat "$opened" 2>/dev/null | tr '\n' ' ')"
}

# answer_box CAPTION KEY WHAT: waits for a message box and answers it with a key.
answer_box() {
    local box
    box=$(wait_for_window "^$1\$")
    timeout 5 xdotool windowfocus --sync "$box" || fail "$3: the message box cannot take the focus"
    xdotool key "$2"
    wait_gone "^$1\$" "$3"
}

CLIENT_GAME_SITE=$GAME_SITE CLIENT_PLATFORM_SITE=$PLATFORM_SITE client_start "$client"
wait_request 'probe=external' "the launcher page's load"
wait_request 'probe=focus&field=account' "the account field's focus, with no click"

# The account field has the keys at once; Enter submits the form with server 8 chosen.
xdotool type --delay 40 tom
watch_start
xdotool key Return
wait_request $'^game\tGET\t/play\\?uid=[0-9]+&token=[0-9a-f]+&sid=8&acc=tom&isclient=1\tquelm_login=tom' \
    "the game page with the login cookie"
wait_request 'probe=play&event=load&cookie=1&sid=8&acc=tom' "the game page's load"
expect_dark_until_page
(($(requests $'\t/play\\?') == 1)) || fail "the game address was requested $(requests $'\t/play\\?') times"
# A critical message is a call the program made wrongly, here most likely in making the game
# window's page.
! grep -q 'CRITICAL' "$client_log" ||
    fail "the client reported critical errors: $(grep 'CRITICAL' "$client_log" | head -3)"

# The game window covers the screen; the launcher and its page are gone from it.
wait_game_window
viewable "$launcher" && fail "the launcher is still shown"
# The page's dialog is made 0x0: nothing of it may stay mapped, where a desktop that keeps
# windows on the screen would show a pixel of it and give it the keyboard.
geometry "$dialog"
viewable "$dialog" && fail "the launcher page's dialog is still mapped, at $gx,$gy ${gw}x$gh"

# The title strip's buttons (the window is 1920 wide).
xdotool mousemove $((1920 - 390 + 5)) 25 click 1
wait_opened "$PLATFORM_SITE/pay?server=8&account=tom" "the pay button"
xdotool mousemove $((1920 - 320 + 5)) 25 click 1
wait_opened "$GAME_SITE/" "the official site button"

# Clearing the cache drops the login cookie: the refreshed page says it has none.
xdotool mousemove $((1920 - 180 + 5)) 25 click 1
answer_box "$(basename "$client")" Return "the cache message"
xdotool mousemove $((1920 - 460 + 5)) 25 click 1
wait_request 'probe=play&event=load&cookie=0&sid=8&acc=tom' "the refreshed game page without the cookie"

# Exit: No keeps playing, Yes ends the client.
xdotool mousemove $((1920 - 30 + 10)) 12 click 1
answer_box '提示' alt+n "the exit question answered No"
client_running || fail "the client ended after No"
viewable "$game" || fail "the game window went after No"
xdotool mousemove $((1920 - 30 + 10)) 12 click 1
answer_box '提示' alt+y "the exit question answered Yes"
client_wait_exit 10
((client_exit == 0)) || fail "the client ended with status $client_exit"
expect_helpers_ended "after the exit"
echo "PASS: the game road"
