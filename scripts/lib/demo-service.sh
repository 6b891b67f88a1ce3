# The demo service for the rest of the script (sourced, with cleanup.sh).
#   start_demo_service PROGRAM HOST STATE-FOLDER LOG-FILE [OPTION...]
#   (LOG-FILE "-": the script's own output; the OPTIONs go to the service as they are)
# Once the service listens on both its addresses (it then prints its settings), exports what a
# client of it needs: DIALVPS_CA_FILE and DIALVPS_WEB_BASE. When it cannot start, as when another
# demo service holds the addresses, says why in one line and returns 1. The service stops when the
# script ends.

start_demo_service() {
  local program=$1 host=$2 state=$3 log=$4 service errors
  shift 4
  if [[ $log == - ]]; then
    log=$(mktemp)
    errors=$(mktemp)
    on_exit rm -f "$log" "$errors"
    "$program" --host "$host" --state "$state" "$@" > >(tee "$log") 2>"$errors" &
  else
    errors=$log
    "$program" --host "$host" --state "$state" "$@" >"$log" 2>&1 &
  fi
  service=$!
  on_exit stop_process "$service"
  for _ in $(seq 100); do
    grep -q '^  service: ' "$log" && break
    kill -0 "$service" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q '^  service: ' "$log"; then
    echo "$(basename "$0"): the demo service did not start on $host: $(tail -n 1 "$errors" | sed 's/^dialvps-demo-service: //')" >&2
    return 1
  fi
  # What it says later goes on where its output goes.
  [[ $errors == "$log" ]] || { tail -n +1 -f --pid="$service" "$errors" >&2 & }
  export DIALVPS_CA_FILE=$state/tls-$host/ca.pem
  export DIALVPS_WEB_BASE=https://$host:19443
}
