#!/usr/bin/env bash
# Measures the line coverage of the store (store/*.cpp, its tests, fuzz
# targets and benchmark left out) by the kept corpora of the store's fuzz
# targets and of the catalogue's (which reaches the rebuilding): builds them
# with clang's source-based coverage, runs each once over its corpus and
# prints llvm-cov's report and the functions not reached.
# Needs llvm-profdata and llvm-cov (Debian: llvm-14).
set -euo pipefail
build=${1:-build-fuzz-cov}
cd "$(dirname "$0")/.."
profdata=$(command -v llvm-profdata || command -v llvm-profdata-14)
cov=$(command -v llvm-cov || command -v llvm-cov-14)

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDISCARIA_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
  -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
cmake --build "$build" -j 2 --target fuzz_targets
profiles=$(mktemp -d)
export DISCARIA_FUZZ_DIR
DISCARIA_FUZZ_DIR=$(mktemp -d "${TMPDIR:-/tmp}/discaria-fuzz-XXXXXX")
trap 'rm -rf "$profiles" "$DISCARIA_FUZZ_DIR"' EXIT

binaries=()
for src in store/*_fuzz.cpp catalog/catalogue_fuzz.cpp; do
  folder=$(dirname "$src")
  name=$(basename "$src" .cpp)
  binaries+=("$build/$folder/$name")
  LLVM_PROFILE_FILE="$profiles/$name.profraw" "$build/$folder/$name" -runs=0 \
    "$folder/fuzz_corpus/$name" >/dev/null 2>&1
done
"$profdata" merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"
objects=()
for b in "${binaries[@]:1}"; do objects+=(-object "$b"); done
sources=$(ls store/*.cpp | grep -vE '_(test|fuzz|bench)\.cpp$|test_support\.cpp$')
"$cov" report "${binaries[0]}" "${objects[@]}" -instr-profile="$profiles/all.profdata" $sources
echo "functions not reached:"
"$cov" report "${binaries[0]}" "${objects[@]}" -instr-profile="$profiles/all.profdata" \
  -show-functions $sources | awk '$1 !~ /^(Name|File|TOTAL|-)/ && NF > 6 && $5 == $6 && $5 > 0 {print "  " $1}'
