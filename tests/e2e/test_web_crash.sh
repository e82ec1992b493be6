#!/usr/bin/env bash
# A page whose web process dies loads again in a new one; after three deaths in a short time
# the view shows its own page with a retry link instead of loading the page once more.
#   test_web_crash.sh PROBE
source "$(dirname "$0")/test_web_lib.sh"
probe=$1

# web_process: the pid of the probe's web process now, within 10 seconds.
web_process() {
    local pid deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        for pid in $(descendants_of "$probe_pid"); do
            [[ $(ps -o comm= -p "$pid" 2>/dev/null) == WebKitWebProces* ]] && echo "$pid" && return 0
        done
        sleep 0.1
    done
    fail "the probe has no web process"
}

server_start
web_probe_start "$probe"
server_mark
probe_say "navigate $site/index.html"
server_wait '/report\?page=indexhtml&loaded=1'

for death in 1 2; do
    server_mark
    kill -KILL "$(web_process)"
    server_wait '/report\?page=indexhtml&loaded=1' 20
    echo "reloaded after death $death" >&2
done

server_mark
kill -KILL "$(web_process)"
# The view's own page: its dark ground fills the view (at 20,30 in the window at 100,100).
expect_pixel 130 140 16 16 16 "the page shown after the third death"
sleep 1
(($(tail -n +$((server_seen + 1)) "$web_home/server.log" | grep -c 'GET /index.html') == 0)) ||
    fail "the page was loaded again after the third death"
web_probe_stop
echo "PASS: web process deaths"
