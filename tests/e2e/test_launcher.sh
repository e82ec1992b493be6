#!/usr/bin/env bash
# The client's launcher on a composited 1920×1080 display with a tray, with no window manager
# or, when with-display started one (E2E_WM), under it:
#   appearance  where it opens, what it draws, and which clicks it lets through
#   pointer     its buttons following the pointer, moving it by dragging, minimising it and
#               its tray icon bringing it back
#   alone       (with no window manager and no tray) the minimise button leaving it whole, as
#               nothing could bring a minimised launcher back
#   exit        Enter and Escape leaving it alone, and the question before it ends
#   test_launcher.sh CLIENT PROBE appearance|pointer|exit|alone
source "$(dirname "$0")/launcher-lib.sh"
source "$(dirname "$0")/wm-lib.sh"
client=$1
probe=$2

# Centred on a screen that is all work area.
lx=307 ly=120
# The browser dialog's place on the launcher's picture.
page_x=536 page_y=286
# A spot on the root, away from every window.
away_x=5 away_y=1075

# name | place on the picture: x y width height | images: normal hover pressed
buttons=(
    "minimise|1169 189 25 25|145|146|144"
    "exit|1191 210 39 39|148|149|147"
)

# button NAME: sets bx by bw bh to its place and image_of[STATE] to its images.
declare -A image_of
button() {
    local row name rect
    for row in "${buttons[@]}"; do
        IFS='|' read -r name rect image_of[normal] image_of[hover] image_of[pressed] <<<"$row"
        if [[ $name == "$1" ]]; then
            read -r bx by bw bh <<<"$rect"
            return 0
        fi
    done
    fail "no button $1"
}

# looks STATE NAME: the launcher's picture with that button in that state (normal, hover,
# pressed) and the other one normal.
looks() {
    local minimise=145 exit=148
    button "$2"
    if [[ $2 == minimise ]]; then minimise=${image_of[$1]}; else exit=${image_of[$1]}; fi
    compose "$1-$2" "$minimise" "$exit"
    echo "$shots/$1-$2.png"
}

# expect_button STATE NAME WHAT: the button shows that state's image where the launcher is now.
expect_button() {
    local picture
    picture=$(looks "$1" "$2")
    button "$2"
    expect_area $((lx + bx)) $((ly + by)) "$picture" "$bx" "$by" "$bw" "$bh" "$3"
}

# hover NAME: rests the pointer on the button until it shows its hover image.
hover() {
    button "$1"
    xdotool mousemove $((lx + bx + bw / 2)) $((ly + by + bh / 2))
    expect_button hover "$1" "hovering the $1 button"
}

leave() {
    xdotool mousemove $away_x $away_y
}

wait_for_tray_icon() {
    local deadline=$((SECONDS + 20))
    while ((SECONDS < deadline)); do
        [[ -n $(tray_icon) ]] && return 0
        sleep 0.1
    done
    fail "no tray icon titled MicroGameClient within 20 s"
}

