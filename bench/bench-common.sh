# Shared by the benchmark scripts: sourced after they set `top` and `build`.
# Gives a scratch folder $work removed at exit, the list $pids of background
# processes killed at exit, a free loopback port, a process's CPU time, a
# bounded wait, the simulated unit and the medians and trends the benchmarks
# judge by.
work=$(mktemp -d)
pids=()
# end_processes PID...: SIGTERM and SIGCONT (one stopped goes on to its
# end), up to five seconds to go, then SIGKILL; each is waited for.
end_processes() {
    local p left
    [ "$#" -gt 0 ] || return 0
    for p; do kill -TERM "$p" 2>/dev/null || true; kill -CONT "$p" 2>/dev/null || true; done
    for _ in $(seq 50); do
        left=0
        for p; do case $(ps -o stat= -p "$p" 2>/dev/null) in '' | Z*) ;; *) left=1 ;; esac; done
        [ "$left" = 1 ] || break
        sleep 0.1
    done
    for p; do kill -KILL "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
}
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# Ctrl-C ends the benchmark, and the exit trap all it started, whatever a
# child in the foreground made of the signal (timeout or a client may end
# with a status of its own, after which the shell would go on).
trap 'exit 130' INT TERM

# free_port [tcp]: a free loopback port, UDP unless asked for TCP.
free_port() {
    python3 -c 'import socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_STREAM if sys.argv[1] == "tcp" else socket.SOCK_DGRAM)
s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' "${1:-udp}"
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
clk_tck=$(getconf CLK_TCK)

# The first N processors of the caller's affinity, as a taskset list: a
# benchmark that runs "on two processors" stays inside what it was given.
first_cpus() {
    awk -v n="$1" '/^Cpus_allowed_list:/ {
        k = split($2, parts, ","); out = ""; got = 0
        for (i = 1; i <= k && got < n; i++) {
            m = split(parts[i], r, "-"); hi = m > 1 ? r[2] : r[1]
            for (c = r[1] + 0; c <= hi && got < n; c++) { out = out (got ? "," : "") c; got++ }
        }
        print out }' /proc/self/status
}

# busy_loops COUNT: COUNT busy loops (killed at exit), spread one by one over
# the processors of the caller's affinity, each pinned to its own, so that
# whatever the benchmark then starts shares those processors with them.
busy_loops() {
    local cpus i
    read -ra cpus < <(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0)))')
    for i in $(seq 0 $(($1 - 1))); do
        taskset -c "${cpus[$((i % ${#cpus[@]}))]}" sh -c 'while :; do :; done' &
        pids+=("$!")
    done
}

