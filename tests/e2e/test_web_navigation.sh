#!/usr/bin/env bash
# The host's navigation hook and document-start script on a real page: every navigation of the
# page and of its frames is asked about once, a cancelled one never reaches the server and the
# page stays; new windows are reported to the host, never asked about as navigations, and the
# page stays; the host's script runs in every frame before the page's own scripts.
#   test_web_navigation.sh PROBE
source "$(dirname "$0")/test_web_lib.sh"
probe=$1

# show_index: loads the test page and waits until it and its frame have run their scripts.
show_index() {
    server_mark
    probe_say "navigate $site/index.html"
    # The pages' first scripts already see what the host's script defines, each in its frame.
    server_wait '/report\?page=indexhtml&loaded=1&external=web_probe-indexhtml '
    server_wait '/report\?page=framehtml&loaded=1&external=web_probe-framehtml '
}

server_start
web_probe_start "$probe"
show_index
probe_expect "ask $site/index.html allow" '^ask '
# The frame's first load is asked about too.
probe_expect "ask $site/frame.html allow" '^ask '

# Links of the page and of its frame (screen points): the cancelled ones are asked about once
# each and go nowhere.
cancelled=(
    "340 155|$site/landing.html?to=cancelme"
    "340 275|$site/landing.html?to=framecancelme"
)
for c in "${cancelled[@]}"; do
    read -r x y <<<"${c%%|*}"
    xdotool mousemove "$x" "$y" click 1
    probe_expect "ask ${c#*|} cancel" '^ask '
done
expect_address "$site/index.html"

# The frame still goes where it may, and the page stays with it.
server_mark
xdotool mousemove 190 275 click 1
probe_expect "ask $site/landing.html?to=framenext allow" '^ask '
server_wait '/report\?page=landinghtmltoframenext&loaded=1 '
expect_address "$site/index.html"

server_mark
xdotool mousemove 190 155 click 1
probe_expect "ask $site/landing.html?to=next allow" '^ask '
server_wait '/report\?page=landinghtmltonext&loaded=1 '
expect_address "$site/landing.html?to=next"

# A link to a new window and window.open: reported to the host once each, never asked about
# as a navigation of this page, which stays where it is and loads nothing.
show_index
probe_expect "ask $site/index.html allow" '^ask '
probe_expect "ask $site/frame.html allow" '^ask '
for c in "490 155|blank" "190 215|opened" "340 215|opened-cancelme"; do
    read -r x y <<<"${c%%|*}"
    to=${c#*|}
    xdotool mousemove "$x" "$y" click 1
    probe_expect "newwindow $site/landing.html?to=$to" '^(ask|newwindow) '
done
# Nothing more was reported or asked, and the page is where it was.
probe_say address
probe_lines_until '^address '
(($(count_probe_lines '^(ask|newwindow) ') == 0)) || fail "a new window was reported twice or asked about"
[[ ${probe_lines[-1]} == "address $site/index.html" ]] || fail "the page moved: ${probe_lines[-1]}"
(($(server_count '/landing.html\?to=(blank|opened)') == 0)) || fail "a new window's page was loaded"
# No window of its own came up for any of them.
windows=$(xdotool search --onlyvisible --classname '^web_probe$' | wc -l)
((windows == 1)) || fail "the probe shows $windows windows"

# A click that opens window after window hands one to the host; a local file none; a mailto:
# link leaves the page where it is, and the host is not even asked about it.
for c in "190 385|burst" "340 385|local file" "490 385|mail link"; do
    read -r x y <<<"${c%%|*}"
    echo "--- ${c#*|}" >&2
    xdotool mousemove "$x" "$y" click 1
    sleep 0.5
done
probe_say address
probe_lines_until '^address '
reported=$(printf '%s\n' "${probe_lines[@]}" | grep -E '^(ask|newwindow) ' || true)
[[ $reported == "newwindow $site/landing.html?to=burst" ]] ||
    fail "the burst, the local file and the mail link reported: ${reported:-nothing}"
[[ ${probe_lines[-1]} == "address $site/index.html" ]] || fail "the page moved: ${probe_lines[-1]}"

(($(server_count '/landing.html\?to=[a-z-]*cancelme') == 0)) || fail "the server saw a cancelled address"
web_probe_stop
echo "PASS: web navigation"
