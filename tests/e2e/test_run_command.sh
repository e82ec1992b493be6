#!/usr/bin/env bash
# The run command stopped with SIGTERM while the client shows its launcher page: the client,
# its web processes and the demo site all end, and so does the command, with 143. Then, with a
# stand-in client that ends by itself: the command ends with the client's status, and stops
# what the client left in its group and the demo site.
#   test_run_command.sh BUILD_DIR
# BUILD_DIR holds the built client; the run command is told not to set up or build, so it never
# reconfigures the build directory ctest is using.
source "$(dirname "$0")/e2e-lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
work=$(mktemp -d)
run_log=$work/run.log
run_pid=
client_pid=
client_group=
site_dir=
site_pid=
watched=

fail() {
    echo "FAIL: $*" >&2
    if [[ -s $run_log ]]; then
        echo "--- output of tools/run" >&2
        cat "$run_log" >&2
    fi
    exit 1
}

# alive PID: whether it runs; a zombie has ended.
alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# descendants PID: the processes below it, as "pid name" lines.
descendants() {
    ps -eo pid=,ppid=,stat=,comm= | awk -v top="$1" '
        {parent[$1] = $2; state[$1] = $3; name[$1] = $4}
        END {
            for (p in parent) {
                for (q = parent[p]; q != "" && q > 1; q = parent[q]) {
                    if (q == top) {
                        if (state[p] !~ /^Z/) print p, name[p]
                        break
                    }
                }
            }
        }'
}

# group_left GROUP: its live processes, as "pid name" lines.
group_left() {
    ps -eo pid=,pgid=,stat=,comm= | awk -v group="$1" '$2 == group && $3 !~ /^Z/ {print $1, $4}'
}

# still_running: of the watched "pid name" lines, those whose pid runs under the same name.
still_running() {
    local pid name now
    while read -r pid name; do
        [[ -n $pid ]] || continue
        now=$(ps -o comm= -p "$pid" 2>/dev/null) || continue
        [[ $now == "$name" ]] && alive "$pid" && echo "$pid $name"
    done <<<"$watched"
    return 0
}

site_running() {
    [[ -n $site_pid ]] && alive "$site_pid" &&
        tr '\0' ' ' <"/proc/$site_pid/cmdline" 2>/dev/null | grep -q 'demo-site/server.py'
}

