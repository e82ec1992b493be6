#!/usr/bin/env bash
# The system's WebBrowser control in a Win32 web view under Wine, against the demo site: every
# navigation the host starts is asked about with its whole address, an allowed one is fetched
# from the site, and a game address the host cancels is never requested.
# A site that does not answer gets the program's own page instead of the control's, and is
# tried again until it answers.
#   test_web.sh WINE_RUN PROBE_EXE
# Wine's control renders nothing here (no HTML engine in the prefix), but it asks before each
# navigation and then downloads the address, so the site's request log shows whether a
# navigation went ahead. What needs a rendered page cannot be checked under Wine: navigations a
# page starts itself, window.external seen from a script, and the right button on a page.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../site-log-lib.sh"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
work=$(mktemp -d)
probe_pid=

cleanup() {
    if [[ -n $probe_pid ]]; then
        # The Wine runner takes its prefix away when stopped; it is waited for.
        kill "$probe_pid" 2>/dev/null || true
        wait "$probe_pid" 2>/dev/null || true
    fi
    "$root/demo-site/run-site" stop "$work/site" || true
    "$root/demo-site/run-site" stop "$work/late-site" || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -f $work/probe.log ]]; then
        sed 's/^/probe: /' "$work/probe.log" >&2
    fi
    exit 1
}

eval "$("$root/demo-site/run-site" start "$work/site")"
log=$work/site/requests.log

# The probe reads its commands from a pipe this script holds open, so its input never ends
# before the script says so.
mkfifo "$work/commands"
exec {to_probe}<>"$work/commands"
"$1" "$2" <"$work/commands" >"$work/probe.log" 2>&1 &
probe_pid=$!

# probe_said LINE WHAT: waits up to 20 seconds for the probe to print exactly LINE.
probe_said() {
    for _ in $(seq 200); do
        grep -qFx -- "$1" "$work/probe.log" && return 0
        kill -0 "$probe_pid" 2>/dev/null || fail "$2: the probe ended before it said '$1'"
        sleep 0.1
    done
    fail "$2: the probe did not say '$1' in 20 s"
}

# The first start of Wine in a fresh prefix takes a while on a busy machine.
for _ in $(seq 1200); do
    grep -q '^shown' "$work/probe.log" && break
    kill -0 "$probe_pid" 2>/dev/null || fail "the probe ended before its web view was made"
    sleep 0.1
done
grep -q '^shown' "$work/probe.log" || fail "the probe's web view was not made in 120 s"

entry="$GAME_SITE/client"
echo "navigate $entry" >&"$to_probe"
probe_said "navigate $entry allow" "the entry page"
wait_request $'^game\tGET\t/client\t' "the entry page, allowed"

game="$GAME_SITE/play?uid=1&token=t&sid=12&acc=p1&isclient=1"
echo "navigate $game" >&"$to_probe"
probe_said "navigate $game cancel" "the game address"

# A later navigation's request is the barrier: the control handles them in order, so once it
# is logged the cancelled one would have been too.
later="$GAME_SITE/news"
echo "navigate $later" >&"$to_probe"
probe_said "navigate $later allow" "the page after the game address"
wait_request $'^game\tGET\t/news\t' "the page after the game address, allowed"
(($(requests $'^game\tGET\t/play') == 0)) ||
    fail "the cancelled game address was requested: $(grep $'\t/play' "$log")"

# The address the view reports is never the cancelled one.
echo "address" >&"$to_probe"
probe_line=
for _ in $(seq 200); do
    probe_line=$(grep -m 1 '^address' "$work/probe.log" || true)
    [[ -n $probe_line ]] && break
    sleep 0.1
done
[[ -n $probe_line ]] || fail "the probe did not tell its current address in 20 s"
[[ $probe_line != "address $game" ]] || fail "the view reports the cancelled game address as its own"
# A port nothing listens on, free for a site to take later.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
down="http://127.0.0.1:$port/client"
echo "navigate $down" >&"$to_probe"
probe_said "navigate $down allow" "the address nobody answers"
probe_said "failed $down own page" "the address nobody answers, its failure"
eval "$("$root/demo-site/run-site" start "$work/late-site" --game-port "$port")"
log=$work/late-site/requests.log
wait_request $'^game\tGET\t/client\t' "the address tried again once its site answered"

echo "quit" >&"$to_probe"
status=0
wait "$probe_pid" || status=$?
probe_pid=
((status == 0)) || fail "the probe ended with status $status"
echo "PASS: the Win32 web view asked before each navigation, never fetched the cancelled game address, and tried a site that did not answer again"
