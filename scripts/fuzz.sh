#!/usr/bin/env bash
# Fuzzes the readers of outside input, side by side, each for a bounded time:
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default 30 seconds each, every target)
# Targets: nrbf (the save file), maze (the level files), feed (the catalogue's XML and the
# picture headers), script (automation lines), settings (the device's settings file). Seeds are copies of sample inputs in a temporary
# corpus; crashes land in build-fuzz/fuzz-artifacts/. WHEELIX_FUZZ_BUILD and WHEELIX_FIXTURES
# override the paths; WHEELIX_FUZZ_JOBS the build's parallel jobs.
set -euo pipefail

seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(nrbf maze feed script settings)
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WHEELIX_FUZZ_BUILD:-$root/build-fuzz}"
fixtures="${WHEELIX_FIXTURES:-$root/tests/fixtures}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DWHEELIX_FUZZ=ON -DWHEELIX_TESTS=OFF \
  -DWHEELIX_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${WHEELIX_FUZZ_JOBS:-$(nproc)}" \
  --target "${targets[@]/#/fuzz_}" -- --no-print-directory

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

seed() {  # seed TARGET: fills the target's corpus
    local corpus="$work/$1"
    mkdir -p "$corpus"
    case "$1" in
        nrbf) cp "$fixtures"/nrbf/*.dat "$fixtures"/nrbf/*.bin "$corpus"/ ;;
        maze) cp "$root"/games/maze/assets/levels/*.json "$corpus"/ ;;
        feed) cp "$root"/fuzz/seeds/feed/* "$corpus"/ ;;
        settings) cp "$root"/fuzz/seeds/settings/* "$corpus"/ ;;
        script)
            # One line of the project's own scripts per seed.
            local n=0 line
            while IFS= read -r line; do
                n=$((n + 1))
                printf '%s' "$line" >"$corpus/line-$n"
            done < <(cat "$root"/tests/e2e/*.script "$root"/games/*/e2e/*.script | sort -u)
            ;;
    esac
}

# The targets run side by side, one process each: on a small machine they share its cores
# for the same wall time rather than queueing.
pids=()
for t in "${targets[@]}"; do
    seed "$t"
    # The script lines are short; the save files and levels are a few kilobytes.
    max_len=16384
    [ "$t" = script ] && max_len=512
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/$t-" -print_final_stats=1 "$work/$t" >"$work/$t.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    t="${targets[$i]}"
    if wait "${pids[$i]}"; then
        echo "== fuzz_$t: ${seconds} s, no finding"
    else
        status=1
        echo "== fuzz_$t: FINDING (input in $artifacts/$t-*)"
        grep -v -E "^#[0-9]+" "$work/$t.log" | tail -n 40
    fi
    grep -E "^stat::(number_of_executed_units|peak_rss_mb)" "$work/$t.log" | sort -u || true
done
exit $status
