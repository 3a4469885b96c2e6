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
  export PERICONF_SIM_STATE="Z:${state//\//\\}"
  export PERICONF_HID_LIBRARY="mouse-sim.dll"
  export WINEPATH="${WINEPATH:-}"
}
