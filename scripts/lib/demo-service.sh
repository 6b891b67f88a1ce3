# The demo service for the rest of the script (sourced, with cleanup.sh).
#   start_demo_service PROGRAM HOST STATE-FOLDER LOG-FILE [OPTION...]
#   (LOG-FILE "-": the script's own output; the OPTIONs go to the service as they are)
# Once the service has made its certificate authority, exports what a client of it needs:
# DIALVPS_CA_FILE and DIALVPS_WEB_BASE. The service stops when the script ends.

start_demo_service() {
  local program=$1 host=$2 state=$3 log=$4 service
  shift 4
  if [[ $log == - ]]; then
    "$program" --host "$host" --state "$state" "$@" &
  else
    "$program" --host "$host" --state "$state" "$@" >"$log" 2>&1 &
  fi
  service=$!
  on_exit stop_process "$service"
  local ca=$state/tls-$host/ca.pem
  for _ in $(seq 100); do
    [[ -s $ca ]] && break
    kill -0 "$service" 2>/dev/null || break
    sleep 0.1
  done
  if [[ ! -s $ca ]]; then
    echo "$(basename "$0"): the demo service made no certificate authority" >&2
    [[ $log == - ]] || cat "$log" >&2
    return 1
  fi
  export DIALVPS_CA_FILE=$ca
  export DIALVPS_WEB_BASE=https://$host:19443
}