appearance() {
    # The probe's opaque window (100,100 400×300, #204080) lies under the launcher's top-left
    # corner. The probe ends itself after 20 seconds: what needs it comes first.
    probe_start "$probe" layered
    probe_wait "below shown"
    sample_root_colour
    # A desktop that scales by two changes nothing: the client lays itself out in pixels.
    GDK_SCALE=2 GDK_DPI_SCALE=2 client_start "$client"
    expect_geometry "$launcher" $lx $ly 1306 839 "the launcher"
    expect_geometry "$dialog" $((lx + page_x)) $((ly + page_y)) 610 344 "the browser dialog"
    wait_for_tray_icon

    # Picture point the art leaves fully transparent | the colour showing through | what that is
    local clear=(
        "5 5|32 64 128|the window below"
        "1300 830|${root_colour//,/ }|the root"
    )
    local row point x y r g b a colour what
    for row in "${clear[@]}"; do
        IFS='|' read -r point colour what <<<"$row"
        read -r x y <<<"$point"
        read -r _ _ _ a <<<"$(art_pixel "$art/153.png" "$x" "$y")"
        ((a == 0)) || fail "the art is not transparent at $x,$y"
        read -r r g b <<<"$colour"
        expect_pixel $((lx + x)) $((ly + y)) "$r" "$g" "$b" "transparent surround over $what"
    done

    # Picture point | who takes a click there. Presses reaching the probe are checked in
    # order, so the clicks the launcher must keep come first.
    local clicks=(
        "175 250|launcher"
        "90 200|launcher"
        "5 5|below"
        "150 20|below"
    )
    local who
    for row in "${clicks[@]}"; do
        IFS='|' read -r point who <<<"$row"
        read -r x y <<<"$point"
        read -r _ _ _ a <<<"$(art_pixel "$art/153.png" "$x" "$y")"
        if [[ $who == below ]]; then
            ((a == 0)) || fail "the art is not transparent at $x,$y"
        else
            ((a > 0)) || fail "the art is transparent at $x,$y"
        fi
        xdotool mousemove $((lx + x)) $((ly + y)) click 1
    done
    for row in "${clicks[@]}"; do
        IFS='|' read -r point who <<<"$row"
        [[ $who == below ]] || continue
        read -r x y <<<"$point"
        x=$((lx + x)) y=$((ly + y))
        probe_expect "press below left $((x - 100)) $((y - 100)) at $x $y mods 0x1" '^press '
    done
    probe_stop
    # Clicks without a motion leave it where it was.
    expect_geometry "$launcher" $lx $ly 1306 839 "the launcher after the clicks"

    local normal
    normal=$(looks normal exit)
    # A fully opaque stretch of the picture, drawn one to one.
    expect_area $((lx + 270)) $((ly + 280)) "$normal" 270 280 60 60 "the launcher's picture"
    local name
    for name in minimise exit; do
        button "$name"
        expect_art_differs "$normal" "$art/153.png" "$bx" "$by" "$bw" "$bh" "the $name button"
        expect_button normal "$name" "the $name button's normal image"
    done
    # Whatever page it shows, the browser dialog is seen over the picture's panel.
    import -window "$dialog" "$shots/dialog.png"
    local panel
    panel=$(differing "$normal" $page_x $page_y "$shots/dialog.png" 0 0 610 344)
    ((panel * 10 >= 610 * 344)) || fail "the browser dialog looks like the picture's panel"
    expect_on_top "$dialog" $((lx + page_x)) $((ly + page_y)) 610 344 \
        "the browser dialog over the picture's panel"
}

# drag_launcher DX DY: drags the launcher by a spot of its picture away from the buttons and
# the browser dialog, and sets lx ly to where it should be now.
drag_launcher() {
    local x=$((lx + 300)) y=$((ly + 300)) step
    [[ -n ${E2E_WM-} ]] || expect_move_drag 0 "before dragging by $1,$2"
    xdotool mousemove $x $y mousedown 1
    # Without a window manager GTK carries out the drag itself. It starts from where the
    # pointer is when the client handles the press, so the pointer waits for that, as a hand
    # would, on a machine busy enough to delay it.
    [[ -n ${E2E_WM-} ]] || expect_move_drag 1 "pressing to drag by $1,$2"
    for step in $(seq 10); do
        xdotool mousemove $((x + $1 * step / 10)) $((y + $2 * step / 10))
    done
    lx=$((lx + $1)) ly=$((ly + $2))
    if [[ -n ${E2E_WM-} ]]; then
        wm_follow_drag "$launcher" $lx $ly $((x + $1)) $((y + $2)) "dragging by $1,$2"
    fi
    xdotool mouseup 1
}

# expect_exit_answers WHAT: the exit button asks its question where the launcher is now, and
# No keeps the client.
expect_exit_answers() {
    local box
    button exit
    xdotool mousemove $((lx + bx + bw / 2)) $((ly + by + bh / 2)) click 1
    box=$(wait_for_window '^登录器$')
    timeout 5 xdotool windowfocus --sync "$box" || fail "$1: the question cannot take the focus"
    xdotool key alt+n
    wait_gone '^登录器$' "$1: the question answered No"
    expect_shown "$1, after answering No"
}

