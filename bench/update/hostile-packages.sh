#!/usr/bin/env bash
# Refusal of hostile system-update packages: each is built here, read by
# `valdupdate decode` (the reader dravik's worker runs) on two processors,
# and checked to be refused (non-zero exit, nothing extracted, nothing left
# beside the output folder). Its time is printed beside one plain read of the
# package's bytes (`cat`, its floor), with the reader's peak memory.
# Goal: refused, within 5 s, under 200 MB.
#   bench/update/hostile-packages.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
tool=$build/controller/cloud/valdupdate
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpus=0,1
[ "$(nproc)" -ge 2 ] || cpus=0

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

# The signed package, changed after signing: a member's mode, an added folder.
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
                   for m in members_of(payload)) + b'\0' * 1024
write('signed-mode-changed-to-04777', container(head, changed))
added = b''.join(members_of(payload)) + header(b'open/', 0, b'5', b'0000777') + b'\0' * 1024
write('signed-0777-folder-added', container(head, added))
PY
mkfifo "$work/pkg/fifo"
ln -s "$work/stage/signed.tar" "$work/pkg/link-to-signed-package"

# Seconds, peak MB and exit status of one command on the two processors.
measure() {
    local out=$1; shift
    if /usr/bin/time -f '%e %M %x' -o "$out" timeout -s KILL 60 taskset -c "$cpus" "$@" >/dev/null 2>&1; then :; fi
    [ -s "$out" ] || echo "60 0 137" >"$out"
}

printf '%-36s %10s %9s %9s %9s  %-8s %s\n' package bytes floor-s reader-s peak-MB refused 'goal (refused, <5 s, <200 MB)'
met_all=yes
for package in "$work"/pkg/*; do
    name=$(basename "$package")
    rm -rf "$work/out" "$work/out".*
    if [ -f "$package" ] && [ ! -L "$package" ]; then
        floor=$( { /usr/bin/time -f '%e' taskset -c "$cpus" cat "$package" >/dev/null; } 2>&1 | tail -1)
        bytes=$(stat -c %s "$package")
    else
        floor=-; bytes=-
    fi
    measure "$work/time" "$tool" decode "$package" "$work/out"
    read -r secs kib status < <(tail -1 "$work/time")
    left=$( (find "$work/out" "$work"/out.* -mindepth 1 2>/dev/null || true) | wc -l)
    refused=no
    [ "$status" != 0 ] && [ "$left" = 0 ] && refused=yes
    mb=$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')
    met=$(awk -v r="$refused" -v s="$secs" -v m="$mb" 'BEGIN { print (r == "yes" && s < 5 && m < 200) ? "met" : "NOT met" }')
    [ "$met" = met ] || met_all=no
    printf '%-36s %10s %9s %9s %9s  %-8s %s\n' "$name" "$bytes" "$floor" "$secs" "$mb" "$refused" "$met"
done
echo "all goals met: $met_all"
