#!/usr/bin/env bash
# Trace relay throughput and CPU: log packets written into hesvik's pipe and
# received by a subscriber of eng/log/update/log, against the line a user
# would write: one long-lived mosquitto_pub -l, started and connected
# beforehand, carrying the same messages (the very payloads hesvik publishes,
# as lines) to the same broker. One writer feeds both, each message in a
# write of its own, as the unit's programs write the pipe: the only
# difference between the two rows is hesvik against mosquitto_pub. Both
# publish to the same topic (the broker's cost grows with a topic's depth),
# in turns, so each round's subscriber hears one side only.
#
# The broker, not either publisher, sets the pace (some 25 us of its CPU a
# message against 5-8 us of the publisher's), and its pace wanders from
# round to round; long rounds and a median of nine hold the figure to the
# publishers' difference.
#
# Each body size of SIZES is judged on its own: ROUNDS rounds of PACKETS
# messages, hesvik and mosquitto_pub in turns (the one to go first
# alternates), both processes alive for the whole run. Each round is timed
# at the subscriber, from the first message received to the last; CPU is
# the process's own (all its threads, from the scheduler's nanosecond
# counts) from before the first write to after the last message came. Goals,
# by the median of the rounds' ratios (rounds next to each other meet the
# same machine): hesvik's rate at least GOAL_RATE (0.9) of mosquitto_pub's,
# its CPU per message at most GOAL_CPU (1.3) times mosquitto_pub's; every
# round's figures are printed. Ends with status 1 on a miss at any size
# (GOAL_RATE=2 forces one).
#
#   ROUNDS   rounds per size (default 9)
#   SIZES    bytes of each packet's body, one run each (default
#            "100 4096 16384 largest"; largest: the longest body the pipe
#            carries, its size less the 4-byte length: 65532 with Linux's
#            default pipe)
#   PACKETS  messages per round and side (default 50000, fewer for large
#            bodies: at most BYTES (400 MB) of bodies a round)
#
# Then, at each size, FRESH_RUNS (default 9) runs of FRESH_PACKETS (default
# 20000, at most BYTES of bodies) messages through a hesvik started for the
# run, against the same long-lived mosquitto_pub: its median ratio judged
# against GOAL_RATE as well.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALD_BUILD_DIR:-$top/build}
hesvik=$build/tracerelay/hesvik
ROUNDS=${ROUNDS:-9}
SIZES=${SIZES:-100 4096 16384 largest}
BYTES=${BYTES:-400000000}
GOAL_RATE=${GOAL_RATE:-0.9}
GOAL_CPU=${GOAL_CPU:-1.3}
FRESH_RUNS=${FRESH_RUNS:-9}
FRESH_PACKETS=${FRESH_PACKETS:-20000}
[ -x "$hesvik" ] || { echo "build first (scripts/build)"; exit 1; }

. "$top/bench/bench-common.sh"

port=$(free_port tcp)
printf 'allow_anonymous true\nlistener %s 127.0.0.1\nmax_queued_messages 0\n' "$port" >"$work/mosquitto.conf"
/usr/sbin/mosquitto -c "$work/mosquitto.conf" >"$work/mosquitto.log" 2>&1 &
pids+=($!)
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }
wait_for 5 listening || true

clients() { grep -c "New client connected" "$work/mosquitto.log" || true; }
more_clients() { [ "$(clients)" -gt "$1" ]; }
# Waits until the broker has logged more than $1 client connections.
await_client() { wait_for 30 more_clients "$1" || true; }

mkdir -p "$work/root/tmp"
# start_relay LOG: a hesvik of its own, connected; its pid in $relay.
start_relay() {
    local seen
    seen=$(clients)
    VALD_SIM_ROOT=$work/root VALD_LOCAL_MQTT_PORT=$port "$hesvik" >"$1" 2>&1 &
    relay=$!
    pids+=("$relay")
    wait_for 5 test -p "$work/root/tmp/msgFifo" || true
    await_client "$seen"
}
# play LOG: asks the relay to read its pipe until its log LOG says it does
# (a request before its subscriptions would be lost).
play_requested() {
    mosquitto_pub -p "$port" -t eng/log/request/play -n
    wait_for 1 grep -q "start the FIFO" "$1"
}
play() { wait_for 10 play_requested "$1" || true; }
start_relay "$work/hesvik.log"

