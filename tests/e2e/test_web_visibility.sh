#!/usr/bin/env bash
# A page is hidden as far as the engine knows, and draws no animation frames, while its window
# is hidden and while its window is made 0x0 away from the screen (as the launcher's page is
# after the hand-off); it is visible again when the window comes back.
#   test_web_visibility.sh PROBE
source "$(dirname "$0")/test_web_lib.sh"
probe=$1

# expect_state STATE CHANGE HIDDEN_FRAMES STEP: waits for the page's report of its CHANGE-th
# visibility, with that many animation frames drawn while hidden ("" for any number).
expect_state() {
    echo "step: $4" >&2
    server_wait "/report\\?page=visibilityhtml&state=$1&change=$2&hidden_frames=${3:-[0-9]+} HTTP"
}

server_start
web_probe_start "$probe"
server_mark
probe_say_done "navigate $site/visibility.html"
expect_state visible 0 "" "the page loaded in a shown window"

probe_say_done "window-geometry -1000 0 0 0"
expect_state hidden 1 "" "the window made 0x0 off the screen"
# Hidden long enough for frames to show, had the engine gone on animating the page.
sleep 1
probe_say_done "window-geometry 100 100 640 480"
expect_state visible 2 0 "the window back at its size, no frames drawn while it was 0x0"

probe_say_done "window-show 0"
expect_state hidden 3 "" "the window hidden"
sleep 1
probe_say_done "window-show 1"
expect_state visible 4 0 "the window shown again, no frames drawn while it was hidden"
web_probe_stop
echo "PASS: page visibility follows the window"
