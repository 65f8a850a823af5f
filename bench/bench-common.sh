# Shared by the benchmark scripts: sourced after they set `top` and `build`.
# Gives a scratch folder $work removed at exit, the list $pids of background
# processes killed at exit, a free loopback UDP port, and a process's CPU time.
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
clk_tck=$(getconf CLK_TCK)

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
