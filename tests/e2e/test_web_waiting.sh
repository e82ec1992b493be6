#!/usr/bin/env bash
# A site that keeps the player waiting shows the program waiting, on its own ground, and a
# site that sends the page where no page can be shown (a data: or file: address) gets the
# program's own page saying so, which tries the site's address again.
#   test_web_waiting.sh PROBE
source "$(dirname "$0")/test_web_lib.sh"
probe=$1
view_area=480x380+130+140  # inside the view, which is at 120,130 on the screen

# odd_site_start: serves odd_site.py's pages, logged where server_wait reads.
odd_site_start() {
    : >"$web_home/server.log"
    (
        [[ -n ${probe_in-} ]] && exec {probe_in}>&-
        [[ -n ${probe_out-} ]] && exec {probe_out}<&-
        exec python3 -u "$(dirname "$0")/odd_site.py" "$web_home/port" 2>"$web_home/server.log"
    ) &
    server_pid=$!
    local deadline=$((SECONDS + 20))
    until [[ -s $web_home/port ]] || ((SECONDS >= deadline)); do
        sleep 0.05
    done
    [[ -s $web_home/port ]] || fail "the odd site did not start within 20 s"
    site=http://127.0.0.1:$(cat "$web_home/port")
}

# brightest: the lightest grey level in the view, 0 to 255.
brightest() {
    import -window root "$shots/screen.png"
    convert "$shots/screen.png" -crop "$view_area" +repage -colorspace gray \
        -format '%[fx:round(255*maxima)]' info:
}

# expect_waiting_text STEP: something light (the text) shows on the dark ground within 10 s.
expect_waiting_text() {
    local level deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        level=$(brightest)
        ((level >= 120)) && return 0
        sleep 0.2
    done
    fail "$1: no waiting text on the view's ground; its lightest grey is $level"
}

odd_site_start
web_probe_start "$probe" --host-ground

# A first page that answers after 12 s: dark at once, the text after a moment, then the page.
server_mark
probe_say "navigate $site/silent?s=12"
# The loading colour, or with the accelerated renderer the window's ground through the view
# that has drawn nothing yet; never the engine's white.
sleep 0.5
read -r r g b <<<"$(pixel 150 160)"
((r < 100 && g < 100 && b < 150)) || fail "the view waiting for a silent site is light: ($r $g $b)"
expect_waiting_text "a site that has not answered for a second"
server_wait '/silent\?s=12 HTTP/1.1" 200' 20
expect_pixel 150 160 48 96 160 "the page the silent site sent at last"
level=$(brightest)
((level < 120)) || fail "the waiting text stayed over the page (lightest grey $level)"

# Sent to a data: address: the program's page, and the site's own address again after it.
server_mark
probe_say "navigate $site/to-data"
expect_pixel 150 160 16 16 16 "the page shown when the site sends the page to a data: address"
server_wait '/to-data HTTP/1.1" 302' 5
server_mark
server_wait '/to-data HTTP/1.1" 302' 15
web_probe_stop

# A first page sent to a local file: the engine never says; the view waits, then gives up
# after its limit.
web_probe_start "$probe" --host-ground
probe_say "navigate $site/to-file"
expect_waiting_text "a first page sent to a local file"
deadline=$((SECONDS + 30))
until near 16 "$(pixel 150 160 | cut -d' ' -f1)" || ((SECONDS >= deadline)); do
    sleep 0.5
done
expect_pixel 150 160 16 16 16 "the page shown when the site sends the page to a local file"
web_probe_stop
echo "PASS: waiting and sent-away pages"
