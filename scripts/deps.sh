# Installs the Debian packages that are missing. Sourced by the other scripts.
# Usage: apikit_install_packages pkg...
apikit_install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}" >&2
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if [ -z "${APIKIT_APT_UPDATED:-}" ]; then
    $sudo apt-get update -qq
    export APIKIT_APT_UPDATED=1
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# What building the plug-in needs.
APIKIT_BUILD_PACKAGES=(g++ cmake ninja-build protobuf-compiler libprotobuf-dev libprotoc-dev)
# What the tests need on top: GoogleTest, Go (oracle and generated Go), Node
# (generated TypeScript), clang (fuzzing and sanitizers), GNU time, valgrind
# (memcheck of the example run), dpkg-dev (dpkg-shlibdeps, for the Debian
# package's dependencies), file (which CPack's DEB generator runs on the
# programs it packs), go-staticcheck (the generated Go linted), chromium (the
# generated HTTP client run in a headless browser).
APIKIT_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev golang-go clang libclang-rt-14-dev time
  valgrind dpkg-dev file go-staticcheck chromium)

apikit_install_node() {
  command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 && return 0
  apikit_install_packages nodejs npm
}

# Parallel jobs for builds and tests: APIKIT_JOBS, by default every core.
APIKIT_JOBS=${APIKIT_JOBS:-$(nproc)}

# Configures and builds into $1 with extra cmake arguments after it.
apikit_build() {
  local dir=$1
  shift
  cmake -S "$APIKIT_ROOT" -B "$dir" -G Ninja "$@" >/dev/null &&
    cmake --build "$dir" -j "$APIKIT_JOBS"
}
