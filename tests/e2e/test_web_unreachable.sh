#!/usr/bin/env bash
# A site that does not answer: the view shows its own page saying so, in the program's
# language, and tries again by itself, so the page loads once the site is back. An error
# answer for the entry page is a failed load too, where another page shows the site's answer.
#   test_web_unreachable.sh PROBE
source "$(dirname "$0")/test_web_lib.sh"
probe=$1

# A port nothing listens on, free for the site to take later.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')

web_probe_start "$probe"
probe_say "navigate http://127.0.0.1:$port/index.html"
# The view's own page: its dark ground fills the view (at 20,30 in the window at 100,100),
# where the engine's own page would be white.
expect_pixel 130 140 16 16 16 "the page shown for a site that does not answer"

server_start "$port"
server_mark
server_wait '/report\?page=indexhtml&loaded=1' 30

# The server's own 404 page is white; the program's is dark, and the entry page is asked for
# again after the first wait.
probe_say "entry http://127.0.0.1:$port/entry-missing.html"
server_mark
probe_say "navigate http://127.0.0.1:$port/entry-missing.html"
expect_pixel 130 140 16 16 16 "the page shown for an error answer to the entry page"
server_wait '/entry-missing.html HTTP/1.1" 404' 10
server_mark
server_wait '/entry-missing.html HTTP/1.1" 404' 10
server_mark
probe_say "navigate http://127.0.0.1:$port/other-missing.html"
server_wait '/other-missing.html HTTP/1.1" 404' 10
expect_pixel 570 480 255 255 255 "the site's own answer for a page that is not the entry page"
web_probe_stop
echo "PASS: unreachable site"
