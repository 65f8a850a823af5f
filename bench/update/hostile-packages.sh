#!/usr/bin/env bash
# Time and peak memory of refusing small hostile update packages: the
# package tool (`valdupdate decode`, the reader dravik's worker runs, with
# its tar) against a bare `tar -t` listing of the same package. Target: each
# refused within 30 s, reader and tar under 200 MB.
#   bench/update/hostile-packages.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
tool=$build/controller/cloud/valdupdate
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import lzma, sys
work = sys.argv[1]

def header(name, size, kind=b'0'):
    h = bytearray(512)
    h[0:len(name)] = name
    h[100:108] = b'0000644\0'; h[108:116] = b'0000000\0'; h[116:124] = b'0000000\0'
    h[124:136] = b'%011o\0' % size
    h[136:148] = b'00000000000\0'
    h[148:156] = b' ' * 8
    h[156:157] = kind
    h[257:265] = b'ustar\x0000'
    h[148:156] = b'%06o\0 ' % sum(h)
    return bytes(h)

def pad(size):
    return b'\0' * ((512 - size % 512) % 512)

def unknown_keywords(out):
    record, count = b'6 a=v\n', (100 << 20) // 6
    out.write(header(b'PaxHeaders/m', len(record) * count, b'x'))
    for left in range(count, 0, -65536):
        out.write(record * min(left, 65536))
    out.write(pad(len(record) * count) + header(b'm', 0))

def long_names(byte):
    def write(out):
        for i in range(10000):
            number = b'%d' % i
            name = byte * (4000 - len(number)) + number + b'\0'
            out.write(header(b'././@LongLink', 4001, b'L') + name + pad(len(name)) + header(number, 0))
    return write

for name, write in (('unknown-keywords', unknown_keywords), ('control-names', long_names(b'\x01')),
                    ('long-names', long_names(b'n'))):
    with lzma.open('%s/%s.tar.xz' % (work, name), 'wb') as out:
        write(out)
        out.write(b'\0' * 1024)
PY

measure() {
    python3 - "$@" <<'PY'
import os, subprocess, sys, time
start = time.monotonic()
child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, status, usage = os.wait4(child.pid, 0)
print('%6.1f s %7.1f MB' % (time.monotonic() - start, usage.ru_maxrss / 1024), end='')
PY
}

printf '%-18s %9s %10s   %s\n' package size reader+tar 'bare tar -t'
for package in "$work"/*.tar.xz; do
    printf '%-18s %9d ' "$(basename "$package" .tar.xz)" "$(stat -c %s "$package")"
    rm -rf "$work/out"
    measure "$tool" decode "$package" "$work/out"
    printf '   '
    measure tar -t --warning=no-unknown-keyword -J -f "$package"
    echo
done
