#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the desktop entry, the AppStream metainfo
# and the icons with Debian's validators; any warning counts as a failure.
set -euo pipefail
build_dir=$1
app_id=org.example.parvek_04

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build_dir" --prefix "$scratch/usr" >/dev/null

status=0
for file in bin/Parvek_04 bin/parvek-calc share/man/man1/parvek-calc.1.gz \
            share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
            share/icons/hicolor/32x32/apps/$app_id.png share/icons/hicolor/256x256/apps/$app_id.png; do
  [[ -f "$scratch/usr/$file" ]] || { echo "not installed: $file"; status=1; }
done

report=$(desktop-file-validate "$scratch/usr/share/applications/$app_id.desktop" 2>&1) || status=1
[[ -z "$report" ]] || { echo "$report"; status=1; }
appstreamcli validate --no-net "$scratch/usr/share/metainfo/$app_id.metainfo.xml" || status=1
# Also checks that the metainfo names an installed desktop entry and that its icon exists.
appstreamcli validate-tree --no-net "$scratch" || status=1

for size in 32 256; do
  kind=$(file -b "$scratch/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
  [[ "$kind" == "PNG image data, $size x $size, "* ]] || { echo "icon ${size}: $kind"; status=1; }
done
exit $status
