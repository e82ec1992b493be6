#!/usr/bin/env bash
# How pages are drawn is decided once per process: MICRO_CLIENT_RENDERER=software or
# accelerated forces either; otherwise the machine's GL devices decide, and with no GPU render
# node GL could only run on the processor, so pages are drawn without compositing. The
# decision is in the debug log (G_MESSAGES_DEBUG=MicroGameClient); whatever it is, the page
# shows.
#   test_web_renderer.sh PROBE
source "$(dirname "$0")/test_web_lib.sh"
probe=$1
export G_MESSAGES_DEBUG=MicroGameClient
page_colour=(50 170 100)  # tall.html

# expect_decision ENV_ARGS REGEX WHAT: starts the probe under env with ENV_ARGS, checks its
# decision against REGEX and that a page shows, and stops it.
expect_decision() {
    local env_args=$1 pattern=$2 what=$3
    # shellcheck disable=SC2086  # the arguments for env, split on purpose
    probe_start env $env_args "$probe"
    probe_next 'pages drawn by the [a-z]+ renderer: '
    [[ $probe_line =~ $pattern ]] || fail "$what: the probe says '$probe_line', expected '$pattern'"
    probe_wait ready
    window=$(wait_for_window '^Web probe$')
    server_mark
    probe_say "navigate $site/tall.html"
    server_wait '/report\?page=tallhtml&loaded=1 '
    expect_pixel 370 330 "${page_colour[@]}" "$what: the page"
    web_probe_stop
}

server_start
expect_decision MICRO_CLIENT_RENDERER=software \
    'software renderer: MICRO_CLIENT_RENDERER asks for it$' "forced software"
expect_decision MICRO_CLIENT_RENDERER=accelerated \
    'accelerated renderer: MICRO_CLIENT_RENDERER asks for it$' "forced accelerated"
if compgen -G '/dev/dri/renderD*' >/dev/null; then
    by_machine='(software|accelerated) renderer: (a GPU renders GL|GL runs on the processor|no GL device)$'
else
    by_machine='software renderer: (GL runs on the processor|no GL device)$'
fi
expect_decision "-u MICRO_CLIENT_RENDERER" "$by_machine" "chosen by the machine"
expect_decision MICRO_CLIENT_RENDERER=gpu "$by_machine" "an unknown value"
echo "PASS: web renderer"
