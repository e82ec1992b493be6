# What the Win32 e2e scripts share: starting the window probe under Wine.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e-lib.sh"

# start_probe WINE_RUN PROBE_EXE [MODE]: starts the probe, its output in $log, and waits for
# its window; sets probe_pid and window.
start_probe() {
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    "$1" "$2" ${3:+"$3"} >"$log" 2>&1 &
    probe_pid=$!
    # The first start of Wine in a fresh prefix takes a while on a busy machine.
    window=
    for _ in $(seq 1200); do
        window=$(xdotool search --name '^win32 probe$' 2>/dev/null | head -n 1 || true)
        [[ -n $window ]] && grep -q '^shown' "$log" && return 0
        kill -0 "$probe_pid" 2>/dev/null ||
            fail "the probe ended before its window showed; it said: $(cat "$log")"
        sleep 0.1
    done
    fail "no window titled 'win32 probe' appeared in 120 s; the probe said: $(cat "$log")"
}

# pixel X Y: the screen's colour there as #RRGGBB.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1
}
