#!/usr/bin/env bash
# Builds the .deb with CPack, checks what it declares and holds and has lintian check it (any
# error or warning fails), unpacks it into a scratch root, runs the installed parvek-calc with no
# display, and runs the installed program on the X server at DISPLAY until WM_DELETE_WINDOW closes
# it with exit code 0. A cross build's programs run through its emulator (tests/support/emulator.sh).
set -euo pipefail
build_dir=$1
close_window=$2
app_id=org.example.parvek_04
package=parvek-04
source "$(dirname "$0")/../support/emulator.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" \
  || { cat "$scratch/cpack.log"; exit 1; }
deb=$(echo "$scratch"/package/*.deb)

status=0
depends=$(dpkg-deb --field "$deb" Depends)
for dependency in libqt6widgets6 libqt6gui6 libjpeg62-turbo fonts-liberation2 qt6-translations-l10n; do
  [[ ",$depends," =~ [,\ ]$dependency[\ ,] ]] || { echo "Depends lacks $dependency: $depends"; status=1; }
done
contents=$(dpkg-deb --contents "$deb")
for file in usr/bin/Parvek_04 usr/bin/parvek-calc usr/share/man/man1/parvek-calc.1.gz usr/share/man/man1/Parvek_04.1.gz \
            usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
            usr/share/icons/hicolor/32x32/apps/$app_id.png usr/share/icons/hicolor/256x256/apps/$app_id.png \
            usr/share/doc/$package/copyright usr/share/doc/$package/changelog.gz; do
  grep -q " \./$file\$" <<<"$contents" || { echo "not in the package: $file"; status=1; }
done

echo "lintian:"
lintian --fail-on error,warning --tag-display-limit 0 "$deb" || { echo "lintian found errors or warnings"; status=1; }

root="$scratch/root"
dpkg-deb --extract "$deb" "$root"
# The newest changelog entry names the version the package carries.
zcat "$root/usr/share/doc/$package/changelog.gz" >"$scratch/changelog"
logged=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
version=$(dpkg-deb --field "$deb" Version)
[[ "$logged" == "$version" ]] || { echo "changelog is at $logged, the package at $version"; status=1; }

# The package declares the architecture its program is built for (a cross build's, not the host's).
machine=$(readelf --file-header "$root/usr/bin/Parvek_04" | sed -n 's/^ *Machine: *//p')
case "$machine" in
  "Advanced Micro Devices X86-64") program_architecture=amd64 ;;
  AArch64) program_architecture=arm64 ;;
  *) program_architecture="unknown ($machine)" ;;
esac
architecture=$(dpkg-deb --field "$deb" Architecture)
[[ "$architecture" == "$program_architecture" ]] ||
  { echo "Architecture $architecture, but the program is built for $program_architecture"; status=1; }

# The command line needs no display.
calculated=$(env -u DISPLAY -u WAYLAND_DISPLAY "${emulator[@]}" "$root/usr/bin/parvek-calc" --mark , vas-box 32 50 20) ||
  status=1
[[ "$calculated" == $'Vas\t28,828125' ]] || { echo "installed parvek-calc printed: $calculated"; status=1; }

QT_QPA_PLATFORM=xcb "$(dirname "$0")/run_and_close.sh" "$root/usr/bin/Parvek_04" "$close_window" || status=1
exit $status