# mosquitto_pub reads its lines from a pipe that this shell holds open (fd 4)
# for the whole run; each round's writer writes into the same descriptor.
mkfifo "$work/lines"
seen=$(clients)
mosquitto_pub -p "$port" -t eng/log/update/log -l <"$work/lines" &
direct=$!
pids+=("$direct")
exec 4>"$work/lines"
await_client "$seen"
play "$work/hesvik.log"

# CPU time of all of a process's threads, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }

# write_messages KIND TARGET FIRST: PACKETS messages, each in one write:
# KIND "packets", framed for the pipe (length, body) into the path TARGET;
# KIND "lines", what hesvik publishes for them (number from FIRST, " - ",
# the body, the colour reset) as lines into the descriptor TARGET. Prints
# the time of the first write (the interpreter's start is not counted).
# Bounded: a pipe nobody reads would hold the writer for ever.
write_messages() {
    timeout 600 python3 - "$1" "$2" "$3" "$PACKETS" "$SIZE" <<'PY'
import os, struct, sys, time
kind, target, first, count, size = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
body = b"x" * size
if kind == "packets":
    packet = struct.pack("<i", size) + body
    fd = os.open(target, os.O_WRONLY)
else:
    tail = body + b"\x1b[0m\n"
    fd = int(target)
print("%.6f" % time.time(), flush=True)
if kind == "packets":
    for _ in range(count):
        os.write(fd, packet)
    os.close(fd)
else:
    # One write a line, its number in front of the shared rest.
    for i in range(first, first + count):
        os.writev(fd, [b"%05d - " % i, tail])
PY
}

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

# round SIDE N: one round through hesvik or mosquitto_pub; appends
# "rate cpu_us_per_message" to $work/SIDE.figures. hesvik numbers its
# packets from its start: $sent messages went before this round.
sent=0
round() {
    local side=$1 n=$2 topic pid c0 c1 rate seen sub
    topic=eng/log/update/log
    if [ "$side" = hesvik ]; then pid=$relay; else pid=$direct; fi
    seen=$(clients)
    receive "$topic" "$work/$side.$n.times" &
    sub=$!
    pids+=("$sub")
    await_client "$seen"
    c0=$(cpu_ns "$pid")
    if [ "$side" = hesvik ]; then
        write_messages packets "$work/root/tmp/msgFifo" "$sent" >/dev/null
    else
        write_messages lines 4 "$sent" >/dev/null
    fi
    wait "$sub" || echo "$side: $(wc -l <"$work/$side.$n.times") of $PACKETS messages came within 600 s"
    c1=$(cpu_ns "$pid")
    rate=$(received_rate "$work/$side.$n.times")
    echo "$rate $(awk -v c=$((c1 - c0)) -v n="$PACKETS" 'BEGIN { printf "%.2f", c / 1000 / n }')" >>"$work/$side.figures"
}

# Both sides carry the same messages, numbered alike.
both_rounds() {
    local n=$1
    if [ $((n % 2)) = 1 ]; then round hesvik "$n"; round direct "$n"; else round direct "$n"; round hesvik "$n"; fi
    sent=$((sent + PACKETS))
}

# The longest body a pipe of the system's default size carries whole.
largest_body() {
    python3 -c 'import fcntl, os; r, w = os.pipe(); print(fcntl.fcntl(r, 1032) - 4)'
}

