# shellcheck shell=bash
# Sourced by the tests that run the demo site: reading its request log, named by $log.

# requests REGEX: how many logged requests match.
requests() {
    grep -cE -- "$1" "$log" || true
}

# wait_request REGEX WHAT: waits up to 20 seconds for a matching request.
wait_request() {
    for _ in $(seq 200); do
        (($(requests "$1") > 0)) && return 0
        sleep 0.1
    done
    sed 's/^/site log: /' "$log" >&2
    fail "$2: no request matching '$1'"
}
