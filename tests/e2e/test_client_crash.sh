#!/usr/bin/env bash
# The real client after the hand-off holds two pages, the launcher's and the game's, in one web
# process. Killing that process, twice, brings both pages back each time, and again in one web
# process.
#   test_client_crash.sh CLIENT
source "$(dirname "$0")/launcher-lib.sh"
client=$1
site_dir=$(mktemp -d)
run_site="$(dirname "$0")/../../demo-site/run-site"

crash_cleanup() {
    "$run_site" stop "$site_dir" >/dev/null 2>&1 || true
    rm -rf "$site_dir"
    launcher_cleanup
}
trap crash_cleanup EXIT

eval "$("$run_site" start "$site_dir")"
log=$site_dir/requests.log
source "$(dirname "$0")/site-log-lib.sh"

# descendants_of PID: it and every process below it. The web processes run under bwrap, in
# sessions of their own, so the client's process group does not hold them.
descendants_of() {
    local child
    echo "$1"
    for child in $(ps -o pid= --ppid "$1"); do
        descendants_of "$child"
    done
}

# web_processes: the pids of the client's web processes, one a line.
web_processes() {
    local pid state name
    for pid in $(descendants_of "$client_pid"); do
        read -r state name < <(ps -o stat=,comm= -p "$pid" 2>/dev/null || true) || continue
        [[ $state != Z* && $name == WebKitWebProces* ]] && echo "$pid"
    done
    return 0
}

# expect_one_web_process WHAT: sets web_pid to the one web process the client runs, after
# waiting up to 10 seconds for any other to end.
expect_one_web_process() {
    local found deadline=$((SECONDS + 10))
    while :; do
        mapfile -t found < <(web_processes)
        ((${#found[@]} == 1)) && web_pid=${found[0]} && return 0
        ((SECONDS < deadline)) || break
        sleep 0.2
    done
    fail "$1: the client runs ${#found[@]} web processes (${found[*]}), expected one"
}

# wait_more REGEX COUNT WHAT: waits up to 30 seconds for more than COUNT matching requests.
wait_more() {
    local deadline=$((SECONDS + 30))
    while (($(requests "$1") <= $2)); do
        ((SECONDS < deadline)) || fail "$3: still $2 requests matching '$1'"
        sleep 0.1
    done
}

CLIENT_GAME_SITE=$GAME_SITE CLIENT_PLATFORM_SITE=$PLATFORM_SITE client_start "$client"
wait_request 'probe=focus&field=account' "the login page's account field"
xdotool type --delay 40 tom
xdotool key Return
wait_request 'probe=play&event=load&cookie=1&sid=8&acc=tom' "the game page's load"
# Pages that do not share a process from the start say nothing about coming back in one.
expect_one_web_process "after the hand-off"

for death in 1 2; do
    login_loads=$(requests 'probe=external')
    game_loads=$(requests 'probe=play&event=load&cookie=1')
    killed=$web_pid
    kill -KILL "$killed"
    wait_more 'probe=external' "$login_loads" "the login page after death $death"
    wait_more 'probe=play&event=load&cookie=1' "$game_loads" "the game page after death $death"
    expect_one_web_process "both pages back after death $death"
    ((web_pid != killed)) || fail "after death $death: the killed web process $killed still runs"
    client_running || fail "the client ended after death $death"
    echo "both pages back in one web process after death $death" >&2
done
echo "PASS: the client's pages come back in one web process"
