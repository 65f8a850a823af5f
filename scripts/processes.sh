# Sourced by scripts/run: the programs it started, and how they are stopped.
#
# Each program runs in a session and process group of its own (setsid), so
# that stopping it stops what it started too: the test cloud's broker in its
# group, and the children dravik and pomelux start in groups of their own
# within their session. A program is known by its pid and its start time
# (field 22 of /proc/<pid>/stat): once it has ended its pid may be given to
# any other process, and only what was started here is ever signalled, never
# a bare pid.

declare -A start_of=()  # pid -> start time, as remembered when it was started

# The start time of a running (or not yet collected) process; fails when
# there is none with that pid.
started_at() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    # "pid (name) state ...": the name may hold blanks and parentheses.
    stat=${stat##*) }
    # shellcheck disable=SC2086
    set -- $stat
    echo "${20}"
}
remember() { start_of[$1]=$(started_at "$1" || echo gone); }
forget_start() { unset "start_of[$1]"; }

# Whether the group (and session) of the program started as pid $1 is still
# its own: its leader runs with the start time it had, or it is gone and
# only what it started may be left, whose group and session keep the number
# from any new process while they live. Another process with that pid means
# the program and all it started are gone.
group_is_ours() {
    local now
    [ -n "${start_of[$1]:-}" ] || return 1
    now=$(started_at "$1") || return 0
    [ "$now" = "${start_of[$1]}" ]
}
ours_of() { local g; for g; do group_is_ours "$g" && echo "$g"; done; return 0; }

# The members of the given programs' groups and sessions that still run (an
# ended child stays a zombie until it is waited for): "pid:group:name" each.
running_in() {
    local groups
    groups=" $(ours_of "$@" | tr '\n' ' ') "
    [ "$groups" != "  " ] || return 0
    ps -e -o pid=,pgid=,sid=,stat=,comm= | awk -v groups="$groups" \
        '$4 !~ /^Z/ && (index(groups, " " $2 " ") || index(groups, " " $3 " ")) { printf "%s:%s:%s\n", $1, $2, $5 }'
}
# A signal to a program's group and to the groups of its session.
signal_group() {
    group_is_ours "$2" || return 0
    local g
    kill "-$1" -- "-$2" 2>/dev/null || true
    for g in $(ps -e -o pgid=,sid= | awk -v s="$2" '$2 == s && $1 != s { print $1 }' | sort -u); do
        kill "-$1" -- "-$g" 2>/dev/null || true
    done
}
# SIGTERM to the given programs, last first; what still runs after ten
# seconds gets SIGKILL, and is named.
end_groups() {
    local i left
    for ((i=$#; i>=1; i--)); do signal_group TERM "${!i}"; done
    # By the clock: on a busy machine each look takes a while.
    # "return 0": a bare return in a trap handler returns the status the trap interrupted.
    local until=$((SECONDS + 10))
    while [ "$SECONDS" -lt "$until" ]; do [ -z "$(running_in "$@")" ] && return 0; sleep 0.1; done
    left=$(running_in "$@" | tr '\n' ' ')
    [ -n "$left" ] || return 0
    for i; do signal_group KILL "$i"; done
    say "still there after SIGTERM, killed (pid:group:name): $left"
}
