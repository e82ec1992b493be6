#!/usr/bin/env bash
# A file where the web engine's data folder belongs does not bring the page down: the view
# says once where it keeps its data instead, the page loads, and that folder goes with the
# program.
#   test_web_data_folder.sh PROBE
source "$(dirname "$0")/test_web_lib.sh"
probe=$1

mkdir -p "$XDG_DATA_HOME/QuelmMicroClient"
echo "not a folder" >"$XDG_DATA_HOME/QuelmMicroClient/web"

server_start
probe_start "$probe"
probe_next '^web_probe: cannot keep web data in .*; this run keeps it in /'
temporary=${probe_line##* }
[[ -d $temporary ]] || fail "no temporary web data folder at '$temporary'"
probe_wait ready
server_mark
probe_say "navigate $site/index.html"
server_wait '/report\?page=indexhtml&loaded=1'
[[ $(cat "$XDG_DATA_HOME/QuelmMicroClient/web") == "not a folder" ]] ||
    fail "the file in the data folder's place was changed"
web_probe_stop
[[ ! -e $temporary ]] || fail "the temporary web data folder $temporary outlived the probe"
echo "PASS: web data folder"
