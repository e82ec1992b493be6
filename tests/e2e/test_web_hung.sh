#!/usr/bin/env bash
# A page in a script that never ends comes back: a refresh ends what runs it and loads it once
# again, and a view whose keeper ends such pages by itself does so without being asked.
#   test_web_hung.sh PROBE
source "$(dirname "$0")/test_web_lib.sh"
probe=$1
inside=(300 300)  # a point of the page: the view is at 120,130 on the screen

# hang_page STEP: loads hang.html and clicks it, which loops for ever; waits until the engine
# says the page does not answer.
hang_page() {
    server_mark
    probe_say "navigate $site/hang.html"
    server_wait '/report\?page=hanghtml&loaded=1 ' 20
    # Drawn: the click must reach the page, not the window's ground.
    expect_pixel 300 300 60 160 90 "$1: the page before the click"
    server_mark
    xdotool mousemove "${inside[@]}" click 1
    server_wait '/report\?page=hanghtml&looping=1 ' 15
    probe_next '^responsive 0$' 20
}

# expect_back STEP SECONDS: the page runs again, and only once, within that time. (The engine
# may take the page itself from its cache; its script reports each time it runs.)
expect_back() {
    server_mark
    server_wait '/report\?page=hanghtml&loaded=1 ' "$2"
    sleep 2
    local loads
    loads=$(tail -n +$((server_seen + 1)) "$web_home/server.log" |
        grep -c '"GET /report?page=hanghtml&loaded=1 ' || true)
    ((loads == 1)) || fail "$1: the page ran $loads times, expected once"
}

server_start

web_probe_start "$probe"
hang_page "refresh"
probe_say refresh
expect_back "refresh" 20
echo "the refresh brought the page back" >&2
web_probe_stop

web_probe_start "$probe" --end-unresponsive
hang_page "by itself"
# The keeper waits 10 s after the engine's report; the rest is a busy machine's margin.
expect_back "by itself" 30
echo "the page came back by itself" >&2
web_probe_stop
echo "PASS: pages that do not answer"
