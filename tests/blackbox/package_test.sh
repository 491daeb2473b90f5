#!/bin/bash
# The release package: scripts/package makes it from the built Bix.exe; the test checks the checksum,
# unpacks it and compares its files, reads the program's import table, and then has the driver check the
# unpacked program's version record and manifest and start it under Wine from the unpacked folder.
# Usage: package_test.sh <bix_blackbox.exe> <Bix.exe> <work folder> <objdump>
set -u
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
driver=$1 bix=$2 work=$3 objdump=$4
fail() { echo "package_test: FAIL: $*"; exit 1; }
for tool in zip unzip sha256sum; do command -v $tool > /dev/null || fail "$tool is missing (scripts/setup installs it)"; done
dir=$work/package
rm -rf "$dir"
mkdir -p "$dir"
"$repo/scripts/package" --exe "$bix" --out "$dir/out" || fail "scripts/package failed"
(cd "$dir/out" && sha256sum -c Bix-1.55.zip.sha256) || fail "the checksum does not match the zip"
echo "ok   checksum file beside the zip matches"
listing=$(unzip -Z1 "$dir/out/Bix-1.55.zip" | sort | tr '\n' ' ')
[ "$listing" = "Bix.exe ReadMe.htm dWords.txt " ] || fail "the zip holds: $listing"
echo "ok   the zip holds Bix.exe, ReadMe.htm and dWords.txt"
unzip -q "$dir/out/Bix-1.55.zip" -d "$dir/unpacked" || fail "cannot unpack"
cmp "$dir/unpacked/Bix.exe" "$bix" || fail "the packed Bix.exe differs from the build"
cmp "$dir/unpacked/ReadMe.htm" "$repo/resources/ReadMe.htm" || fail "the packed ReadMe.htm differs"
cmp "$dir/unpacked/dWords.txt" "$repo/resources/dWords.txt" || fail "the packed dWords.txt is not the master copy"
echo "ok   the unpacked files are the build's program, the help page and the master word list"
cmake -DEXE="$dir/unpacked/Bix.exe" -DOBJDUMP="$objdump" -P "$here/check_imports.cmake" ||
    fail "the unpacked program imports a DLL that is not a system DLL"
echo "ok   the unpacked program imports system DLLs only"
BIX_UNPACKED=$dir/unpacked/ "$repo/scripts/lib/wine-run" "$driver" package_unpacked "$bix" "$work"
