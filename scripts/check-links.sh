#!/usr/bin/env bash
# Every relative link and image in README.md and docs/ must lead to a file or folder of the
# tree (an anchor after # is not checked). Prints each broken one; fails if there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
broken=0
for page in README.md docs/*.md web/scorm12-schemas/README.md; do
  dir=$(dirname "$page")
  # Markdown links and images: ](target) with no scheme.
  while IFS= read -r target; do
    path=${target%%#*}
    [ -z "$path" ] && continue
    if [ ! -e "$dir/$path" ]; then
      echo "$page: broken link: $target" >&2
      broken=1
    fi
  done < <(grep -o '\](\([^)]*\))' "$page" | sed 's/^](\(.*\))$/\1/' | grep -v -E '^[a-z]+:' || true)
done
[ "$broken" -eq 0 ] && echo "links: every relative link resolves"
exit "$broken"
