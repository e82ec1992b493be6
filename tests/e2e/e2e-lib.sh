# shellcheck shell=bash
# Sourced first by every end-to-end script, directly or through its library: strict mode and an
# ERR trap, so a command that ends the script always says where and what it was, even inside a
# helper or a command substitution.
#
# fail MESSAGE... prints "FAIL: MESSAGE" and ends the script; a library that knows more (what a
# probe said, which windows exist) defines its own after sourcing this, and the trap calls
# whichever fail is defined when it fires.

# -E hands the trap to functions and subshells; inherit_errexit makes $(...) stop at its first
# failing command like the script itself, so the trap fires exactly where set -e would stop.
set -Eeuo pipefail
shopt -s inherit_errexit

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# on_screen COMMAND...: runs an X client on the screen the player looks at. That is the display
# itself, except under a nested desktop (with-display --desktop): there the programs run on the
# compositor's Xwayland, whose root cannot be read and whose input passes the compositor by, and
# the screen is the display the compositor draws on (E2E_SCREEN_DISPLAY), where screenshots show
# what it shows and input reaches it as its seat's.
on_screen() {
    DISPLAY=${E2E_SCREEN_DISPLAY:-$DISPLAY} "$@"
}

# Subshells note where they failed in a file only this script and its subshells hold open
# (deleted at once, so nothing is left behind), for the caller's report.
e2e_notes=$(mktemp)
exec {e2e_notes_fd}<>"$e2e_notes"
rm -f "$e2e_notes"

# e2e_calls: the call sites from the failing command outwards, as "file:line<file:line...",
# seen from e2e_on_error.
e2e_calls() {
    local i calls=
    for ((i = 2; i < ${#FUNCNAME[@]}; i++)); do
        calls+="${calls:+<}${BASH_SOURCE[i]##*/}:${BASH_LINENO[i - 1]}"
    done
    echo "$calls"
}

# e2e_on_error STATUS COMMAND: run by the ERR trap. Reports the failing command with its file and
# line, the line as written when the command shown is not on it (a function whose last command
# failed is reported at its call), the last failure inside a $(...) on that line, and the calls
# that led there; then fails.
e2e_on_error() {
    local status=$1 command=$2
    trap - ERR
    set +e
    local calls
    calls=$(e2e_calls)
    # A subshell (a $(...), a pipeline's part) ends with the status as set -e would; its caller
    # decides whether that is a failure, so it only leaves a note.
    if ((BASH_SUBSHELL > 0)); then
        printf '%s\t%s\n' "$calls" "${BASH_SOURCE[1]##*/}:${BASH_LINENO[0]}: $command" \
            >>"/proc/self/fd/$e2e_notes_fd" 2>/dev/null
        exit "$status"
    fi
    local file=${BASH_SOURCE[1]:-$0} line=${BASH_LINENO[0]} text i report note
    report="${file##*/}:$line: $command"
    text=$(sed -n "${line}p" "$file" 2>/dev/null)
    text=${text#"${text%%[![:space:]]*}"}
    # Compared without blanks: the shell shows the command re-spaced.
    if [[ -n $text && ${text//[[:space:]]/} != *"${command//[[:space:]]/}"* ]]; then
        report+=$'\n'"  line $line reads: $text"
    fi
    report+=$'\n'"  exit status $status"
    note=$(awk -F '\t' -v calls="$calls" \
        '$1 == calls || substr($1, length($1) - length(calls)) == "<" calls {last = $2}
         END {if (last != "") print last}' "/proc/self/fd/$e2e_notes_fd" 2>/dev/null)
    if [[ -n $note ]]; then
        report+=$'\n'"  inside it, the last failure: $note"
    fi
    for ((i = 1; i < ${#FUNCNAME[@]} - 1; i++)); do
        report+=$'\n'"  in ${FUNCNAME[i]}, called from ${BASH_SOURCE[i + 1]##*/}:${BASH_LINENO[i]}"
    done
    fail "$report"
}
trap 'e2e_on_error "$?" "$BASH_COMMAND"' ERR
