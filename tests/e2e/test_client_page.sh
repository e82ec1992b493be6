#!/usr/bin/env bash
# The launcher page in the real client against the demo site: it loads inside the launcher's
# panel with window.external answering by the client's rule, a right click shows no menu,
# and ordinary links load.
#   test_client_page.sh CLIENT
source "$(dirname "$0")/launcher-lib.sh"
client=$1
site_dir=$(mktemp -d)
run_site="$(dirname "$0")/../../demo-site/run-site"

page_cleanup() {
    "$run_site" stop "$site_dir" >/dev/null 2>&1 || true
    rm -rf "$site_dir"
    launcher_cleanup
}
trap page_cleanup EXIT

eval "$("$run_site" start "$site_dir")"
log=$site_dir/requests.log

source "$(dirname "$0")/site-log-lib.sh"

# click_page X Y [BUTTON]: clicks at a point of the launcher page.
click_page() {
    geometry "$dialog"
    xdotool mousemove $((gx + $1)) $((gy + $2)) click "${3:-1}"
}

CLIENT_GAME_SITE=$GAME_SITE CLIENT_PLATFORM_SITE=$PLATFORM_SITE client_start "$client"
geometry "$launcher"
launcher_x=$gx launcher_y=$gy
geometry "$dialog"
((gx == launcher_x + 536 && gy == launcher_y + 286)) ||
    fail "the page's dialog is at $gx,$gy, not over the panel of the launcher at $launcher_x,$launcher_y"

wait_request $'^game\tGET\t/client\t' "the client entry page"
wait_request 'probe=external' "the page's report of window.external"
expected='has_external=1&xxyyzz=Wibble&fw_xxyyzz=Wibble&xxyq=Wibble&XXYYZZ=!error&xx=!error'
# A known member reads as the text itself, which script cannot call.
expected+='&call_xxyyzz=!error&call_xx=!error&eq_xxyyzz=1&strict_xxyyzz=1&typeof_xxyyzz=string'
grep -qF "probe=external&$expected" "$log" ||
    fail "window.external answered $(grep -o 'probe=external[^[:space:]]*' "$log"), expected $expected"

# The page is on the screen: a picture, not one flat colour.
for _ in $(seq 50); do
    import -window root "$shots/screen.png"
    colours=$(convert "$shots/screen.png" -crop "610x344+$gx+$gy" +repage -unique-colors \
        -format '%w' info:)
    ((colours > 50)) && break
    sleep 0.2
done
((colours > 50)) || fail "the launcher page shows only $colours colours"

# A right click opens no menu: no new window of the client appears.
before=$(xdotool search --onlyvisible --pid "$client_pid" | sort | tr '\n' ' ')
click_page 300 320 3
sleep 1
after=$(xdotool search --onlyvisible --pid "$client_pid" | sort | tr '\n' ' ')
[[ $before == "$after" ]] || fail "a right click opened a window: $before -> $after"

# An ordinary link loads in the launcher page; logging in is the game road's test.
click_page 565 20
wait_request $'^game\tGET\t/news\t' "the news link"
(($(requests $'\t/play') == 0)) || fail "the launcher page asked for the game: $(grep /play "$log")"
client_running || fail "the client ended"

client_stop
echo "PASS: launcher page"
