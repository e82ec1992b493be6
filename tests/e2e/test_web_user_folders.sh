#!/usr/bin/env bash
# A file where the user's data, cache or config folder belongs does not keep pages from
# showing: the engine's sandbox binds folders under them, and a page comes and stays.
#   test_web_user_folders.sh PROBE
source "$(dirname "$0")/test_web_lib.sh"
probe=$1

server_start
given_data=$XDG_DATA_HOME given_cache=$XDG_CACHE_HOME given_config=$XDG_CONFIG_HOME
for variable in XDG_DATA_HOME XDG_CACHE_HOME XDG_CONFIG_HOME; do
    export XDG_DATA_HOME=$given_data XDG_CACHE_HOME=$given_cache XDG_CONFIG_HOME=$given_config
    file=$web_home/$variable-file
    echo "not a folder" >"$file"
    export "$variable=$file"
    echo "step: $variable names a file" >&2
    probe_start "$probe"
    probe_wait ready
    server_mark
    probe_say "navigate $site/index.html"
    server_wait '/report\?page=indexhtml&loaded=1' 30
    # The page is up; the view must still answer once the engine has settled.
    sleep 1
    kill -0 "$probe_pid" 2>/dev/null || fail "with $variable a file, the probe died after the page came"
    expect_address "$site/index.html"
    [[ $(cat "$file") == "not a folder" ]] || fail "with $variable a file, that file was changed"
    web_probe_stop
done
echo "PASS: user folders that are files"
