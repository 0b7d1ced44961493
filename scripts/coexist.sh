#!/bin/sh
# coexist.sh PACKAGE.deb OTHER...: shows that `apt install ./PACKAGE.deb` on a
# machine with the Debian package OTHER keeps OTHER. PACKAGE's control has no
# Conflicts, Breaks or Replaces field (by which apt would remove OTHER or
# take its files), and dpkg installs OTHER, then PACKAGE, into a throwaway
# root, after which OTHER is installed still with every file it had (dpkg
# refuses a file another package holds). OTHER's package comes from the
# distribution's archive (apt-get download), kept beside PACKAGE.deb. The
# root holds the two packages alone, their dependencies forced.
set -eu
deb=${1:?usage: coexist.sh PACKAGE.deb OTHER...}
shift
dir=$(dirname "$deb")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fields=$(dpkg-deb -f "$deb" Conflicts Breaks Replaces)
if [ -n "$fields" ]; then
  echo "coexist.sh: $deb declares $(echo "$fields" | tr '\n' ' ')" >&2
  exit 1
fi
# dpkg_root ARGS...: dpkg on the throwaway root, its output shown on a failure only.
dpkg_root() {
  dpkg --root="$work/root" --log=/dev/null --force-not-root --force-depends "$@" > "$work/log" 2>&1 ||
    { cat "$work/log" >&2; return 1; }
}
for other in "$@"; do
  if ! ls "$dir/${other}"_*.deb > /dev/null 2>&1; then
    (cd "$dir" && apt-get download -qq "$other")
  fi
  rm -rf "$work/root"
  mkdir -p "$work/root/var/lib/dpkg/updates" "$work/root/var/lib/dpkg/info"
  : > "$work/root/var/lib/dpkg/status"
  dpkg_root -i "$dir/${other}"_*.deb
  dpkg --root="$work/root" -L "$other" > "$work/before"
  dpkg_root -i "$deb" || { echo "coexist.sh: $deb does not install beside $other" >&2; exit 1; }
  status=$(dpkg-query --root="$work/root" -W -f '${db:Status-Abbrev}' "$other")
  dpkg --root="$work/root" -L "$other" > "$work/after"
  if [ "$status" != "ii " ] || ! cmp -s "$work/before" "$work/after"; then
    echo "coexist.sh: after $deb, $other is '$status' with these files changed:" >&2
    diff "$work/before" "$work/after" >&2 || :
    exit 1
  fi
done
echo "coexist.sh: $(basename "$deb") installs beside $*, each kept whole"
