# Configures and builds one configuration; sourced after common.sh.
# build_config native|windows [TARGET…] -> prints the build folder
build_config() {
  local kind=$1 dir=$build_root/$1
  shift
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  local args=(-G Ninja -DPERICONF_DEPS="$deps_prefix")
  if [ "$kind" = windows ]; then
    args+=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  else
    args+=(-DCMAKE_BUILD_TYPE=Debug)
  fi
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$repo" -B "$dir" "${args[@]}" >"$build_root/$kind-configure.log" 2>&1 \
      || { cat "$build_root/$kind-configure.log" >&2; die "configuring $kind failed"; }
  fi
  cmake --build "$dir" "${targets[@]}" -- -k 0 >"$build_root/$kind-build.log" 2>&1 \
    || { grep -E 'error|FAILED' "$build_root/$kind-build.log" | head -40 >&2; die "building $kind failed (full log: $build_root/$kind-build.log)"; }
  echo "$dir"
}
