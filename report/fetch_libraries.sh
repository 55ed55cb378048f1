#!/bin/sh
# make report-libs: fetches the browser libraries of report/libraries.txt from
# the npm registry into DEST (default report-libs/ at the top of the tree),
# checks each tarball against its pinned integrity before anything of it is
# unpacked, and keeps the one file the page inlines and the package's
# LICENSE. No package script runs. DEST/libraries.txt is written last: its
# presence means every library is there and checked.
# Usage: sh report/fetch_libraries.sh [DEST]   (needs npm, openssl or sha512sum)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
dest=${1:-$top/report-libs}
pins=$top/report/libraries.txt
command -v npm >/dev/null 2>&1 || {
  echo "report-libs: npm is not installed (apt-get install npm)" >&2; exit 1; }
mkdir -p "$dest"
rm -f "$dest/libraries.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The SRI form of a file's SHA-512: sha512-BASE64.
integrity() {
  printf 'sha512-%s' "$(openssl dgst -sha512 -binary "$1" | base64 | tr -d '\n')"
}

grep -v '^#' "$pins" | grep -v '^[[:space:]]*$' | while read -r name version pinned file licence; do
  tarball=$work/$name.tgz
  (cd "$work" && npm pack --ignore-scripts --silent "$name@$version" >"$work/$name.packed")
  mv "$work/$(tail -n 1 "$work/$name.packed")" "$tarball"
  got=$(integrity "$tarball")
  if [ "$got" != "$pinned" ]; then
    echo "report-libs: $name $version does not match its pinned integrity" >&2
    echo "  pinned $pinned" >&2
    echo "  got    $got" >&2
    exit 1
  fi
  mkdir "$work/$name"
  tar -xzf "$tarball" -C "$work/$name" "package/$file" package/LICENSE
  cp "$work/$name/package/$file" "$dest/$name.js"
  cp "$work/$name/package/LICENSE" "$dest/$name.LICENSE"
  echo "report-libs: $name $version ($licence) checked"
done
cp "$pins" "$dest/libraries.txt"
echo "report-libs: the browser libraries are in $dest"
