#!/bin/sh
# Runs a compile (through the compile cache) and, when it writes a precompiled header, writes
# the header's checksum beside it (<header>.gch.sum). The cache hashes that file in the
# header's place (CCACHE_PCH_EXTSUM): hashing the header itself, over 100 MB, took most of the
# time of each test file the cache served. The old checksum goes first, so that a compile
# stopped half-way leaves none, and the cache then hashes the header.
output=
previous=
for argument; do
  [ "$previous" = -o ] && output=$argument
  previous=$argument
done
case $output in
  *.gch) rm -f "$output.sum" ;;
  *) exec "$@" ;;
esac
"$@" || exit
checksum=$(sha256sum "$output" | cut -d ' ' -f 1) || exit
printf '%s\n' "$checksum" >"$output.sum.new" && mv -f "$output.sum.new" "$output.sum"
