# Shared by scripts/run and scripts/test.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
FUZZ_BUILD_DIR="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
JOBS="${JOBS:-$(nproc)}"

# ccache keeps objects between builds; paths inside the checkout are hashed
# relative to it, so other clones and work trees of the project share hits.
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# configure_and_build [TARGET...]: every target when none is named.
configure_and_build() {
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${LAUNCHER[@]}" >/dev/null
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake --build "$BUILD_DIR" -j "$JOBS" "${targets[@]}"
}

# built_file TARGET: the file the target builds, as the build graph names it.
built_file() {
  local output
  output=$(ninja -C "$BUILD_DIR" -t query "$1" 2>/dev/null | awk '/^  input: phony/ { getline; print $1; exit }')
  [ -n "$output" ] || return 1
  case "$output" in
    /*) echo "$output" ;;
    *) echo "$BUILD_DIR/$output" ;;
  esac
}
