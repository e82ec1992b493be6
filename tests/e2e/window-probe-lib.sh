# Sourced by the window tests: runs window_probe in the background, talking to it through pipes,
# and reads pixels off the screen. Every wait is bounded; whatever was started is stopped on exit.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"

shots=$(mktemp -d)
probe_pid=

cleanup() {
    if [[ -n $probe_pid ]]; then
        kill "$probe_pid" 2>/dev/null || true
    fi
    rm -rf "$shots"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    # What the probe said since, and which windows exist, tell most failures apart.
    local line
    while [[ -n ${probe_out-} ]] && IFS= read -r -t 0.5 line <&"$probe_out"; do
        echo "probe: $line" >&2
    done
    xwininfo -root -tree 2>/dev/null | grep -E '^ +0x' >&2 || true
    exit 1
}

# probe_start ARGS...: starts the probe with its input and output on pipes; one at a time.
probe_start() {
    rm -f "$shots/in" "$shots/out"
    mkfifo "$shots/in" "$shots/out"
    "$@" <"$shots/in" >"$shots/out" 2>&1 &
    probe_pid=$!
    exec {probe_in}>"$shots/in" {probe_out}<"$shots/out"
}

# probe_next REGEX [SECONDS]: sets probe_line to the probe's next line that matches, skipping
# others; 20 seconds unless told, for a probe starting on a busy machine.
probe_line=
probe_next() {
    local pattern=$1 limit=${2:-20} line
    local deadline=$((SECONDS + limit))
    while ((SECONDS < deadline)); do
        IFS= read -r -t $((deadline - SECONDS)) line <&"$probe_out" || break
        echo "probe: $line" >&2
        if [[ $line =~ $pattern ]]; then
            probe_line=$line
            return 0
        fi
    done
    fail "no probe line matching '$pattern' within ${limit}s"
}

# probe_wait LINE: skips the probe's lines until this one.
probe_wait() {
    local line
    until [[ ${line-} == "$1" ]]; do
        probe_next ''
        line=$probe_line
    done
}

# probe_expect LINE PREFIX_REGEX: the probe's next line matching the prefix is exactly LINE.
probe_expect() {
    probe_next "$2"
    [[ $probe_line == "$1" ]] || fail "probe said '$probe_line', expected '$1'"
}

probe_say() {
    echo "$1" >&"$probe_in"
}

# probe_stop: closes the probe's input, which ends it, and waits up to 15 seconds for it.
probe_stop() {
    exec {probe_in}>&-
    local deadline=$((SECONDS + 15))
    while ((SECONDS < deadline)); do
        kill -0 "$probe_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$probe_pid" 2>/dev/null && fail "the probe did not exit"
    local status=0
    wait "$probe_pid" || status=$?
    probe_pid=
    exec {probe_out}<&-
    probe_out=
    ((status == 0)) || fail "the probe exited with status $status"
}

# pixel X Y: the screen's colour there as "R G B". Read channel by channel: a screenshot that
# happens to be all grey is saved as a grey picture, whose pixels ImageMagick names "gray(N)".
pixel() {
    local channel format=
    for channel in r g b; do
        format+="%[fx:round(255*p{$1,$2}.$channel)] "
    done
    on_screen import -window root "$shots/screen.png"
    convert "$shots/screen.png" -format "$format" info:
}

near() {
    local d=$(($1 - $2))
    ((d >= -6 && d <= 6))
}

# expect_pixel X Y R G B WHAT: the colour at X Y is within 6 of R G B per channel. A
# compositor paints on its own time, so this looks again for up to 10 seconds.
expect_pixel() {
    local x=$1 y=$2 r=$3 g=$4 b=$5 what=$6 sr sg sb deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        read -r sr sg sb <<<"$(pixel "$x" "$y")"
        if near "$r" "$sr" && near "$g" "$sg" && near "$b" "$sb"; then
            return 0
        fi
        sleep 0.2
    done
    fail "$what: pixel $x,$y is ($sr $sg $sb), expected ($r $g $b)"
}

# expect_page_corner X Y R G B WHAT: the top-left pixel of a web view whose page is R G B,
# at X Y. Drawing without compositing, the engine's scroll bar theme paints a one-pixel border
# of an empty scroll corner at the view's origin whenever the page can scroll (black or white,
# alpha 38/255, by the page's lightness): that pixel is the page's colour or the page's colour
# under that dot, and the pixels right of it and below it are the page's own.
expect_page_corner() {
    local x=$1 y=$2 r=$3 g=$4 b=$5 what=$6 sr sg sb deadline=$((SECONDS + 10)) dot
    expect_pixel $((x + 1)) "$y" "$r" "$g" "$b" "$what, right of the view's corner"
    expect_pixel "$x" $((y + 1)) "$r" "$g" "$b" "$what, below the view's corner"
    while ((SECONDS < deadline)); do
        read -r sr sg sb <<<"$(pixel "$x" "$y")"
        for dot in 0 255; do
            if near $((r + (dot - r) * 38 / 255)) "$sr" && near $((g + (dot - g) * 38 / 255)) "$sg" &&
                near $((b + (dot - b) * 38 / 255)) "$sb"; then
                return 0
            fi
        done
        near "$r" "$sr" && near "$g" "$sg" && near "$b" "$sb" && return 0
        sleep 0.2
    done
    fail "$what: the view's corner pixel $x,$y is ($sr $sg $sb), expected ($r $g $b) or it under the engine's scroll-corner dot"
}

# expect_page_ground X Y WHAT: the game page's own dark ground (#0b0e17) shows at X Y. The page
# paints on its web process's time, which a busy machine stretches past expect_pixel's own
# wait, so this gives it up to 60 seconds first.
expect_page_ground() {
    local r g b deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
        read -r r g b <<<"$(pixel "$1" "$2")"
        near 11 "$r" && near 14 "$g" && near 23 "$b" && return 0
        sleep 0.2
    done
    expect_pixel "$1" "$2" 11 14 23 "$3"
}

# wait_for_window TITLE_REGEX: the id of a mapped window with that title, within 20 seconds.
wait_for_window() {
    local id deadline=$((SECONDS + 20))
    while ((SECONDS < deadline)); do
        if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window titled '$1'"
}
