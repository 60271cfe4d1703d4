#!/usr/bin/env bash
# The README and the pages in docs/ link to each other and to the picture by relative links:
# each must lead to a file that is there, and an anchor to a heading of that file, in the source
# tree and wherever they are installed (a compressed or missing page breaks them).
#   doc_links.sh FOLDER    (the folder that holds README.md and docs/)
set -euo pipefail
root=$1
fail() { echo "$*" >&2; exit 1; }

# A Markdown file's link targets, one a line: [text](target) and ![alt](target), outside code
# blocks and code spans.
targets() {
  perl -CSD -0777 -ne 's/^```.*?^```//gms; s/^ {4}.*$//gm; s/`[^`]*`//g;
    print "$1\n" while /\]\(([^)\s]*)\)/g' "$1"
}
# The anchors of a file's headings, as GitHub makes them: lower case, punctuation dropped,
# spaces as hyphens.
anchors() {
  perl -CSD -ne 'next unless s/^#+\s+//; chomp; $_ = lc; s/[^\p{L}\p{N}\p{M} _-]//g; s/ /-/g;
    print "$_\n"' "$1"
}

[ -f "$root/README.md" ] || fail "no README.md in $root"
pages=("$root/README.md" "$root"/docs/*.md)
[ -f "${pages[1]}" ] || fail "no pages in $root/docs"
checked=0
for page in "${pages[@]}"; do
  while IFS= read -r target; do
    case $target in http://* | https://* | mailto:*) continue ;; esac
    name=${page#"$root/"}
    file=${target%%#*} anchor=
    [[ $target == *#* ]] && anchor=${target#*#}
    [ -n "$file" ] || file=$(basename "$page")
    [[ $file != /* ]] || fail "$name: the link $target is not relative"
    linked="$(dirname "$page")/$file"
    [ -f "$linked" ] || fail "$name: the link $target leads to no file"
    [ -z "$anchor" ] || anchors "$linked" | grep -qxF "$anchor" || fail "$name: the link $target leads to no heading"
    checked=$((checked + 1))
  done < <(targets "$page")
done
echo "$checked links in ${#pages[@]} pages lead where they say"
