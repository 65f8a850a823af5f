#!/usr/bin/env bash
# Refusal of hostile system-update packages: each is built here, read by
# `valdupdate decode` (the reader dravik's worker runs) on two processors
# (the first two of the caller's: `taskset -c 4,5 ...` runs it on 4 and 5),
# and judged, each goal on a line of its own with its figure:
#   refused    a clean refusal: exit status 1 with one of the reader's
#              refusal lines; a crash (a signal, status 128 or more, a
#              sanitizer's report) or a time-out is a miss, not a refusal;
#   time       within GOAL_SECONDS (default 5), printed beside one plain
#              read of the package's bytes (`cat`, its floor);
#   memory     peak within GOAL_MB (default 200);
#   left       nothing extracted, nothing left beside the output folder or
#              in the reader's temporary folder or its payload folder
#              (VALD_UPDATE_PAYLOAD_DIR, pointed into the scratch folder).
# The signed package as made must be read (the control). Ends with status
# 1 when a goal is missed. Given a sanitizer build folder, it reads the
# packages with that build's reader.
#   bench/update/hostile-packages.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
tool=$build/controller/cloud/valdupdate
[ -x "$tool" ] || { echo "build first (scripts/build)"; exit 1; }
GOAL_SECONDS=${GOAL_SECONDS:-5}
GOAL_MB=${GOAL_MB:-200}

. "$top/bench/bench-common.sh"
cpus=$(first_cpus 2)

# A signed package to change after signing, and the key it is checked with.
openssl genpkey -algorithm ed25519 -out "$work/key.pem" 2>/dev/null
openssl pkey -in "$work/key.pem" -pubout -out "$work/key.pub.pem"
export VALD_UPDATE_PUBLIC_KEY=$work/key.pub.pem
mkdir "$work/stage"
printf 'new app' >"$work/stage/app"
printf 'ADD,app,/usr/bin\n' >"$work/stage/vald_LinuxUpdate.txt"
"$tool" create "$work/stage" signed.tar "$work/key.pem" >/dev/null 2>&1
mkdir "$work/pkg"

python3 - "$work" <<'PY'
import base64, bz2, gzip, os, sys, tarfile
work = sys.argv[1]
pkg = os.path.join(work, 'pkg')

def header(name, size, kind=b'0', mode=b'0000644'):
    h = bytearray(512)
    h[0:len(name)] = name
    h[100:108] = mode + b'\0'; h[108:116] = b'0000000\0'; h[116:124] = b'0000000\0'
    h[124:136] = b'%011o\0' % size
    h[136:148] = b'00000000000\0'
    h[148:156] = b' ' * 8
    h[156:157] = kind
    h[257:265] = b'ustar\x0000'
    h[148:156] = b'%06o\0 ' % sum(h)
    return bytes(h)

def pad(data):
    return data + b'\0' * ((512 - len(data) % 512) % 512)

def fake_header(size):
    return (b'vald-update 1\npayload-size %d\npayload-sha256 %s\nsignature %s\n'
            % (size, b'5a' * 32, base64.b64encode(b'B' * 64)))

def container(head, payload):
    return (header(b'vald_update.hdr', len(head)) + pad(head)
            + header(b'vald_update.payload', len(payload)) + pad(payload) + b'\0' * 1024)

def earlier(members):
    return header(base64.b64encode(b'vald_LinuxUpdate.sig'), 64) + pad(b'B' * 64) + members

def empty_members(count):
    return b''.join(header(b'm%d' % i, 0) for i in range(count)) + b'\0' * 1024

def global_headers(count):
    records = b'6 a=v\n' * 40000
    return (b''.join(header(b'GlobalHead.%d' % i, len(records), b'g') + pad(records) for i in range(count))
            + header(b'm', 0) + b'\0' * 1024)

def write(name, data):
    with open(os.path.join(pkg, name), 'wb') as f:
        f.write(data)

for count in (1000, 10000):
    members = empty_members(count)
    write('%d-members-earlier-form' % count, gzip.compress(earlier(members)))
    write('%d-members-fake-signature' % count, container(fake_header(len(members)), gzip.compress(members)))
members = global_headers(50)
write('50-global-headers-earlier-form', bz2.compress(earlier(members)))
write('50-global-headers-fake-signature', container(fake_header(len(members)), bz2.compress(members)))

size = 4000 << 20
for name, head in (('4000MiB-zeros-fake-signature',
                    header(b'vald_update.hdr', len(fake_header(size))) + pad(fake_header(size))
                    + header(b'vald_update.payload', size)),
                   ('4000MiB-zeros-earlier-form', earlier(header(b'payload.img', size)))):
    write(name, head)
    os.truncate(os.path.join(pkg, name), len(head) + size + 1024)

# The signed package, changed after signing: a member's mode (the payload
# of the signed size, refused by its digest), an added folder (a payload of
# another size, refused by it).
signed = open(os.path.join(work, 'stage', 'signed.tar'), 'rb').read()
head_size = int(signed[124:135], 8)
head = signed[512:512 + head_size]
at = 512 + len(pad(head))
payload = signed[at + 512:at + 512 + int(signed[at + 124:at + 135], 8)]

def members_of(archive):
    at, out = 0, []
    while archive[at:at + 512].strip(b'\0'):
        size = int(archive[at + 124:at + 135], 8)
        out.append(archive[at:at + 512 + len(pad(b'x' * size))] if size else archive[at:at + 512])
        at += 512 + len(pad(b'x' * size)) if size else 512
    return out

