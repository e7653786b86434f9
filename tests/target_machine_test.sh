#!/usr/bin/env bash
# Checks that every ELF file the build made is for the machine the build targets, so that a cross
# build cannot pass with programs built for the host.
# Usage: target_machine_test.sh <build dir> <machine as readelf names it>
set -euo pipefail
build_dir=$1
expected=$2

status=0
count=0
while IFS= read -r -d '' file; do
  [[ "$(head -c 4 "$file")" == $'\x7fELF' ]] || continue
  machine=$(readelf --file-header "$file" | sed -n 's/^ *Machine: *//p')
  count=$((count + 1))
  [[ "$machine" == "$expected" ]] || { echo "FAIL: ${file#"$build_dir"/} is for $machine"; status=1; }
done < <(find "$build_dir" -path "$build_dir/CMakeFiles" -prune -o -type f -perm -u+x -print0)
echo "$count executables checked, expected machine: $expected"
[[ $count -gt 0 ]] || { echo "FAIL: no executable found in $build_dir"; status=1; }
exit $status
