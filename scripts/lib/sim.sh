# The simulated devices for runs and demos; sourced after common.sh.
# sim_prepare STATE-FOLDER: receiver plugged, mouse linked, battery 80%.
# sim_prepare STATE-FOLDER keyboard: the K87 keyboard plugged instead.
sim_prepare() {
  local state=$1 keyboard=0 receiver=1
  [ "${2:-}" = keyboard ] && keyboard=1 receiver=0
  mkdir -p "$state"
  cat >"$state/control.txt" <<CONTROL
receiver=$receiver
cable=0
mouse=on
battery=80
keyboard=$keyboard
CONTROL
  # The simulator takes a Unix path under Wine as Z:\...
  export PERICONF_SIM_STATE=$state
  export PERICONF_HID_LIBRARY=mouse-sim.dll
}
