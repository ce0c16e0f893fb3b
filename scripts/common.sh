# Shared by the scripts: where the project lives and how a build tree is configured.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# FT_JOBS caps parallel builds when several trees build at once.
jobs=${FT_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Trees in other folders (git worktrees, CI's clone) share one compiler cache.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

# configure_and_build DIR BUILD_TYPE [extra cmake arguments...]
configure_and_build() {
  local dir=$1 type=$2
  shift 2
  local launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# Where scripts/setup-web puts the C libraries it builds for wasm; shared by every tree on the machine.
web_deps_prefix() {
  echo "${FT_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/first-term/web-deps}"
}
# Debian's Emscripten runs its JavaScript tools with Debian's node modules (acorn), which a node
# from elsewhere does not look for by itself.
web_env() {
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}
