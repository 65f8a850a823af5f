#!/usr/bin/env bash
# Trace relay throughput: PACKETS log packets written into hesvik's pipe, and
# received by a subscriber of eng/log/update/log, against the line a user
# would write: one mosquitto_pub -l, started and connected beforehand, fed
# the same packets as lines through a pipe (one message a line) to the same
# broker. Both rows are timed alike, from the first message the subscriber
# receives to the last, so neither counts a client's start or connection.
# The writer writes each packet in a write of its own, as the unit's
# programs do; its rate into a pipe that is only drained (cat) is the
# ceiling of the first row. hesvik's CPU time per packet is shown too.
# Goal: through hesvik at least GOAL_RATIO (default 0.5) of mosquitto_pub's
# rate (the broker and the subscriber are the same; hesvik reads the pipe
# and frames the packets besides). Ends with status 1 on a miss.
#
#   PACKETS  packets per run (default 20000)
#   SIZE     bytes of each packet's body (default 100)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALD_BUILD_DIR:-$top/build}
hesvik=$build/tracerelay/hesvik
PACKETS=${PACKETS:-20000}
SIZE=${SIZE:-100}
GOAL_RATIO=${GOAL_RATIO:-0.5}
[ -x "$hesvik" ] || { echo "build first (scripts/build)"; exit 1; }

. "$top/bench/bench-common.sh"

port=$(free_port tcp)
printf 'allow_anonymous true\nlistener %s 127.0.0.1\nmax_queued_messages 0\n' "$port" >"$work/mosquitto.conf"
/usr/sbin/mosquitto -c "$work/mosquitto.conf" >"$work/mosquitto.log" 2>&1 &
pids+=($!)
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }
wait_for 5 listening || true

mkdir -p "$work/root/tmp"
VALD_SIM_ROOT=$work/root VALD_LOCAL_MQTT_PORT=$port "$hesvik" >"$work/hesvik.log" 2>&1 &
relay_pid=$!
pids+=("$relay_pid")
wait_for 5 test -p "$work/root/tmp/msgFifo" || true

body=$(head -c "$SIZE" /dev/zero | tr '\0' 'x')
now() { date +%s.%N; }
rate() { awk -v n="$PACKETS" -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", n / (b - a) }'; }

# Waits for PACKETS messages on the topic $1, the time each came into $2.
# Started in the background only: exec makes its pid the subscriber's, which
# the exit trap ends.
receive() { exec mosquitto_sub -p "$port" -t "$1" -C "$PACKETS" -W 600 -F %U >"$2"; }
# Messages per second from the first received to the last: "-" (not
# measured) unless all came.
received_rate() {
    awk -v n="$PACKETS" 'NR == 1 { a = $1 } { b = $1 }
        END { if (NR < n || n < 2 || b <= a) print "-"; else printf "%.0f", (NR - 1) / (b - a) }' "$1"
}
clients() { grep -c "New client connected" "$work/mosquitto.log" || true; }
more_clients() { [ "$(clients)" -gt "$1" ]; }
# Waits until the broker has logged more than $1 client connections.
await_client() { wait_for 30 more_clients "$1" || true; }

# Writes the packets into the pipe $1, one write each; prints the time of the
# first write (the interpreter's start is not counted). Bounded: a pipe that
# nobody reads would hold the writer for ever.
write_packets() {
    timeout 600 python3 - "$1" "$PACKETS" "$SIZE" <<'PY'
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
seen=$(clients)
receive eng/log/update/log "$work/hesvik.times" &
sub=$!
pids+=("$sub")
await_client "$seen"
mosquitto_pub -p "$port" -t eng/log/request/play -n
sleep 0.5
c0=$(cpu_ticks "$relay_pid")
write_packets "$work/root/tmp/msgFifo" >/dev/null
wait "$sub" || echo "hesvik: $(wc -l <"$work/hesvik.times") of $PACKETS packets came within 600 s"
c1=$(cpu_ticks "$relay_pid")
through_hesvik=$(received_rate "$work/hesvik.times")
relay_cpu=$(awk -v c=$((c1 - c0)) -v hz="$clk_tck" -v n="$PACKETS" 'BEGIN { printf "%.1f", 1e6 * c / hz / n }')

# mosquitto_pub: the same count of messages of the same size, from one
# client that reads them as lines from a pipe, connected before the first.
seen=$(clients)
receive bench/direct "$work/direct.times" &
sub=$!
pids+=("$sub")
await_client "$seen"
mkfifo "$work/lines"
mosquitto_pub -p "$port" -t bench/direct -l <"$work/lines" &
pids+=($!)
exec 4>"$work/lines"
await_client "$((seen + 1))"
awk -v n="$PACKETS" -v b="$body" 'BEGIN { for (i = 0; i < n; i++) print b }' >&4
exec 4>&-
wait "$sub" || echo "mosquitto_pub: $(wc -l <"$work/direct.times") of $PACKETS messages came within 600 s"
direct=$(received_rate "$work/direct.times")

printf "%d packets of %d bytes\n" "$PACKETS" "$SIZE"
printf "%-32s %14s\n" "path" "packets / s"
printf "%-32s %14s\n" "pipe -> cat (the writer alone)" "$writer_alone"
printf "%-32s %14s\n" "pipe -> hesvik -> subscriber" "$through_hesvik"
printf "%-32s %14s\n" "mosquitto_pub -> subscriber" "$direct"
printf "hesvik CPU per packet: %s us\n" "$relay_cpu"
ratio=$(awk -v a="$through_hesvik" -v b="$direct" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.2f", a / b; else print "-" }')
judge "packets through hesvik" "$through_hesvik per s against mosquitto_pub's $direct, ${ratio}x" \
    ">= ${GOAL_RATIO}x mosquitto_pub's" "$ratio" ">=" "$GOAL_RATIO"
judged
