#!/usr/bin/env bash
# Tags read per song by the tag reader against ffprobe on the same 1,000 songs:
# one generated, tagged 5-second MP3 copied under 1,000 names.
#   bash scripts/bench-tags.sh [path/to/arcovex_bench]
set -euo pipefail

bench=${1:-build/bench/arcovex_bench}
[ -x "$bench" ] || { echo "no benchmark binary at $bench (build first, or pass its path)" >&2; exit 1; }

folder=$(mktemp -d /tmp/arcovex-tagbench.XXXXXX)
trap 'rm -rf "$folder"' EXIT

ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=5 -id3v2_version 3 -write_id3v1 1 \
  -metadata title=Song -metadata artist=Band -metadata album=Record -metadata date=2001 \
  -metadata track=5/9 -metadata genre=Rock "$folder/song0.mp3"
for i in $(seq 1 999); do cp "$folder/song0.mp3" "$folder/song$i.mp3"; done

# Warm the page cache so both readers start alike.
cat "$folder"/*.mp3 >/dev/null

start=$(date +%s%N)
for f in "$folder"/*.mp3; do ffprobe -v error -show_format "$f" >/dev/null; done
end=$(date +%s%N)
ffprobe_us=$(( (end - start) / 1000 / 1000 ))

ours_us=$(TAG_BENCH_FOLDER="$folder" "$bench" --benchmark_filter='BM_TagsPerSongInFolder$' \
            --benchmark_format=json 2>/dev/null |
          python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["per_song"] * 1e6)')

python3 - "$ffprobe_us" "$ours_us" <<'EOF'
import sys
ffprobe, ours = float(sys.argv[1]), float(sys.argv[2])
print(f"ffprobe -show_format: {ffprobe:9.1f} us per song (a process per song)")
print(f"tag reader:           {ours:9.1f} us per song")
print(f"ratio:                {ffprobe / ours:9.1f} x")
EOF
