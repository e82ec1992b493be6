#!/usr/bin/env bash
# The executable must run on a bare Windows: every DLL it imports is one of the system's own.
#   check-imports.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1 program=$2

# What every Windows since 7 carries in System32, and nothing a runtime installer brings.
system='^(advapi32|comctl32|comdlg32|gdi32|gdiplus|kernel32|msvcrt|ole32|oleaut32|shell32|shlwapi|user32|urlmon|uuid|version|wininet|winmm|ws2_32|mmdevapi|uxtheme|imm32|crypt32|bcrypt|secur32|rpcrt4|ntdll)\.dll$'

dlls=$("$objdump" -p "$program" | awk '/DLL Name:/ {print tolower($3)}')
[[ -n $dlls ]] || { echo "FAIL: objdump found no imported DLL in $program" >&2; exit 1; }
foreign=$(grep -vE "$system" <<<"$dlls" || true)
if [[ -n $foreign ]]; then
    echo "FAIL: $(basename "$program") imports DLLs Windows does not carry: $(echo $foreign)" >&2
    exit 1
fi
echo "PASS: $(basename "$program") imports only system DLLs: $(echo $dlls)"
