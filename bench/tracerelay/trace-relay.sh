#!/usr/bin/env bash
# Trace relay throughput: PACKETS log packets written into hesvik's pipe, and
# received by a subscriber of eng/log/update/log, against mosquitto_pub
# publishing the same packets (one message a line) to the same broker. The
# writer writes each packet in a write of its own, as the unit's programs do;
# its rate into a pipe that is only drained (cat) is the ceiling of the first
# row. hesvik's CPU time per packet is shown too. Goal: through hesvik at
# least half the rate of mosquitto_pub's (the broker and the subscriber are
# the same; hesvik reads the pipe besides).
#
#   PACKETS  packets per run (default 20000)
#   SIZE     bytes of each packet's body (default 100)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALD_BUILD_DIR:-$top/build}
hesvik=$build/tracerelay/hesvik
PACKETS=${PACKETS:-20000}
SIZE=${SIZE:-100}
[ -x "$hesvik" ] || { echo "build first (scripts/build)"; exit 1; }

. "$top/bench/bench-common.sh"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
printf 'allow_anonymous true\nlistener %s 127.0.0.1\nmax_queued_messages 0\n' "$port" >"$work/mosquitto.conf"
/usr/sbin/mosquitto -c "$work/mosquitto.conf" >"$work/mosquitto.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done

mkdir -p "$work/root/tmp"
VALD_SIM_ROOT=$work/root VALD_LOCAL_MQTT_PORT=$port "$hesvik" >"$work/hesvik.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -p "$work/root/tmp/msgFifo" ] && break; sleep 0.1; done

body=$(head -c "$SIZE" /dev/zero | tr '\0' 'x')
now() { date +%s.%N; }
rate() { awk -v n="$PACKETS" -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", n / (b - a) }'; }

# Waits for PACKETS messages on the topic; prints the time the last came.
receive() {
    mosquitto_sub -p "$port" -t "$1" -C "$PACKETS" -W 600 >/dev/null
    now
}

# Writes the packets into the pipe $1, one write each; prints the time of the
# first write (the interpreter's start is not counted).
write_packets() {
    python3 - "$1" "$PACKETS" "$SIZE" <<'PY'
import os, struct, sys, time
path, count, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
packet = struct.pack("<i", size) + b"x" * size
fd = os.open(path, os.O_WRONLY)
print("%.6f" % time.time(), flush=True)
for _ in range(count):
    os.write(fd, packet)
os.close(fd)
PY
}

# The writer alone, into a pipe that cat drains.
mkfifo "$work/drain"
cat "$work/drain" >/dev/null &
drain=$!
start=$(write_packets "$work/drain")
wait "$drain"
writer_alone=$(rate "$start" "$(now)")

# Through hesvik: the subscriber and the play request first, then the writer.
receive eng/log/update/log >"$work/hesvik.end" &
sub=$!
sleep 1
mosquitto_pub -p "$port" -t eng/log/request/play -n
sleep 0.5
relay_pid=${pids[-1]}
c0=$(cpu_ticks "$relay_pid")
start=$(write_packets "$work/root/tmp/msgFifo")
wait "$sub"
c1=$(cpu_ticks "$relay_pid")
through_hesvik=$(rate "$start" "$(cat "$work/hesvik.end")")
relay_cpu=$(awk -v c=$((c1 - c0)) -v hz="$clk_tck" -v n="$PACKETS" 'BEGIN { printf "%.1f", 1e6 * c / hz / n }')

# mosquitto_pub: the same count of messages of the same size, from one client.
receive bench/direct >"$work/direct.end" &
sub=$!
sleep 1
start=$(now)
awk -v n="$PACKETS" -v b="$body" 'BEGIN { for (i = 0; i < n; i++) print b }' | mosquitto_pub -p "$port" -t bench/direct -l
wait "$sub"
direct=$(rate "$start" "$(cat "$work/direct.end")")

printf "%d packets of %d bytes\n" "$PACKETS" "$SIZE"
printf "%-32s %14s\n" "path" "packets / s"
printf "%-32s %14s\n" "pipe -> cat (the writer alone)" "$writer_alone"
printf "%-32s %14s\n" "pipe -> hesvik -> subscriber" "$through_hesvik"
printf "%-32s %14s\n" "mosquitto_pub -> subscriber" "$direct"
printf "hesvik CPU per packet: %s us\n" "$relay_cpu"
judge "packets through hesvik" "$through_hesvik per s, $(awk -v a="$through_hesvik" -v b="$direct" 'BEGIN { printf "%.2f", a / b }')x mosquitto_pub's" \
    ">= 0.5x mosquitto_pub's" "$(awk -v a="$through_hesvik" -v b="$direct" 'BEGIN { print a / b }')" ">=" 0.5
judged
