# What every Wine benchmark shares; sourced by the scripts in tools/bench.
# bench_session [--real-hid]: installs and builds what a run needs (unless
# scripts/bench did already), then a prefix of the tests' kind, the simulated
# mouse linked by receiver, and an Xvfb with its wineserver until exit.
# Sets `bin` (the Windows build's program folder).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
source "$here/lib/common.sh"
source "$here/lib/wine.sh"
source "$here/lib/build.sh"

bench_session() {
  # Benchmarks start and stop the programs many times: keep them off the
  # owner's profiles, as the tests do.
  use_test_prefix
  if [ "${PERICONF_BENCH_BUILT:-0}" != 1 ]; then
    "$here/setup"
    mkdir -p "$build_root"
    build_config windows runtime memory_breakdown_bench live_lighting_bench reliability_soak_test >/dev/null
  fi
  # PERICONF_BENCH_BIN measures another build of the same tree (a "before").
  bin=${PERICONF_BENCH_BIN:-$build_root/windows/bin}
  ensure_wine_prefix
  if [ "${1:-}" != --real-hid ]; then
    source "$here/lib/sim.sh"
    sim_prepare "$build_root/bench/sim-state"
  fi
  start_xvfb
  start_wineserver
  trap stop_wine_session EXIT
}

# figure NAME VALUE UNIT GOAL-KIND GOAL BASELINE-NAME BASELINE-VALUE
# One line for scripts/bench's table, on stdout. GOAL-KIND is "max" (the
# value at most GOAL), "ratio" (value / baseline at most GOAL) or "-".
figure() { printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$@"; }

# utime + stime of a process and all its threads, in clock ticks.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# The wineserver of our prefix (other prefixes may run their own).
our_wineserver() {
  local pid
  for pid in $(pgrep -x 'wineserver(64)?'); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
      return 0
    fi
  done
  die "no wineserver for $WINEPREFIX"
}

# launch PROGRAM [ARGS…]: starts it from the program folder; sets `launched`.
launch() {
  (cd "$bin" && exec wine "$@") >/dev/null 2>&1 &
  launched=$!
}

# wait_window TITLE: polls every 20 ms, at most 30 s; prints the window id.
wait_window() {
  local window="" i
  for i in $(seq 1 1500); do
    window=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.02
  done
  die "the window \"$1\" did not appear"
}

# The Windows process behind a window (Wine names its Unix pid).
window_pid() { xdotool getwindowpid "$1"; }

# finish PID: ends a program started by launch and waits for it, so the next
# start finds no instance running.
finish() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  local i
  for i in $(seq 1 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
}

# Anonymous (private) and resident memory of a process, in MB with one decimal.
private_mb() { awk '/^Anonymous:/ { printf "%.1f\n", $2 / 1024 }' "/proc/$1/smaps_rollup"; }
resident_mb() { awk '/^VmRSS:/ { printf "%.1f\n", $2 / 1024 }' "/proc/$1/status"; }
