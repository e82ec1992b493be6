#!/usr/bin/env bash
# Global keys inside a pretended Wayland session (XDG_SESSION_TYPE=wayland, the probe still on
# the X server) with a stand-in desktop portal: a key is bound through the portal, its
# activations reach the callback, the X server's press no longer does, a combination stays the
# program's once, and letting a key go closes its session. A refused key stays an X grab and
# keys then reach X11 programs only; so they do where the portal offers no global shortcuts.
#   shell_hotkeys_portal.sh PROBE FAKE_PORTAL
source "$(dirname "$0")/shell_lib.sh"
probe=$1 fake_portal=$2

unset WAYLAND_DISPLAY
export XDG_SESSION_TYPE=wayland G_MESSAGES_DEBUG=MicroGameClient

# Modifiers: alt 1, control 2, shift 4. Virtual keys: B 0x42 (66), N 0x4E (78).
# grab NAME MODIFIERS VK ok|refused: through the probe running now.
probe_name=first
grab() {
    ask $probe_name "grab $1 $2 $3" "^grab $1 "
    expect "$reply" "grab $1 $4" "grabbing $1"
}

# What the probe learns of the portal are debug lines on its output. A stand-in holds the
# portal's name throughout, so the bus never starts the system's own.
start portal "$fake_portal" without-shortcuts
wait_for portal '^portal ready$'
start first "$probe"
wait_for first '^probe ready$'
wait_for first 'no global shortcuts from the desktop portal'
ask first reach '^reach '
expect "$reply" "reach x11" "keys without a portal"
grab cab 3 66 ok
xdotool key ctrl+alt+b
wait_for first '^pressed cab$'
ask first 'ungrab cab' '^ungrab cab$'
stop first
stop portal

start shortcuts "$fake_portal"
wait_for shortcuts '^portal ready$'
probe_name=again
start again "$probe"
wait_for again '^probe ready$'
grab cab 3 66 ok
wait_for shortcuts '^bind session=1 id=cab trigger=CTRL\+ALT\+b description=probe key cab$'
wait_for shortcuts '^answered session=1 code=0$'
send shortcuts activate
wait_for shortcuts '^activated session=1 id=cab$'
wait_for again '^pressed cab$'
ask again reach '^reach '
expect "$reply" "reach all" "keys the portal binds"
grab cab-again 3 66 refused
# The desktop delivers the key now; the X server's press reaches nothing. The portal's next
# activation comes after it, so the count shows whether the press got through.
xdotool key ctrl+alt+b
send shortcuts activate
wait_for shortcuts '^activated session=1 id=cab$' 2
wait_for again '^pressed cab$' 2
sleep 0.5
(($(count again '^pressed cab$') == 2)) || fail "the X server's press reached the key the portal holds"

ask again 'ungrab cab' '^ungrab cab$'
wait_for shortcuts '^closed session=1$'
grab can 3 78 ok
wait_for shortcuts '^bind session=2 id=can trigger=CTRL\+ALT\+n '

# Refused, a key is an X grab, and keys reach X11 programs only.
send shortcuts refuse
grab csb 6 66 ok
wait_for shortcuts '^answered session=3 code=1$'
wait_for again 'refused by the desktop portal'
ask again reach '^reach '
expect "$reply" "reach x11" "keys after the portal refused one"
xdotool key ctrl+shift+b
wait_for again '^pressed csb$'

stop again
stop shortcuts