def reheader(h, mode):
    h = bytearray(h[:512])
    h[100:108] = mode + b'\0'
    h[148:156] = b' ' * 8
    h[148:156] = b'%06o\0 ' % sum(h)
    return bytes(h)

app = base64.b64encode(b'app')
changed = b''.join(reheader(m, b'0004777') + m[512:] if m[:len(app) + 1] == app + b'\0' else m
                   for m in members_of(payload))
# Filled to the signed size with tar's own end blocks: only the digest
# can tell it from the signed payload.
changed += b'\0' * (len(payload) - len(changed))
assert len(changed) == len(payload) and changed != payload
write('signed-mode-changed-to-04777-same-size', container(head, changed))
added = b''.join(members_of(payload)) + header(b'open/', 0, b'5', b'0000777') + b'\0' * 1024
write('signed-0777-folder-added', container(head, added))
PY
mkfifo "$work/pkg/fifo"
ln -s "$work/stage/signed.tar" "$work/pkg/link-to-signed-package"

# What the reader prints when it refuses a package, and what a crash leaves.
refusal='problem extracting the tar file|list of files in the|update refused|problem decoding the update file'
crash='Sanitizer|runtime error:|terminated by signal|Aborted|Segmentation fault'

# Seconds and peak KiB of one command on the processors, in $work/m/time;
# its stderr in $work/m/err; its exit status in $status (124 and up:
# timed out or killed by a signal, as /usr/bin/time reports either).
mkdir "$work/m" "$work/tmp"
measure() {
    status=0
    VALD_UPDATE_PAYLOAD_DIR=$work/tmp \
        /usr/bin/time -f '%e %M' -o "$work/m/time" timeout -s KILL 60 taskset -c "$cpus" "$@" \
        >/dev/null 2>"$work/m/err" || status=$?
}

# Every path under the scratch folder but the measurements.
listing() { find "$work" -path "$work/m" -prune -o -print | sort; }

echo "== valdupdate decode of hostile packages on processors $cpus"
# The control: the signed package as made is read, so that the refusals
# below are the packages' doing and not a reader that refuses everything.
TMPDIR=$work/tmp measure "$tool" decode "$work/stage/signed.tar" "$work/out"
judge "signed package as made (control)" "exit status $status" "read: exit status 0" "$status" "<=" 0
for package in "$work"/pkg/*; do
    name=$(basename "$package")
    rm -rf "$work/out" "$work/tmp"/* "$work/tmp"/.[!.]* 2>/dev/null || true
    if [ -f "$package" ] && [ ! -L "$package" ]; then
        floor="$( { /usr/bin/time -f '%e' taskset -c "$cpus" cat "$package" >/dev/null; } 2>&1 | tail -1) s"
        bytes="$(stat -c %s "$package") bytes"
    else
        floor="no plain read (not a plain file)"; bytes=$( [ -L "$package" ] && echo "a link" || echo "a FIFO")
    fi
    listing >"$work/m/before"
    TMPDIR=$work/tmp measure "$tool" decode "$package" "$work/out"
    read -r secs kib < <(grep -E '^[0-9.]+ [0-9]+$' "$work/m/time" | tail -1) || { secs=-; kib=-; }
    mb=$(awk -v k="$kib" 'BEGIN { if (k ~ /^[0-9]+$/) printf "%.1f", k / 1024; else print "-" }')
    # What the read left: anything new but the output folder itself, which
    # must be empty or gone.
    listing | comm -13 "$work/m/before" - | grep -vxF "$work/out" >"$work/m/left" || true
    left=$(wc -l <"$work/m/left")
    said=$(grep -E "$refusal" "$work/m/err" | head -1 | sed "s|$work/||g" || true)
    if [ "$status" -ge 124 ] && awk -v s="$secs" 'BEGIN { exit !(s >= 60) }'; then
        refused=0; how="killed at the 60 s time-out (exit status $status), not a refusal"
    elif grep -qE "$crash" "$work/m/err" "$work/m/time"; then
        refused=0; how="crashed, exit status $status: $(grep -E "$crash" "$work/m/err" "$work/m/time" -h | head -1)"
    elif [ "$status" -ge 124 ]; then
        refused=0; how="exit status $status (a signal), not a refusal"
    elif [ "$status" = 1 ] && [ -n "$said" ]; then
        refused=1; how="exit status 1, \"$said\""
    elif [ "$status" = 0 ]; then
        refused=0; how="accepted (exit status 0)"
    else
        refused=0; how="exit status $status without a refusal line"
    fi
    echo "-- $name ($bytes)"
    judge "$name refused" "$how" "exit status 1 with a refusal line, no crash" "$refused" ">=" 1
    judge "$name time" "$secs s (one plain read of its bytes: $floor)" "within $GOAL_SECONDS s" "$secs" "<=" "$GOAL_SECONDS"
    judge "$name peak memory" "$mb MB" "within $GOAL_MB MB" "$mb" "<=" "$GOAL_MB"
    judge "$name left behind" "$left paths$( [ "$left" = 0 ] || echo ": $(head -3 "$work/m/left" | sed "s|$work/||" | tr '\n' ' ')")" \
        "nothing" "$left" "<=" 0
done
echo "$missed goals missed"
judged