# wait_for SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; status 1 when it still fails after SECONDS.
wait_for() {
    local tenths=$(($1 * 10))
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# The test camera and microphone the benchmarks feed dravik with.
test_camera='videotestsrc is-live=true ! video/x-raw,format=I420,width=1280,height=720,framerate=30/1 ! jpegenc'
test_microphone='audiotestsrc is-live=true'

# The test camera as the camera module delivers it: motion JPEG at 30 fps,
# sent as RTP/JPEG by a process of its own, VALD_CAMERA_SOURCE set to take it.
# camera_from_outside [PATTERN]: videotestsrc's pattern, its colour bars by default.
camera_from_outside() {
    local port
    port=$(free_port)
    gst-launch-1.0 -q videotestsrc is-live=true pattern="${1:-smpte}" \
        ! video/x-raw,format=I420,width=1280,height=720,framerate=30/1 ! jpegenc ! rtpjpegpay \
        ! udpsink host=127.0.0.1 port="$port" >"$work/camera.log" 2>&1 &
    pids+=("$!")
    export VALD_CAMERA_SOURCE="udpsrc address=127.0.0.1 port=$port caps=\"application/x-rtp,media=video,\
clock-rate=90000,encoding-name=JPEG,payload=26,a-framerate=(string)30\" ! rtpjpegdepay"
}

# The running unit: scripts/run on the scratch root $work/sim, every port of
# its own (the recorder's in $rec, lumaris's RTSP port in $rtsp), nothing
# built. Sets $run_pid (the caller ends it) and $run_out, its output.
start_unit() {
    local p=()
    for _ in 1 2 3 4 5 6; do p+=("$(free_port)"); done
    rec=${p[4]} rtsp=$(free_port tcp)
    run_out=$work/run.out
    env -u DISPLAY SIM_ROOT="$work/sim" VALD_RUN_NO_BUILD=1 VALD_BUILD_DIR="$build" \
        MQTT_PORT="$(free_port tcp)" VALD_RTSP_PORT="$rtsp" VALD_UI_VIDEO_PORT="${p[2]}" \
        VALD_STREAM_VIDEO_PORT="${p[3]}" VALD_LUMARIS_RTP_PORT="${p[3]}" VALD_RECORDER_VIDEO_PORT="$rec" \
        VALD_RTSP_UDP_PORT="${p[5]}" VALD_REEL_VIDEO_PORT="${p[1]}" \
        "$top/scripts/run" >"$run_out" 2>&1 &
    run_pid=$!
}
# Waits for the unit of start_unit to run: reads its sim.env, and dravik's
# pid into $dravik once dravik is on the bus. Status 1 when it does not come.
unit_ready() {
    wait_for 300 grep -qs "The unit is running" "$run_out" || { cat "$run_out"; echo "scripts/run did not start"; return 1; }
    . "$work/sim/sim.env"
    dravik=$(grep -oE 'started dravik \(pid [0-9]+' "$run_out" | grep -oE '[0-9]+$' | tail -n 1)
    wait_for 120 dravik_on_bus || { echo "dravik (pid $dravik) is not on the bus"; return 1; }
}
dravik_on_bus() {
    busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" call org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus GetConnectionUnixProcessID s com.valdrix.Dravik 2>/dev/null | grep -qw "$dravik"
}

# A private system bus on $work/run/bus, exported as DBUS_SYSTEM_BUS_ADDRESS.
start_system_bus() {
    mkdir -p "$work/run"
    local out
    out=$(dbus-daemon --fork --print-address=1 --print-pid=1 \
        --config-file="$top/tests/support/conf/system-bus.conf" --address="unix:path=$work/run/bus")
    DBUS_SYSTEM_BUS_ADDRESS=$(echo "$out" | sed -n 1p)
    export DBUS_SYSTEM_BUS_ADDRESS
    pids+=("$(echo "$out" | sed -n 2p)")
}

# The simulated unit laid out in $work with its private system bus, exported
# for dravik, its three video ports in $ui, $rec and $srv, and a broker port
# of its own (nothing listens: another run's broker is none of its business).
sim_unit() {
    cp -a "$top/platform/sim/root/." "$work/"
    mkdir -p "$work/run"
    start_system_bus
    export VALD_SIM_ROOT=$work VALD_SIM_BIN=$top/platform/sim/bin VALD_STANDIN_LOG=$work/standin.log
    ui=$(free_port) rec=$(free_port) srv=$(free_port)
    export VALD_UI_VIDEO_PORT=$ui VALD_RECORDER_VIDEO_PORT=$rec VALD_STREAM_VIDEO_PORT=$srv
    VALD_LOCAL_MQTT_PORT=$(free_port tcp)
    export VALD_LOCAL_MQTT_PORT
}

# The median of the numbers on standard input (one or more a line); "-" when
# there is none or one is no number (not measured).
median() {
    tr -s ' \t' '\n\n' | awk 'NF == 0 { next } $1 !~ /^[-+]?[0-9.]+([eE][-+]?[0-9]+)?$/ { bad = 1 } { a[++n] = $1 }
        END { if (!n || bad) { print "-"; exit }
              for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
              print n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }'
}

# One judged figure, in the line every benchmark prints:
#   WHAT: FIGURE (goal GOAL): met | NOT met
# judge WHAT FIGURE GOAL VALUE OP LIMIT, OP one of <= < >= >; a value that
# is no number ("-": not measured) is not met. $missed counts the misses.
missed=0
judge() {
    local what=$1 figure=$2 goal=$3 value=$4 op=$5 limit=$6 met
    met=$(awk -v v="$value" -v op="$op" -v l="$limit" 'BEGIN {
        if (v !~ /^[-+]?[0-9.]+([eE][-+]?[0-9]+)?$/) { print 0; exit }
        v += 0; l += 0
        print (op == "<=" ? v <= l : op == "<" ? v < l : op == ">=" ? v >= l : v > l) ? 1 : 0 }')
    if [ "$met" = 1 ]; then
        printf "%s: %s (goal %s): met\n" "$what" "$figure" "$goal"
    else
        printf "%s: %s (goal %s): NOT met\n" "$what" "$figure" "$goal"
        missed=$((missed + 1))
    fi
}
# Exit status of a benchmark: 1 when a goal was missed.
judged() { [ "$missed" -eq 0 ]; }

# Memory over rounds, judged by its trend rather than by two single samples
# (one sample swings by several MB with the allocator's arenas): FILE holds
# "round MB" lines; the first tenth of the rounds warms up, at least one
# round or the count given as a second argument. Prints, of the rounds
# after the warm-up: the median of the last third less that of the first
# third, the two medians, the least-squares slope in MB per round, the two
# thirds' rounds and the count of rounds; or "-" when there are too few.
# The slope is fitted to each round's median with its two neighbours: a
# round whose memory the allocator held for a while (one sample 8 MB up,
# the next back) is no trend, where a leak's rise passes such a median
# unchanged.
trend_figures() {
    awk -v least="${2:-1}" '
        function median(a, lo, hi,    i, j, n, t, b) {
            n = 0
            for (i = lo; i <= hi; i++) b[++n] = a[i]
            for (i = 2; i <= n; i++) for (j = i; j > 1 && b[j - 1] > b[j]; j--) { t = b[j]; b[j] = b[j - 1]; b[j - 1] = t }
            return n % 2 ? b[(n + 1) / 2] : (b[n / 2] + b[n / 2 + 1]) / 2
        }
        function median3(a, b, c) { return a > b ? (b > c ? b : (a > c ? c : a)) : (a > c ? a : (b > c ? c : b)) }
        $1 ~ /^[0-9]+$/ && $1 > 0 { n++; x[n] = $1; y[n] = $2 }
        END {
            if (n < 2) { print "-"; exit }
            w = int(n / 10); if (w < least) w = least
            if (w > n - 2) { print "-"; exit }
            m = n - w; third = int(m / 3); if (third < 1) third = 1
            first = median(y, w + 1, w + third); last = median(y, n - third + 1, n)
            # The rounds with both neighbours; with none such, the rounds as they are.
            lo = w + 2; hi = n - 1
            for (i = w + 1; i <= n; i++) f[i] = y[i]
            if (lo <= hi) { for (i = lo; i <= hi; i++) f[i] = median3(y[i - 1], y[i], y[i + 1]) } else { lo = w + 1; hi = n }
            for (i = lo; i <= hi; i++) { sx += x[i]; sy += f[i]; k++ }
            mx = sx / k; my = sy / k
            for (i = lo; i <= hi; i++) { sxy += (x[i] - mx) * (f[i] - my); sxx += (x[i] - mx) ^ 2 }
            slope = sxx > 0 ? sxy / sxx : 0
            printf "%.1f %.1f %.1f %.4f %d-%d %d-%d %d\n", last - first, first, last, slope, x[w + 1], x[w + third],
                x[n - third + 1], x[n], m
        }' "$1"
}

# slope WHAT FILE LIMIT_MB_PER_ROUND: the least-squares slope of memory over
# the rounds after the warm-up (a tenth of them, at least WARMUP_ROUNDS,
# default 5: the allocator's arenas grow over the first few), judged per
# round, so that a small leak misses however few the rounds (a fixed growth
# lets 0.2 MB a round pass over 20 rounds); the growth is printed beside. A
# slope over fewer than MIN_ROUNDS (default 10) rounds after the warm-up is
# not measured: a miss.
slope() {
    local what=$1 file=$2 limit=$3 least=${MIN_ROUNDS:-10} out
    local goal="slope within $limit MB per round over at least $least rounds"
    out=$(trend_figures "$file" "${WARMUP_ROUNDS:-5}")
    local growth first last slope early late rounds
    read -r growth first last slope early late rounds <<<"$out"
    if [ "$out" = - ] || [ "$rounds" -lt "$least" ]; then
        judge "$what" "not measured: ${rounds:-0} rounds after the warm-up" "$goal" - "<=" "$limit"
        return
    fi
    judge "$what" "$(printf "%+.4f MB per round over rounds %s-%s (median of rounds %s %.1f MB against rounds %s %.1f MB, %+.1f MB)" \
        "$slope" "${early%-*}" "${late#*-}" "$late" "$last" "$early" "$first" "$growth")" \
        "$goal" "$slope" "<=" "$limit"
}
