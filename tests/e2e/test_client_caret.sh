#!/usr/bin/env bash
# The login field's caret in the real client follows the desktop's caret settings, read here
# from a GTK settings file with a blink timeout of 8 seconds:
#   blinks: it stops blinking after the timeout without input, blinks again after a key, and
#     stops again;
#   steady: with gtk-cursor-blink off it never blinks, not even after a key.
#   test_client_caret.sh CLIENT blinks|steady
source "$(dirname "$0")/launcher-lib.sh"
client=$1
check=$2
site_dir=$(mktemp -d)
desktop=$(mktemp -d)
run_site="$(dirname "$0")/../../demo-site/run-site"

caret_cleanup() {
    "$run_site" stop "$site_dir" >/dev/null 2>&1 || true
    rm -rf "$site_dir" "$desktop"
    launcher_cleanup
}
trap caret_cleanup EXIT

case $check in
    blinks) blink=true ;;
    steady) blink=false ;;
    *) fail "unknown check '$check'" ;;
esac
mkdir -p "$desktop/gtk-3.0"
printf '[Settings]\ngtk-cursor-blink=%s\ngtk-cursor-blink-time=1200\ngtk-cursor-blink-timeout=8\n' \
    "$blink" >"$desktop/gtk-3.0/settings.ini"
export XDG_CONFIG_DIRS=$desktop:${XDG_CONFIG_DIRS:-/etc/xdg}

eval "$("$run_site" start "$site_dir")"
log=$site_dir/requests.log
source "$(dirname "$0")/site-log-lib.sh"

# The account field with room around its caret, in the page's dialog.
field=(14 70 220 40)

# field_look FILE: the field as it is on the screen now.
field_look() {
    import -window "$dialog" -crop "${field[2]}x${field[3]}+${field[0]}+${field[1]}" +repage "$1"
}

# same FILE OTHER: whether the two looks of the field are alike.
same() {
    (($(differing "$1" 0 0 "$2" 0 0 "${field[2]}" "${field[3]}") == 0))
}

# watch_field SECONDS: looks at the field five times a second for that long; sets changes to
# how often it changed from one look to the next, and returns to how often a change took it back
# to how it looked before the change before (a blinking caret; text being typed only grows).
watch_field() {
    local end=$((SECONDS + $1)) previous=$shots/field-a.png current=$shots/field-b.png
    local before=$shots/field-c.png
    changes=0 returns=0
    field_look "$previous"
    cp "$previous" "$before"
    while ((SECONDS < end)); do
        sleep 0.2
        field_look "$current"
        same "$current" "$previous" && continue
        ((++changes))
        same "$current" "$before" && ((++returns))
        mv "$previous" "$before"
        mv "$current" "$previous"
    done
}

# expect_blinking WHAT: the caret shows and hides again within the next 4 seconds (a blink
# time of 1200 ms turns it twice a second or more).
expect_blinking() {
    watch_field 4
    ((returns >= 1)) ||
        fail "$1: in 4 s the field changed $changes times, never back to an earlier look"
}

# expect_steady WHAT: over the next 4 seconds the field never goes back to an earlier look, as
# a blinking caret would before the timeout.
expect_steady() {
    watch_field 4
    ((returns == 0)) || fail "$1: in 4 s the field went back to an earlier look $returns times"
}

# expect_still WHAT: within 20 seconds the field stays the same for 3 seconds together.
expect_still() {
    local deadline=$((SECONDS + 20))
    while :; do
        watch_field 3
        ((changes == 0)) && return 0
        ((SECONDS < deadline)) || break
    done
    fail "$1: the field still changed $changes times in the last 3 s"
}

CLIENT_GAME_SITE=$GAME_SITE CLIENT_PLATFORM_SITE=$PLATFORM_SITE client_start "$client"
wait_request 'probe=focus&field=account' "the account field's focus"
# The page may be painted well after its report; how the caret starts is the engine's business.
if [[ $check == blinks ]]; then
    expect_still "after the timeout without input"
    xdotool type --delay 40 tom
    expect_blinking "after typing"
    expect_still "after the timeout since typing"
else
    expect_steady "the field just focused"
    xdotool type --delay 40 tom
    expect_steady "after typing"
fi
client_running || fail "the client ended"
echo "PASS: the login field's caret ($check)"
