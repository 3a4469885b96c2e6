# The simulated mouse for runs and demos; sourced after common.sh.
# sim_prepare STATE-FOLDER: receiver plugged, mouse linked, battery 80%.
sim_prepare() {
  local state=$1
  mkdir -p "$state"
  cat >"$state/control.txt" <<CONTROL
receiver=1
cable=0
mouse=on
battery=80
CONTROL
  # The simulator takes a Unix path under Wine as Z:\...
  export PERICONF_SIM_STATE=$state
  export PERICONF_HID_LIBRARY=mouse-sim.dll
}
