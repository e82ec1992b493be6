#!/usr/bin/env bash
# A game that waits for its start music to end, in the real client against the demo site's
# arena page: after the login the game window opens on the page, whose play() must be allowed
# with no click, so the music ends (with no sound device, the media clock still runs) and the
# page starts moving in the game window.
#   test_game_music.sh CLIENT
source "$(dirname "$0")/launcher-lib.sh"
client=$1
site_dir=$(mktemp -d)
run_site="$(dirname "$0")/../../demo-site/run-site"

music_cleanup() {
    "$run_site" stop "$site_dir" >/dev/null 2>&1 || true
    rm -rf "$site_dir"
    launcher_cleanup
}
trap music_cleanup EXIT

eval "$("$run_site" start "$site_dir" --game-page /arena)"
log=$site_dir/requests.log

source "$(dirname "$0")/site-log-lib.sh"

# arena_reports: what the arena page has reported so far, one event a line.
arena_reports() {
    grep -o 'probe=arena&event=[^[:space:]]*' "$log" | sed 's/^probe=arena&//' || true
}

# wait_music: waits up to 30 seconds for the music to end, and fails at once, saying why, if
# the page reports that it cannot play.
wait_music() {
    local deadline=$((SECONDS + 30)) refusal
    while ((SECONDS < deadline)); do
        refusal=$(arena_reports | { grep -E '^event=(refused|media-error)' || true; } | head -n1)
        [[ -z $refusal ]] ||
            fail "the start music cannot play in the game window: the page reported $refusal"
        (($(requests 'probe=arena&event=ended') > 0)) && return 0
        sleep 0.1
    done
    fail "the start music did not end within 30 s; the page reported: $(arena_reports | tr '\n' ' ')"
}

# page_shot NAME: the game window's page (below its 40-pixel title strip) as $shots/NAME.png.
page_shot() {
    import -window root "$shots/screen.png"
    convert "$shots/screen.png" -crop 1916x1038+2+40 +repage "$shots/$1.png"
}

CLIENT_GAME_SITE=$GAME_SITE CLIENT_PLATFORM_SITE=$PLATFORM_SITE client_start "$client"
wait_request 'probe=focus&field=account' "the account field's focus, with no click"
xdotool type --delay 40 tom
xdotool key Return
wait_request $'^game\tGET\t/arena\\?uid=[0-9]+&token=[0-9a-f]+&sid=8&acc=tom&isclient=1\t' \
    "the hand-off to the arena page"
wait_request 'probe=arena&event=load&sid=8&acc=tom&isclient=1' "the arena page's load"
(($(requests $'\t/arena\\?') == 1)) || fail "the arena was requested $(requests $'\t/arena\\?') times"

# The page is in the game window, which covers the screen; the launcher is gone.
wait_game_window
viewable "$launcher" && fail "the launcher is still shown"

wait_music
wait_request 'probe=arena&event=moving&w=1916&h=1038' "the arena moving over the game window's page"
wait_request 'probe=arena&event=frames&count=[1-9]' "the arena's count of frames drawn"

# What moves is on the screen: the page's picture changes from one look to the next.
changed=0
for attempt in $(seq 20); do
    page_shot before
    sleep 0.3
    page_shot after
    # Counts this large print in exponent form unless asked for more digits.
    changed=$(convert "$shots/before.png" "$shots/after.png" -alpha off -fuzz 3% -metric AE \
        -precision 16 -compare -format '%[distortion]' info:)
    [[ $changed =~ ^[0-9]+$ ]] || fail "comparing two looks at the page gave '$changed'"
    ((changed * 100 > 1916 * 1038)) && break
    sleep 0.2
done
((changed * 100 > 1916 * 1038)) || fail "the game window's page barely changes" \
    "($changed pixels in $attempt looks); reports: $(arena_reports | tail -n 3 | tr '\n' ' ')"
client_running || fail "the client ended while the arena moved"
echo "PASS: the arena's music ended and it moved in the game window, with no click"
