# A virtual X server for the rest of the script (sourced, with cleanup.sh).
#   start_x_server WIDTHxHEIGHT [--window-manager]
# Exports DISPLAY once Xvfb accepts clients; Xvfb picks a free display itself, so scripts side by
# side never share or wait for one. With --window-manager, openbox too, once it manages the screen.
# Both stop when the script ends.

start_x_server() {
  local size=$1 manager=${2-} folder number xvfb openbox
  folder=$(mktemp -d)
  on_exit rm -rf "$folder"
  mkfifo "$folder/display"
  # Without -noreset Xvfb resets when its first client leaves, dropping a client still connecting.
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${size}x24" 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
  xvfb=$!
  on_exit stop_process "$xvfb"
  if ! read -r -t 30 number <"$folder/display"; then
    echo "$(basename "$0"): Xvfb did not start" >&2
    cat "$folder/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$number"
  [[ $manager == --window-manager ]] || return 0

  openbox --sm-disable >"$folder/openbox.log" 2>&1 &
  openbox=$!
  on_exit stop_process "$openbox"
  # openbox has taken over the screen once it names itself on the root window.
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$openbox" 2>/dev/null || break
    sleep 0.1
  done
  echo "$(basename "$0"): openbox did not start" >&2
  cat "$folder/openbox.log" >&2
  return 1
}
