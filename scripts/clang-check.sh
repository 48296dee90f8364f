#!/usr/bin/env bash
# The clang build beside the GCC suites: the program, the converter, the
# benchmarks and the libFuzzer target compiled by clang with every warning
# an error (build-clang/), then the fuzz regression inputs replayed through
# both fuzz programs. The test suites are left to ./test.sh, which builds and
# runs them with GCC (plain and under the sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
# libclang-rt-14-dev: libFuzzer and the sanitizer runtimes; md4c: the
# benchmark's peer, so that its comparison code is compiled too.
scripts/ensure-deps.sh clang libclang-rt-14-dev libmd4c-html0-dev libmd4c-dev

build=build-clang
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS=-Werror -DCMAKE_CXX_FLAGS=-Werror -DQUORVEL_FUZZ=ON
cmake --build "$build" -j"$(nproc)" --target \
  quorvel quorvel-markup \
  quorvel_markup_bench quorvel_wiki_bench quorvel_app_bench \
  quorvel_exchange_bench quorvel_index_bench quorvel_links_window_bench \
  quorvel_links_bench quorvel_link_colour_bench \
  quorvel_markup_fuzz quorvel_markup_fuzz_replay

# Every committed regression input and seed through the replay program, and
# the regression inputs (not their .md notes) through the libFuzzer binary,
# which runs each file once and stops.
"$build/fuzz/quorvel_markup_fuzz_replay" fuzz/regressions fuzz/seeds
shopt -s nullglob
inputs=()
for f in fuzz/regressions/*; do
  [ "${f##*.}" = md ] || inputs+=("$f")
done
if [ ${#inputs[@]} -gt 0 ]; then
  "$build/fuzz/quorvel_markup_fuzz" "${inputs[@]}"
fi
echo "clang build: program, converter, benchmarks and fuzz targets compiled with -Werror;" \
     "${#inputs[@]} fuzz regression inputs replayed"
