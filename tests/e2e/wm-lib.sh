# shellcheck shell=bash
# Sourced by the scripts that also run under a window manager (with-display --wm sets E2E_WM).

# wait_for_work_area X Y W H: waits up to 10 seconds for the root window's work area to be that,
# as a window manager works it out from the panels on its own time.
wait_for_work_area() {
    local work_area= want="_NET_WORKAREA = $1, $2, $3, $4"
    for _ in $(seq 100); do
        work_area=$(xprop -root -notype _NET_WORKAREA 2>/dev/null || true)
        [[ $work_area == "$want"* ]] && return 0
        sleep 0.1
    done
    fail "the display's work area is '$work_area', not $1,$2 ${3}x$4"
}

# wm_follow_drag WINDOW X Y POINTER_X POINTER_Y WHAT: with the button held on WINDOW after the
# client asked the window manager to move it, brings the pointer to POINTER_X POINTER_Y until
# WINDOW is at X Y. The window manager follows the pointer only once it holds it, on its own
# time after the client's request, and motions before that are lost: the pointer nudges and
# comes back until the window arrives, for up to 10 seconds.
wm_follow_drag() {
    local X='' Y='' deadline=$((SECONDS + 10))
    while :; do
        on_screen xdotool mousemove $(($4 + 1)) "$5" mousemove "$4" "$5"
        eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(X|Y)=')" || true
        [[ "$X $Y" == "$2 $3" ]] && return 0
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    fail "$6: the window manager left the window at $X,$Y, expected $2,$3"
}
