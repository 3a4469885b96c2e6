#!/usr/bin/env bash
# installer_test.sh BIN WORK SIGNER: makes the installer from a Windows build's
# BIN folder, signed with the build's test SIGNER, installs it silently under
# Wine, starts the program from the installed folder, then uninstalls it and
# checks that what it installed is gone and the user's data is not. Needs
# WINEPREFIX and DISPLAY (scripts/test).
set -euo pipefail
bin=$1 work=$2 signer=$3
repo=$(cd "$(dirname "$0")/../.." && pwd)
title="Tolvarin R480 Gaming Mouse"
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
folder='C:\PericonfInstallTest'
unix_folder=$WINEPREFIX/drive_c/PericonfInstallTest
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk"
fail() { echo "FAILED: $*" >&2; exit 1; }
# Waits (bounded only so that a broken run ends) until "$@" succeeds.
wait_for() { for _ in $(seq 1 600); do "$@" && return 0; sleep 0.1; done; return 1; }

rm -rf "$work" "$unix_folder"
installer=$("$repo/tools/installer/make-installer" "$bin" "$work" "$signer")

wine "$installer" /S "/D=$folder"
for f in Periconf.exe Lumo.dll hidapi.dll libstdc++-6.dll config.xml layouts/R480.xml language/1033.lan \
         db/lightlayer_v1.data font/OpenSans-Regular.ttf uninstall.exe; do
  [ -f "$unix_folder/$f" ] || fail "$f was not installed"
done
[ -d "$unix_folder/skins/theme1" ] || fail "the skins were not installed"
[ -f "$shortcut" ] || fail "no Start-menu entry"
wine reg query "$run_key" /v "$title" 2>/dev/null | grep -qF "\"$folder\\Periconf.exe\"" \
  || fail "no start-with-Windows value naming the installed program"

# The installed program starts from its own folder and finds its files there.
(cd "$unix_folder" && exec wine Periconf.exe) &
program=$!
wait_for xdotool search --name "^$title\$" >/dev/null || fail "the installed program showed no window"
data=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type d -name "$title Files" | head -n 1)
[ -n "$data" ] || fail "the program made no data folder"
touch "$data/kept-by-uninstall"
wine taskkill /IM Periconf.exe >/dev/null 2>&1 || true
wait_for bash -c "! kill -0 $program 2>/dev/null" || fail "the program did not end when closed"

wine "$folder\\uninstall.exe" /S
# The uninstaller runs from a copy of itself and returns at once; removing the
# folder is its last step.
wait_for bash -c "[ ! -e '$unix_folder' ]" || fail "the installed folder is still there: $(find "$unix_folder" | head)"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
if wine reg query "$run_key" /v "$title" >/dev/null 2>&1; then fail "the start-with-Windows value is still there"; fi
[ -f "$data/kept-by-uninstall" ] || fail "the user's data folder was touched"
rm -f "$data/kept-by-uninstall"
echo "installer: $(du -k "$installer" | cut -f1) KB"
