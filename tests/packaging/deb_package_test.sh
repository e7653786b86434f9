#!/usr/bin/env bash
# Builds the .deb with CPack, checks what it declares and holds, unpacks it into a scratch root
# and runs the installed program under Xvfb until WM_DELETE_WINDOW closes it with exit code 0.
set -euo pipefail
build_dir=$1
close_window=$2
app_id=org.example.parvek_04

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" \
  || { cat "$scratch/cpack.log"; exit 1; }
deb=$(echo "$scratch"/package/*.deb)

status=0
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libjpeg62-turbo qt6-qpa-plugins fonts-liberation2; do
  [[ ",$depends," =~ [,\ ]$package[\ ,] ]] || { echo "Depends lacks $package: $depends"; status=1; }
done
contents=$(dpkg-deb --contents "$deb")
for file in usr/bin/Parvek_04 usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
            usr/share/icons/hicolor/32x32/apps/$app_id.png usr/share/icons/hicolor/256x256/apps/$app_id.png; do
  grep -q " \./$file\$" <<<"$contents" || { echo "not in the package: $file"; status=1; }
done

root="$scratch/root"
dpkg-deb --extract "$deb" "$root"

run_installed() {
  "$root/usr/bin/Parvek_04" &
  local pid=$! window="" rc=0
  for _ in $(seq 100); do
    window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Parvek_04$' 2>/dev/null | head -n1) || true
    [[ -n "$window" ]] && break
    sleep 0.1
  done
  if [[ -z "$window" ]]; then
    echo "the installed program showed no window"
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  "$close_window" "$window"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the installed program did not end after WM_DELETE_WINDOW"
    kill "$pid"
    return 1
  fi
  wait "$pid" || rc=$?
  [[ $rc -eq 0 ]] || { echo "the installed program ended with exit code $rc"; return 1; }
}
export root close_window
export -f run_installed
QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' \
  bash -c run_installed || status=1
exit $status
