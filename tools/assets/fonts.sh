#!/usr/bin/env bash
# Copies the game's fonts and their licences from Debian's font packages into fonts/.
# Open Sans (fonts-open-sans) gives the text faces; Lato Black (fonts-lato) stands in for the heavy
# display face and is copied under the name the game asks for. Running it again changes nothing
# when the files are already current. Usage: tools/assets/fonts.sh [destination folder]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dest="${1:-$root/fonts}"
open_sans=/usr/share/fonts/truetype/open-sans
lato=/usr/share/fonts/truetype/lato

# name in fonts/ <- file from a Debian package
fonts=(
  "OpenSans-Regular.ttf:$open_sans/OpenSans-Regular.ttf"
  "OpenSans-Bold.ttf:$open_sans/OpenSans-Bold.ttf"
  "OpenSans-Italic.ttf:$open_sans/OpenSans-Italic.ttf"
  "Biryani-Heavy.ttf:$lato/Lato-Black.ttf"
)

missing=0
for entry in "${fonts[@]}"; do
  source="${entry#*:}"
  if [[ ! -f "$source" ]]; then
    echo "fonts.sh: $source is missing; install fonts-open-sans and fonts-lato (scripts/install-deps.sh)" >&2
    missing=1
  fi
done
for doc in /usr/share/doc/fonts-open-sans/copyright /usr/share/doc/fonts-lato/copyright \
           /usr/share/common-licenses/Apache-2.0; do
  if [[ ! -f "$doc" ]]; then
    echo "fonts.sh: $doc is missing" >&2
    missing=1
  fi
done
(( missing == 0 )) || exit 1

mkdir -p "$dest"

# Writes stdin to a file only when its content differs, so repeated runs leave mtimes alone.
put() {
  local target="$1" tmp
  tmp="$(mktemp "$dest/.fonts.XXXXXX")"
  cat > "$tmp"
  if cmp -s "$tmp" "$target"; then
    rm -f "$tmp"
  else
    chmod 0644 "$tmp"
    mv -f "$tmp" "$target"
    echo "wrote ${target#$root/}"
  fi
}

for entry in "${fonts[@]}"; do
  put "$dest/${entry%%:*}" < "${entry#*:}"
done

{
  echo "OpenSans-Regular.ttf, OpenSans-Bold.ttf and OpenSans-Italic.ttf are Open Sans, unmodified,"
  echo "from Debian's fonts-open-sans package. Its copyright file follows, then the licence text."
  echo
  cat /usr/share/doc/fonts-open-sans/copyright
  echo
  echo "----------------------------------------------------------------------------------------"
  echo
  cat /usr/share/common-licenses/Apache-2.0
} | put "$dest/LICENSE-OpenSans.txt"

{
  echo "Biryani-Heavy.ttf is Lato Black (Lato-Black.ttf), unmodified, from Debian's fonts-lato"
  echo "package, copied under the file name the game loads its heavy display face from."
  echo "Its copyright file, with the SIL Open Font License 1.1, follows."
  echo
  cat /usr/share/doc/fonts-lato/copyright
} | put "$dest/LICENSE-Lato.txt"
