#!/usr/bin/env bash
# A file where the web engine's data folder belongs does not bring the page down: the view
# says once that this run keeps its data in memory, the page loads, and nothing of the run's
# web data (cookies included) is left on the disk, in the temporary folder either.
#   test_web_data_folder.sh PROBE
source "$(dirname "$0")/test_web_lib.sh"
probe=$1

mkdir -p "$XDG_DATA_HOME/QuelmMicroClient"
echo "not a folder" >"$XDG_DATA_HOME/QuelmMicroClient/web"

export TMPDIR=$web_home/tmp
mkdir -p "$TMPDIR"
server_start
probe_start "$probe"
probe_next '^web_probe: cannot keep web data in .*; this run keeps it in memory$'
probe_wait ready
server_mark
probe_say "navigate $site/index.html"
server_wait '/report\?page=indexhtml&loaded=1'
[[ $(cat "$XDG_DATA_HOME/QuelmMicroClient/web") == "not a folder" ]] ||
    fail "the file in the data folder's place was changed"
web_probe_stop
left=$(find "$TMPDIR" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" -name 'cookies*' 2>/dev/null || true)
[[ -z $left ]] || fail "the run's cookies were left on the disk: $left"
echo "PASS: web data folder"
