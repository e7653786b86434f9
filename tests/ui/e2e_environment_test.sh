#!/usr/bin/env bash
# One start of the program in an unusual environment: it shows the same fixed window, prints nothing,
# writes nothing into the home directory and ends with exit code 0 when closed. The locale cases
# also type numbers with the locale's mark and with another one: only the other one is an input error.
# Usage: e2e_environment_test.sh <case> <Parvek_04> <close_window>   (run under xvfb-run)
# Cases: home-missing, home-unset, home-read-only, locale-unset, locale-arabic, no-window-font.
set -euo pipefail
case_name=$1
program=$2
close_window=$3

fail() { echo "FAIL: $case_name: $*" >&2; exit 1; }
source "$(dirname "$0")/../support/x11_steps.sh"

work=$(mktemp -d)
pid=""
# The read-only home must be writable again before it can be removed.
trap 'kill "$pid" 2>/dev/null || true; chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/home"
mkdir -m 700 "$work/runtime"
touch "$work/home/.profile"
environment=(HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb)
unset_names=(XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME)
launcher=()
mark=""
other_mark=""

case $case_name in
  home-missing) environment[0]=HOME="$work/no/such/home" ;;
  home-unset) unset_names+=(HOME) ;;
  home-read-only)
    if [[ $(id -u) == 0 ]]; then
      # Permissions do not stop root: a read-only mount in a mount namespace of the program's own.
      unshare --mount true 2>/dev/null || fail "running as root without a mount namespace for a read-only home"
      launcher=(unshare --mount sh -c 'mount --bind -o ro "$0" "$0" && exec "$@"' "$work/home")
    else
      chmod 555 "$work/home"
    fi
    ;;
  locale-unset)
    for name in $(env | grep -oE '^(LANG|LANGUAGE|LC_[A-Z_]+)='); do unset_names+=("${name%=}"); done
    # "٫" here shows that it reaches the field when typed, which the Arabic case relies on.
    mark="." other_mark="٫"
    ;;
  locale-arabic)
    unset_names+=(LC_NUMERIC LANGUAGE)
    environment+=(LC_ALL=ar_EG.UTF-8)
    mark="٫" other_mark="."
    ;;
  no-window-font)
    # Fontconfig as configured, with every Liberation font rejected, as where fonts-liberation2 is missing.
    cat >"$work/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><glob>*/liberation*</glob><glob>*/Liberation*</glob></rejectfont></selectfont>
</fontconfig>
CONF
    environment+=(FONTCONFIG_FILE="$work/fonts.conf")
    fallback=$(env FONTCONFIG_FILE="$work/fonts.conf" fc-match 'Liberation Sans')
    echo "Liberation Sans falls back to: $fallback"
    [[ "$fallback" != *Liberation* ]] || fail "the font configuration still offers Liberation"
    ;;
  *) fail "unknown case" ;;
esac

# "٫" gets a key of its own (the last, XF86RFKill) before the program reads the keymap. xdotool
# would otherwise lend a key to it while typing, and a program slow to read the changed keymap
# (emulated, or under load) would see the key's old symbol instead.
if [[ -n "$mark" ]]; then
  xmodmap -e "keycode 255 = U066B"
fi

unset_options=()
for name in "${unset_names[@]}"; do unset_options+=(-u "$name"); done
env "${unset_options[@]}" "${environment[@]}" "${launcher[@]}" "${emulator[@]}" "$program" 2>"$work/errors" &
pid=$!

window=$(wait_for_main_window) ||
  fail "no visible window titled Parvek_04"
expect_fixed_size "$window" || fail "the window is not fixed at 408x453"

# Fills the four fields of the first page with numbers written with $1, starting in the field that
# has the focus, and clicks "Vas ?"; then waits up to $2 seconds for a box to open and prints how
# many windows titled Parvek_04 are shown: 2 when a box opened.
calculate_with_mark() {
  for number in "1${1}5" "3${1}5" "1${1}5" "1${1}5"; do
    xdotool key ctrl+a type "$number"
    xdotool key Tab
  done
  xdotool key space
  local windows=1
  for _ in $(seq $(($2 * 10))); do
    windows=$(xdotool search --onlyvisible --name '^Parvek_04$' | wc -l)
    [[ $windows == 1 ]] || break
    sleep 0.1
  done
  echo "$windows"
}
if [[ -n "$mark" ]]; then
  xdotool windowfocus --sync "$window"
  xdotool key Tab
  # The input error puts the focus back into the first field, where the second round starts.
  windows=$(calculate_with_mark "$other_mark" 10)
  [[ $windows == 2 ]] || fail "numbers written with '$other_mark' gave no input error ($windows windows)"
  xdotool key Return
  sleep 0.5
  windows=$(calculate_with_mark "$mark" 2)
  [[ $windows == 1 ]] || fail "numbers written with '$mark' were not taken ($windows windows)"
  echo "'$mark' is the mark, '$other_mark' an input error"
fi

close_and_expect_exit_zero "$close_window" "$window" "$pid"
[[ ! -s "$work/errors" ]] || fail "printed: $(cat "$work/errors")"
[[ -z "$(find "$work/home" "$work/runtime" -mindepth 1 ! -path "$work/home/.profile")" ]] ||
  fail "wrote: $(find "$work/home" "$work/runtime" -mindepth 1)"
echo "PASS"
