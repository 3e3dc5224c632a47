# Sourced by scripts/run and scripts/test: the set-up stages, one line each on the terminal,
# their output in one log in the build folder. A failing stage shows the end of the log (for a
# failed build: from the first failed compile, the compiler's error included) and exits.

setup_log=build/setup.log
mkdir -p build
: > "$setup_log"

# stage MESSAGE COMMAND...
stage() {
  local message=$1
  shift
  echo "$message"
  if "$@" >> "$setup_log" 2>&1; then
    return 0
  fi
  echo "that failed; the end of $setup_log:" >&2
  if grep -q '^FAILED: ' "$setup_log"; then
    sed -n '/^FAILED: /,$p' "$setup_log" | head -n 60 >&2
  else
    tail -n 30 "$setup_log" >&2
  fi
  exit 1
}

# Installs the missing Debian packages (none missing: nothing printed), then configures the
# build folder.
prepare_build() {
  if ! scripts/setup-deps --check > /dev/null 2>&1; then
    stage "installing packages… (first time: a few minutes)" scripts/setup-deps
  fi
  stage "configuring the build…" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
}