cleanup() {
    trap - ERR
    set +e
    if [[ -n $run_pid ]] && alive "$run_pid"; then
        kill -KILL "$run_pid" 2>/dev/null
        wait "$run_pid" 2>/dev/null
    fi
    # The client's group is not this script's, so with-display would not stop what is left.
    [[ -n $client_group && $client_group == "$client_pid" ]] &&
        kill -KILL -- "-$client_group" 2>/dev/null
    local pid name
    while read -r pid name; do
        [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
    done <<<"$(still_running)"
    site_running && kill -KILL "$site_pid" 2>/dev/null
    [[ -n $site_dir ]] && rm -rf "$site_dir"
    rm -rf "$work"
}
trap cleanup EXIT

# A home of its own: the client installs itself on every start.
home=$work/home
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
export XDG_CACHE_HOME=$home/cache XDG_STATE_HOME=$home/state XDG_RUNTIME_DIR=$work/runtime
# Set, these would point the client at a real site and leave the demo site unstarted.
unset MICRO_CLIENT_GAME_SITE MICRO_CLIENT_PLATFORM_SITE

# Started from a script, tools/run ignores SIGINT, which bash then cannot trap; SIGTERM is what
# this test can send.
MICRO_CLIENT_NO_BUILD=1 BUILD_DIR=$build "$root/tools/run" </dev/null >"$run_log" 2>&1 &
run_pid=$!

# 1. The demo site: tools/run names its folder, which holds the server's pid.
deadline=$((SECONDS + 20))
until [[ -n $site_dir ]]; do
    alive "$run_pid" || fail "step 1: tools/run ended before starting the demo site"
    ((SECONDS < deadline)) || fail "step 1: tools/run named no demo site folder within 20 s"
    site_dir=$(sed -n 's|^run: demo site at .*; requests in \(.*\)/requests\.log$|\1|p' "$run_log")
    sleep 0.1
done
[[ -f $site_dir/server.pid ]] || fail "step 1: no server.pid in $site_dir"
site_pid=$(<"$site_dir/server.pid")
site_running || fail "step 1: the demo site ($site_pid) does not run"

# 2. The client: the child of tools/run running the client's executable.
deadline=$((SECONDS + 20))
while :; do
    client_pid=$(ps -eo pid=,ppid=,comm= |
        awk -v run="$run_pid" '$2 == run && $3 ~ /^MicroGameClien/ {print $1; exit}')
    [[ -n $client_pid ]] && break
    alive "$run_pid" || fail "step 2: tools/run ended before starting the client"
    ((SECONDS < deadline)) ||
        fail "step 2: no client among the children of tools/run within 20 s:" \
            "$(ps -o pid=,comm= --ppid "$run_pid" | tr '\n' ' ' || true)"
    sleep 0.1
done
client_group=$(ps -o pgid= -p "$client_pid" | tr -d ' ')

# 3. Its launcher shows. Starting the web engine takes long on a busy machine.
deadline=$((SECONDS + 40))
launcher=
until [[ -n $launcher ]]; do
    alive "$client_pid" || fail "step 3: the client ended before showing its launcher"
    ((SECONDS < deadline)) || fail "step 3: no launcher window (1306x839) of the client within 40 s"
    for id in $(xdotool search --onlyvisible --pid "$client_pid" 2>/dev/null); do
        size=$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry:/ {print $2}')
        [[ $size == 1306x839 ]] && launcher=$id
    done
    sleep 0.1
done

# 4. The launcher page is loading from the demo site, so the web processes run: they are what
# a stopped run command used to leave behind.
deadline=$((SECONDS + 30))
until grep -q $'^game\tGET\t/client\t' "$site_dir/requests.log" 2>/dev/null &&
    [[ $(descendants "$client_pid") == *WebKitWeb* && $(descendants "$client_pid") == *WebKitNetwork* ]]; do
    alive "$client_pid" || fail "step 4: the client ended while its page loaded"
    ((SECONDS < deadline)) ||
        fail "step 4: within 30 s, no request for /client or no web processes; the client's" \
            "processes: $(descendants "$client_pid" | tr '\n' ' ')"
    sleep 0.1
done
watched="$client_pid $(ps -o comm= -p "$client_pid")"$'\n'"$(descendants "$client_pid")"
if [[ $client_group == "$client_pid" ]]; then
    watched+=$'\n'"$(group_left "$client_group")"
fi

# 5. SIGTERM to tools/run: it ends, having stopped everything it started.
kill -TERM "$run_pid"
deadline=$((SECONDS + 30))
while alive "$run_pid"; do
    ((SECONDS < deadline)) ||
        fail "step 5: tools/run still runs 30 s after SIGTERM; still running:" \
            "$(still_running | tr '\n' ' ')"
    sleep 0.1
done
status=0
wait "$run_pid" || status=$?
run_pid=

deadline=$((SECONDS + 5))
while [[ -n $(still_running) ]]; do
    ((SECONDS < deadline)) ||
        fail "step 5: tools/run ended (status $status), leaving the client's processes running:" \
            "$(still_running | tr '\n' ' ')"
    sleep 0.1
done
if site_running; then
    fail "step 5: tools/run ended (status $status), leaving the demo site ($site_pid) running"
fi
[[ ! -e $site_dir ]] || fail "step 5: the demo site's folder $site_dir is left"
((status == 143)) || fail "step 5: tools/run ended with status $status, not 143 (SIGTERM)"

# 6. The client had a group of its own, so its web processes were stopped with it.
[[ $client_group == "$client_pid" ]] ||
    fail "step 6: the client $client_pid ran in group $client_group, not one of its own"
[[ -z $(group_left "$client_group") ]] ||
    fail "step 6: the client's group still runs $(group_left "$client_group" | tr '\n' ' ')"

# 7. A client that ends by itself, leaving a process in its group: a stand-in, as the real
# client's exit goes through its own dialogs.
mkdir -p "$work/fake/app"
cat >"$work/fake/app/MicroGameClient" <<EOT
#!/usr/bin/env bash
printf '%s\n' "\$@" >"$work/fake.args"
sleep 300 &
echo "\$! \$(ps -o pgid= -p \$\$)" >"$work/fake.pids"
exit 7
EOT
chmod +x "$work/fake/app/MicroGameClient"
site_dir='' site_pid='' watched=''
MICRO_CLIENT_NO_BUILD=1 BUILD_DIR=$work/fake "$root/tools/run" 'two words' --x \
    </dev/null >"$run_log" 2>&1 &
run_pid=$!
deadline=$((SECONDS + 30))
while alive "$run_pid"; do
    ((SECONDS < deadline)) || fail "step 7: tools/run still runs 30 s after its client ended"
    sleep 0.1
done
status=0
wait "$run_pid" || status=$?
run_pid=
[[ -s $work/fake.pids ]] || fail "step 7: the stand-in client did not run"
read -r helper helper_group <"$work/fake.pids"
watched="$helper sleep"
client_pid=$helper_group client_group=$helper_group
site_dir=$(sed -n 's|^run: demo site at .*; requests in \(.*\)/requests\.log$|\1|p' "$run_log")
[[ -n $site_dir ]] || fail "step 7: tools/run named no demo site folder"
((status == 7)) || fail "step 7: tools/run ended with status $status, not the client's 7"
[[ $(<"$work/fake.args") == $'two words\n--x' ]] ||
    fail "step 7: the client got the arguments $(tr '\n' '|' <"$work/fake.args")"
[[ -z $(still_running) ]] || fail "step 7: the process the client left in its group still runs"
[[ ! -e $site_dir ]] || fail "step 7: the demo site's folder $site_dir is left"
site_pid=$(ps -eo pid=,args= | awk -v wanted="--log $site_dir/requests.log" \
    'index($0, "demo-site/server.py") && index($0, wanted) {print $1; exit}')
site_running && fail "step 7: the demo site ($site_pid) still runs"

echo "PASS: run command stopped with SIGTERM, and ended by its client"
