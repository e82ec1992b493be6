#!/usr/bin/env bash
# The launcher dragged by its picture against the demo site: its page's dialog follows it
# during the drag, with the pointer moving and resting, not only once the button is released;
# afterwards the login field still has the keys, so the account typed with no click logs in.
#   test_launcher_drag.sh CLIENT
source "$(dirname "$0")/launcher-lib.sh"
source "$(dirname "$0")/wm-lib.sh"
client=$1
site_dir=$(mktemp -d)
run_site="$(dirname "$0")/../../demo-site/run-site"

drag_cleanup() {
    "$run_site" stop "$site_dir" >/dev/null 2>&1 || true
    rm -rf "$site_dir"
    launcher_cleanup
}
trap drag_cleanup EXIT

eval "$("$run_site" start "$site_dir")"
log=$site_dir/requests.log
source "$(dirname "$0")/site-log-lib.sh"

# The browser dialog's place on the launcher's picture.
page_x=536 page_y=286

CLIENT_GAME_SITE=$GAME_SITE CLIENT_PLATFORM_SITE=$PLATFORM_SITE client_start "$client"
wait_request 'probe=external' "the launcher page's load"
wait_request 'probe=focus&field=account' "the account field's focus, with no click"
geometry "$launcher"
lx=$gx ly=$gy
expect_geometry "$dialog" $((lx + page_x)) $((ly + page_y)) 610 344 "the page before the drag"

# expect_page_follows WHAT: the page's dialog is at its place on the launcher, wherever the
# launcher is now, within 5 seconds.
expect_page_follows() {
    local deadline=$((SECONDS + 5)) px py
    while ((SECONDS < deadline)); do
        geometry "$launcher"
        local at_x=$gx at_y=$gy
        geometry "$dialog"
        px=$gx py=$gy
        ((px == at_x + page_x && py == at_y + page_y)) && return 0
        sleep 0.1
    done
    fail "$1: the launcher is at $at_x,$at_y, its page at $px,$py, expected $((at_x + page_x)),$((at_y + page_y))"
}

# A spot of the picture away from the buttons and the page; the drag goes in two legs, the
# button held all along, the pointer resting after each.
x=$((lx + 300)) y=$((ly + 300))
xdotool mousemove $x $y mousedown 1
[[ -n ${E2E_WM-} ]] || expect_move_drag 1 "pressing to drag"
for leg in "120 60" "-200 -90"; do
    read -r dx dy <<<"$leg"
    for step in $(seq 10); do
        xdotool mousemove $((x + dx * step / 10)) $((y + dy * step / 10))
    done
    x=$((x + dx)) y=$((y + dy)) lx=$((lx + dx)) ly=$((ly + dy))
    if [[ -n ${E2E_WM-} ]]; then
        wm_follow_drag "$launcher" $lx $ly $x $y "dragging by $dx,$dy"
    else
        expect_geometry "$launcher" $lx $ly 1306 839 "the launcher dragged by $dx,$dy"
    fi
    expect_page_follows "the button held, the pointer resting after a move by $dx,$dy"
done
xdotool mouseup 1
expect_geometry "$launcher" $lx $ly 1306 839 "the launcher after the drag"
expect_page_follows "after the drag"

# The login field has the keys: the account typed and Enter log in, with no click.
xdotool type --delay 40 tom
xdotool key Return
wait_request $'^game\tGET\t/play\\?uid=[0-9]+&token=[0-9a-f]+&sid=[0-9]+&acc=tom&isclient=1' \
    "the account typed after the drag, with no click"
echo "PASS: the launcher's drag"