# run_size SIZE: every round of one body size, its table and its judgement.
run_size() {
    SIZE=$1
    PACKETS=${PACKETS_GIVEN:-$(awk -v b="$BYTES" -v s="$SIZE" 'BEGIN { n = s > 0 ? int(b / s) : 50000
        print (n > 50000 ? 50000 : (n < 100 ? 100 : n)) }')}
    rm -f "$work/hesvik.figures" "$work/direct.figures"
    for n in $(seq "$ROUNDS"); do
        both_rounds "$n"
    done

    # The writer alone, into a pipe that cat drains: the ceiling of both rows.
    rm -f "$work/drain"
    mkfifo "$work/drain"
    cat "$work/drain" >/dev/null &
    local drain=$! start writer_alone rate_ratio cpu_ratio
    start=$(write_messages packets "$work/drain" 0)
    wait "$drain"
    writer_alone=$(awk -v n="$PACKETS" -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", n / (b - a) }')

    printf "\n%d rounds of %d messages, bodies of %d bytes, on processors %s\n" "$ROUNDS" "$PACKETS" "$SIZE" \
        "$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)"
    printf "%-6s %20s %20s %14s %20s %20s %10s\n" round "hesvik msg/s" "mosquitto_pub msg/s" "rate ratio" \
        "hesvik CPU us/msg" "mosquitto_pub us/msg" "CPU ratio"
    paste -d ' ' "$work/hesvik.figures" "$work/direct.figures" | awk '{
        rr = ($1 + 0 > 0 && $3 + 0 > 0) ? sprintf("%.2f", $1 / $3) : "-"
        cr = ($4 + 0 > 0) ? sprintf("%.2f", $2 / $4) : "-"
        printf "%-6d %20s %20s %14s %20s %20s %10s\n", NR, $1, $3, rr, $2, $4, cr }' | tee "$work/table"
    printf "writer alone into a drained pipe: %s messages / s\n" "$writer_alone"
    rate_ratio=$(awk '{ print $4 }' "$work/table" | median)
    cpu_ratio=$(awk '{ print $7 }' "$work/table" | median)
    judge "rate through hesvik, $SIZE-byte bodies" "median ratio ${rate_ratio}x (medians $(cut -d' ' -f1 "$work/hesvik.figures" | median) against $(cut -d' ' -f1 "$work/direct.figures" | median) messages / s)" \
        ">= ${GOAL_RATE}x mosquitto_pub's" "$rate_ratio" ">=" "$GOAL_RATE"
    judge "hesvik CPU per message, $SIZE-byte bodies" "median ratio ${cpu_ratio}x (medians $(cut -d' ' -f2 "$work/hesvik.figures" | median) against $(cut -d' ' -f2 "$work/direct.figures" | median) us)" \
        "<= ${GOAL_CPU}x mosquitto_pub's" "$cpu_ratio" "<=" "$GOAL_CPU"
}

# fresh_size SIZE: the same comparison with a hesvik started afresh for
# each of FRESH_RUNS runs (its first packets, its buffers and its link to the
# broker all new), FRESH_PACKETS messages a run written as fast as the writer
# can, against the long-lived mosquitto_pub; the sides in turns as above.
fresh_size() {
    SIZE=$1
    PACKETS=$(awk -v b="$BYTES" -v s="$SIZE" -v p="$FRESH_PACKETS" 'BEGIN { n = s > 0 ? int(b / s) : p
        print (n > p ? p : (n < 100 ? 100 : n)) }')
    rm -f "$work/hesvik.figures" "$work/direct.figures"
    local n rate_ratio
    for n in $(seq "$FRESH_RUNS"); do
        sent=0
        [ $((n % 2)) = 1 ] || round direct "$n"
        start_relay "$work/fresh.$n.log"
        play "$work/fresh.$n.log"
        round hesvik "$n"
        end_processes "$relay"
        [ $((n % 2)) = 0 ] || round direct "$n"
    done
    printf "\n%d runs of %d messages, bodies of %d bytes, each through a hesvik started for it\n" \
        "$FRESH_RUNS" "$PACKETS" "$SIZE"
    printf "%-6s %20s %20s %14s\n" run "hesvik msg/s" "mosquitto_pub msg/s" "rate ratio"
    paste -d ' ' "$work/hesvik.figures" "$work/direct.figures" | awk '{
        rr = ($1 + 0 > 0 && $3 + 0 > 0) ? sprintf("%.2f", $1 / $3) : "-"
        printf "%-6d %20s %20s %14s\n", NR, $1, $3, rr }' | tee "$work/table"
    rate_ratio=$(awk '{ print $4 }' "$work/table" | median)
    judge "rate through a fresh hesvik, $SIZE-byte bodies" "median ratio ${rate_ratio}x (lowest $(awk '{ print $4 }' "$work/table" | sort -g | head -1)x)" \
        ">= ${GOAL_RATE}x mosquitto_pub's" "$rate_ratio" ">=" "$GOAL_RATE"
}

PACKETS_GIVEN=${PACKETS:-}
for size in $SIZES; do
    [ "$size" = largest ] && size=$(largest_body)
    run_size "$size"
done
# Two relays would share one client id: the long-lived one goes first.
end_processes "$relay"
for size in $SIZES; do
    [ "$size" = largest ] && size=$(largest_body)
    fresh_size "$size"
done
exec 4>&-
judged
