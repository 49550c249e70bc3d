#!/usr/bin/env bash
# Makes the fuzz seeds that come from the genuine reference tables (../shared/reference,
# or GARMA_SHARED_DIR) and writes them to the seeds of both targets,
# src/platform/pdx/fuzz/seeds/reader/ and .../writer/ (a genuine table is a good start for
# the reader and for the writer's round trip), so the committed seeds can be made again.
# The other seeds (small tables made by hand, inputs that once found a bug) are kept as
# committed. Each seed is one bundle (the format reader_fuzz.cpp reads:
# "PDXF", then per file a 3-byte extension, a little-endian 32-bit length and the bytes),
# every file cut to its share of the fuzzers' maximum input length (24576 bytes).
#
#   scripts/fuzz-seeds.sh
set -euo pipefail
cd "$(dirname "$0")/.."
shared="${GARMA_SHARED_DIR:-../shared}/reference/bde-samples"
seeds=src/platform/pdx/fuzz/seeds
max=24576
[ -d "$shared" ] || { echo "no reference tables at $shared" >&2; exit 1; }

byte() { printf "\\x$(printf %02x "$1")"; }
le32() { byte $(($1 & 255)); byte $((($1 >> 8) & 255)); byte $((($1 >> 16) & 255)); byte $((($1 >> 24) & 255)); }

# bundle NAME EXT=FILE[:LIMIT] ...
bundle() {
  local name=$1
  shift
  {
    printf 'PDXF'
    for spec in "$@"; do
      local ext=${spec%%=*} rest=${spec#*=}
      local file=${rest%%:*} limit=$max
      [ "$rest" != "$file" ] && limit=${rest#*:}
      local size
      size=$(stat -c %s "$shared/$file")
      local take=$((size < limit ? size : limit))
      printf '%s' "$ext"
      for ((i = ${#ext}; i < 3; i++)); do byte 0; done
      le32 "$take"
      head -c "$take" "$shared/$file"
    done
  } >"$seeds/reader/$name.bundle"
  local total
  total=$(stat -c %s "$seeds/reader/$name.bundle")
  if [ "$total" -gt "$max" ]; then
    echo "$name: $total bytes, more than $max" >&2
    exit 1
  fi
  cp "$seeds/reader/$name.bundle" "$seeds/writer/$name.bundle"
  echo "$seeds/{reader,writer}/$name.bundle: $total bytes"
}

# An encrypted table with its encrypted blob file.
bundle encrypted_memo DB=encrypt/encryptedmemo.db MB=encrypt/encryptedmemo.mb:20400
# A table with an .X06/.Y06 pair and a blob file whose blocks are shared by small values.
bundle customer_x06 DB=db/CUSTOMER.DB X06=db/CUSTOMER.X06 Y06=db/CUSTOMER.Y06 MB=db/CUSTOMER.MB:6100
# A table with two secondary index pairs.
bundle c_two_indexes DB=joins/C.DB X02=joins/C.X02 Y02=joins/C.Y02 X03=joins/C.X03 Y03=joins/C.Y03
# Keyed tables with a blob file and a primary index.
bundle hercules_keyed DB=db/HERCULES.DB PX=db/HERCULES.PX MB=db/HERCULES.MB
bundle graphic_keyed DB=fields/graphic240.db PX=fields/graphic240.px MB=fields/graphic240.mb:14300
# A composite case-insensitive index (.XG0/.YG0) on a larger table, cut short.
bundle areacodes_xg0 DB=db/AREACODES.DB:16000 PX=db/AREACODES.PX:2000 XG0=db/AREACODES.XG0:4000 YG0=db/AREACODES.YG0:2500