pointer() {
    sample_root_colour
    client_start "$client"
    expect_geometry "$launcher" $lx $ly 1306 839 "the launcher"
    expect_geometry "$dialog" $((lx + page_x)) $((ly + page_y)) 610 344 "the browser dialog"
    local name
    for name in minimise exit; do
        button "$name"
        expect_art_differs "$(looks hover "$name")" "$(looks normal "$name")" "$bx" "$by" "$bw" \
            "$bh" "the $name button's hover image"
        hover "$name"
        leave
        expect_button normal "$name" "the $name button after the pointer left it"
    done

    local drags=("100 50" "-250 -120") drag dx dy
    for drag in "${drags[@]}"; do
        read -r dx dy <<<"$drag"
        drag_launcher "$dx" "$dy"
        expect_geometry "$launcher" $lx $ly 1306 839 "the launcher dragged by $dx,$dy"
        expect_geometry "$dialog" $((lx + page_x)) $((ly + page_y)) 610 344 \
            "the browser dialog after a drag by $dx,$dy"
        expect_button normal exit "the picture after a drag by $dx,$dy"
    done
    expect_exit_answers "the exit button after the drags"
    leave

    # Iconifying is the window manager's to carry out: the client asks for it, and a window
    # manager takes the launcher and the browser dialog it owns off the screen. Without one
    # the client takes them off itself, rather than leave an empty frame.
    wait_for_tray_icon
    watch_root
    hover minimise
    xdotool mousedown 1
    expect_button pressed minimise "pressing the minimise button"
    xdotool mouseup 1
    expect_root_request "$launcher" WM_CHANGE_STATE "the minimise button"
    client_running || fail "the client ended on the minimise button"
    expect_unmapped "$launcher" "the launcher after the minimise button"
    expect_unmapped "$dialog" "the browser dialog after the minimise button"

    # The tray icon brings both back where they were.
    click_tray_icon "the minimised launcher"
    local deadline=$((SECONDS + 10))
    until viewable "$launcher" && viewable "$dialog"; do
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    expect_shown "the tray icon clicked with the launcher minimised"
    expect_geometry "$dialog" $((lx + page_x)) $((ly + page_y)) 610 344 \
        "the browser dialog brought back by the tray icon"
    expect_button normal exit "the picture brought back by the tray icon"
}

# Without a window manager and without a tray nothing could show a minimised launcher again: the
# minimise button leaves it and its page on the screen.
alone() {
    sample_root_colour
    client_start "$client"
    expect_geometry "$launcher" $lx $ly 1306 839 "the launcher"
    [[ -z $(tray_icon) ]] || fail "a tray icon shows with no tray running"
    hover minimise
    xdotool mousedown 1
    expect_button pressed minimise "pressing the minimise button"
    xdotool mouseup 1
    # Input is handled in order: once the exit button's hover shows, the click was handled too.
    hover exit
    leave
    expect_button normal exit "the exit button after the minimise button"
    sleep 1
    expect_shown "the minimise button with no window manager and no tray"
    expect_button normal minimise "the minimise button's picture after it was clicked"
}

# expect_unmapped WINDOW WHAT: waits up to 10 seconds for the window to leave the screen.
expect_unmapped() {
    local deadline=$((SECONDS + 10))
    while viewable "$1"; do
        ((SECONDS < deadline)) || fail "$2: still shown"
        sleep 0.1
    done
}

exit_question() {
    sample_root_colour
    client_start "$client"
    expect_geometry "$launcher" $lx $ly 1306 839 "the launcher"
    wait_for_tray_icon

    # Window with the focus | key
    local keys=(
        "launcher|Return"
        "launcher|Escape"
        "dialog|Return"
        "dialog|Escape"
    )
    local row target key
    for row in "${keys[@]}"; do
        IFS='|' read -r target key <<<"$row"
        if [[ $target == launcher ]]; then
            # The launcher hands the keyboard on to its page's dialog as soon as it has it, so
            # waiting to see it there races with the client; the key goes to whichever of the
            # two has it, as a player's would. The server takes the focus before the key.
            xdotool windowfocus "$launcher" || fail "the launcher cannot take the focus"
        else
            timeout 5 xdotool windowfocus --sync "${!target}" ||
                fail "the $target cannot take the focus"
        fi
        xdotool key "$key"
        # Input is handled in order: once the pointer's hover shows, the key was handled too.
        hover exit
        leave
        expect_button normal exit "the exit button after $key to the $target"
        expect_shown "after $key to the $target"
    done

    local box
    hover exit
    xdotool mousedown 1
    expect_button pressed exit "pressing the exit button"
    xdotool mouseup 1
    box=$(wait_for_window '^登录器$')
    timeout 5 xdotool windowfocus --sync "$box" || fail "the question cannot take the focus"
    xdotool key alt+n
    wait_gone '^登录器$' "the question answered No"
    expect_shown "after answering No"
    [[ -n $(tray_icon) ]] || fail "the tray icon went away after answering No"
    leave
    expect_button normal exit "the exit button after answering No"

    button exit
    xdotool mousemove $((lx + bx + bw / 2)) $((ly + by + bh / 2)) click 1
    box=$(wait_for_window '^登录器$')
    timeout 5 xdotool windowfocus --sync "$box" || fail "the question cannot take the focus"
    xdotool key Return
    client_wait_exit 20
    ((client_exit == 0)) || fail "the client ended with status $client_exit after answering Yes"
    expect_helpers_ended "the client's helper processes after it ended"
    wait_gone '^MicroGameClient$' "the tray icon"
}

case $3 in
    appearance | pointer | alone) "$3" ;;
    exit) exit_question ;;
    *) fail "unknown check $3" ;;
esac
echo "PASS: launcher $3"
