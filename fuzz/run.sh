#!/usr/bin/env bash
# Runs the fuzz targets of the fuzz preset's build (build/fuzz).
#
#   fuzz/run.sh [SECONDS] [TARGET...]      each target on its seed corpus for SECONDS (default 20)
#   fuzz/run.sh --regressions [TARGET...]  each input of fuzz/regressions/TARGET once, and the
#                                          deeply nested JSON document on every JSON reader
#
# TARGET is dig_probe, replay, template, record or preferences (default: all). The corpus is a
# temporary copy, so the tree is never changed; an input that fails is kept in
# build/fuzz/crashes/TARGET/ and the run exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/fuzz
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
all_targets=(dig_probe replay template record preferences)
json_targets=" dig_probe replay template record "

mode=time
seconds=20
if [ "${1:-}" = "--regressions" ]; then
  mode=regressions
  shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  targets=("${all_targets[@]}")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What the targets make in the temporary folder goes too, even after a crash.
mkdir "$work/tmp"
export TMPDIR="$work/tmp"

# The seed corpus of a target: its folder in fuzz/corpus, and the shipped content it reads.
seeds() {
  local target=$1
  ls -d "fuzz/corpus/$target"/*
  case $target in
    template) ls content/levels/*.json | grep -v '\.solution\.json$' ;;
    replay) ls content/levels/*.solution.json ;;
  esac
}

# {"x":[[[...]]],"y":1}, 100,000 arrays deep: a reader that recurses runs out of stack (the
# fuzz build's readers already did from about 25,000 on, the sanitize build's from 10,000).
deep_nesting() {
  local depth=100000
  printf '{"x":'
  printf '%*s' "$depth" '' | tr ' ' '['
  printf '%*s' "$depth" '' | tr ' ' ']'
  printf ',"y":1}'
}

# Keeps what libFuzzer left for a failed run and shows the end of its log.
report_failure() {
  local target=$1 log=$2 what=${3:-}
  local kept="$build/crashes/$target"
  mkdir -p "$kept"
  find "$work/$target" -maxdepth 1 -type f \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'slow-unit-*' \) \
    -exec cp {} "$kept/" \;
  tail -n 60 "$log" >&2
  echo "fuzz $target: ${what:+$what }FAILED (log above; inputs kept in $kept)" >&2
}

status=0
for target in "${targets[@]}"; do
  binary="$build/fuzz_$target"
  if [ ! -x "$binary" ]; then
    echo "fuzz: $binary is missing; build it with: cmake --preset fuzz && cmake --build --preset fuzz" >&2
    exit 1
  fi
  mkdir -p "$work/$target/corpus"
  log="$work/$target/log"
  if [ "$mode" = time ]; then
    seeds "$target" | xargs -I{} cp {} "$work/$target/corpus/"
    before=$(ls "$work/$target/corpus" | wc -l)
    if "$binary" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -close_fd_mask=1 \
         -print_final_stats=1 -artifact_prefix="$work/$target/" "$work/$target/corpus" \
         >"$log" 2>&1; then
      runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
      after=$(ls "$work/$target/corpus" | wc -l)
      echo "fuzz $target: ${runs:-?} inputs in ${seconds} s, corpus $before -> $after"
    else
      report_failure "$target" "$log"
      status=1
    fi
  else
    inputs=()
    if [ -d "fuzz/regressions/$target" ]; then
      inputs=("fuzz/regressions/$target"/*)
    fi
    if [[ "$json_targets" == *" $target "* ]]; then
      deep_nesting >"$work/$target/deep-nesting.json"
      inputs+=("$work/$target/deep-nesting.json")
    fi
    for input in "${inputs[@]}"; do
      if "$binary" -timeout=60 -rss_limit_mb=2048 -close_fd_mask=1 "$input" >"$log" 2>&1; then
        echo "fuzz $target: $(basename "$input") ok"
      else
        cp "$input" "$work/$target/crash-$(basename "$input")"
        report_failure "$target" "$log" "$(basename "$input")"
        status=1
      fi
    done
  fi
done
exit "$status"
