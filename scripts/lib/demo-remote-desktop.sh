# The demo's remote desktop (sourced, with cleanup.sh and x-server.sh): FreeRDP's shadow server on
# a virtual display of its own, which shows the picture of the demo server's desktop; the demo
# service gives it the password of the server it lends last.
#   start_demo_remote_desktop VIEWER HOST PORT
# Sets demo_desktop_options to the demo service's options that make every server's address
# HOST:PORT; none, with one line said, when FreeRDP's shadow server is not installed or does not
# start. Everything stops when the script ends.

start_demo_remote_desktop() {
  local viewer=$1 host=$2 port=$3 shadow folder outer_display=${DISPLAY-} had_display=${DISPLAY+set}
  demo_desktop_options=()
  shadow=$(command -v freerdp-shadow-cli3 || command -v freerdp-shadow-cli || true)
  if [[ -z $shadow ]]; then
    echo "No FreeRDP shadow server (freerdp3-shadow-x11 or freerdp2-shadow-x11): 连接远程桌面 has no desktop to open in this demo."
    return 0
  fi
  folder=$(mktemp -d)
  on_exit rm -rf "$folder"
  mkdir -m 700 "$folder/home"
  (umask 077 && : >"$folder/sam")

  start_x_server 1024x768
  local desktop_display=$DISPLAY
  if [[ -n $had_display ]]; then export DISPLAY=$outer_display; else unset DISPLAY; fi

  DISPLAY=$desktop_display QT_QPA_PLATFORM=xcb "$viewer" "$folder/desktop.jpg" >"$folder/viewer.log" 2>&1 &
  on_exit stop_process $!
  # Its own HOME: it keeps its certificate there. Line-buffered: its log tells when it listens.
  HOME=$folder/home DISPLAY=$desktop_display stdbuf -oL -eL "$shadow" /bind-address:"$host" /port:"$port" \
    /sec:nla /sam-file:"$folder/sam" >"$folder/shadow.log" 2>&1 &
  local server=$!
  on_exit stop_process "$server"
  for _ in $(seq 100); do
    if grep -q "Listening on" "$folder/shadow.log"; then
      demo_desktop_options=(--desktop-folder "$folder" --desktop-port "$port")
      echo "Remote desktop: FreeRDP's shadow server at $host:$port (display $desktop_display)."
      return 0
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  echo "FreeRDP's shadow server did not start ($(tail -n 1 "$folder/shadow.log")): 连接远程桌面 has no desktop to open in this demo."
}
