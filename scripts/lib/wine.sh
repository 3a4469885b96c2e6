# Wine prefix, display and wineserver for runs and tests; sourced after common.sh.

# Creates the project's prefix once: no Mono/Gecko, real Documents folders
# inside the prefix, no crash dialog, and a CJK font for the Chinese texts.
ensure_wine_prefix() {
  local stamp=$WINEPREFIX/.periconf-ready
  [ -f "$stamp" ] && return 0
  log "creating the Wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  local user_dir
  for user_dir in "$WINEPREFIX"/drive_c/users/*/; do
    local name
    for name in Documents Desktop Downloads Music Pictures Videos; do
      if [ -L "$user_dir$name" ]; then rm -f "$user_dir$name"; mkdir -p "$user_dir$name"; fi
    done
  done
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1 /f >/dev/null 2>&1
  cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  wineserver -w
  touch "$stamp"
}

# Tests run in a prefix of their own: its Documents, registry and start-up
# values are theirs to change. PERICONF_TEST_WINEPREFIX moves it.
use_test_prefix() {
  export WINEPREFIX=${PERICONF_TEST_WINEPREFIX:-$run_prefix-tests}
  [ "$WINEPREFIX" != "$run_prefix" ] || die "the test prefix must not be the run prefix $run_prefix"
}

# A fingerprint of what the run prefix keeps for its user (Documents and the
# per-user registry); empty when it has no prefix yet.
run_prefix_fingerprint() {
  [ -d "$run_prefix/drive_c/users" ] || return 0
  {
    find "$run_prefix"/drive_c/users/*/Documents -printf '%P %s %T@\n' 2>/dev/null | sort
    sha256sum "$run_prefix/user.reg" 2>/dev/null | cut -d' ' -f1
  } | sha256sum | cut -d' ' -f1
}

# Starts an Xvfb of our own on a free display and exports DISPLAY.
start_xvfb() {
  local n=90
  while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=:$n
  local i
  for i in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  die "Xvfb did not start on $DISPLAY"
}

# A resident wineserver makes each Wine program start in milliseconds.
# Wine's own services (services.exe, winedevice, …) start with the first
# program and inherit its output; started here they hold /dev/null instead of
# a pipe that ctest would wait on for ever.
start_wineserver() {
  wineserver -p 2>/dev/null || true  # one may already serve this prefix
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

stop_wine_session() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}
