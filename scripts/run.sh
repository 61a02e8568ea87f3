#!/usr/bin/env bash
# Installs what is missing, builds, starts the simulated stick on a
# pseudo-terminal and the program beside it.
source "$(dirname "$0")/common.sh"
install_missing
build build

log=$(mktemp)
"$ROOT/build/portivo-stick-sim" >"$log" &
sim=$!
trap 'kill $sim 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do
    [ -s "$log" ] && break
    sleep 0.1
done
pty=$(head -n1 "$log")
echo "Simulated stick on $pty"

PORTIVO_EXTRA_PORTS="$pty" "$ROOT/build/portivo" "$@"
