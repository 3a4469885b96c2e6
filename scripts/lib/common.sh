# Shared settings of the project's scripts; sourced, never run.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache=${PERICONF_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/periconf}
deps_prefix=$cache/deps
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
build_root=${PERICONF_BUILD:-$repo/build}
mkdir -p "$cache"

log() { printf '[periconf] %s\n' "$*" >&2; }
die() { log "error: $*"; exit 1; }

export CCACHE_DIR=${CCACHE_DIR:-$cache/ccache}
# Clones in other folders (CI) share the cache.
export CCACHE_BASEDIR=$repo CCACHE_NOHASHDIR=true
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEPREFIX=${WINEPREFIX:-$cache/wineprefix}
# The prefix scripts/run shows the owner's profiles and macros in; tests and
# the soak run in one beside it (use_test_prefix), so nothing they make lands here.
run_prefix=$WINEPREFIX
