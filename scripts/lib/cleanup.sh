# Clean-up for scripts (sourced). Steps given to on_exit run when the script ends, however it ends,
# the last given first, so what was started last stops first.
#   on_exit COMMAND [ARGUMENT...]    stop_process PID    make_work_folder (sets $work)

exit_steps=()
on_exit() { exit_steps+=("$(printf '%q ' "$@")"); }

run_exit_steps() {
  local i
  for ((i = ${#exit_steps[@]} - 1; i >= 0; i--)); do
    eval "${exit_steps[i]}" >/dev/null 2>&1 || true
  done
  exit_steps=()
}
trap run_exit_steps EXIT

# Ends a process started in the background and waits for it.
stop_process() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# A temporary folder for the script, removed when it ends: $work.
make_work_folder() {
  work=$(mktemp -d)
  on_exit rm -rf "$work"
}
