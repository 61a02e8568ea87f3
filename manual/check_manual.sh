#!/bin/sh
# Reads a built manual back with poppler, independently of the Qt writer that
# made it: an A4 document of at least MIN_PAGES pages, MIN_WORDS words of text
# and MIN_PICTURES distinct pictures, whose table of contents gives the page
# of each heading.
#   check_manual.sh manual_ru.pdf
set -u
pdf=$1
MIN_PAGES=${MIN_PAGES:-4}
MIN_WORDS=${MIN_WORDS:-1500}
MIN_PICTURES=${MIN_PICTURES:-5}

fail() {
    echo "$pdf: $*" >&2
    exit 1
}
for tool in pdfinfo pdftotext pdfimages; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool not found (Debian package poppler-utils)"
done
[ -s "$pdf" ] || fail "missing or empty"

info=$(pdfinfo "$pdf") || fail "pdfinfo cannot read it"
pages=$(printf '%s\n' "$info" | sed -n 's/^Pages: *\([0-9]*\).*/\1/p')
pages=${pages:-0}
size=$(printf '%s\n' "$info" | sed -n 's/^Page size: *//p')
words=$(pdftotext -enc UTF-8 "$pdf" - | wc -w)
# One row per picture drawn on a page; a picture is counted once, by its
# object number, and soft masks (alpha) are not pictures of their own.
pictures=$(pdfimages -list "$pdf" | awk 'NR > 2 && $3 == "image" { print $11 }' | sort -u | wc -l)

[ "$pages" -ge "$MIN_PAGES" ] || fail "$pages pages, fewer than $MIN_PAGES"
case $size in
    *"(A4)"*) ;;
    *) fail "page size $size is not A4" ;;
esac
[ "$words" -ge "$MIN_WORDS" ] || fail "$words words, fewer than $MIN_WORDS"
[ "$pictures" -ge "$MIN_PICTURES" ] || fail "$pictures pictures, fewer than $MIN_PICTURES"

# The contents follow the title page: lines of a heading and a page number,
# sections indented. A page holding anything else ends them.
# A field separator no heading holds (a tab would merge empty fields).
sep=$(printf '\037')
entries=""
page=2
while [ "$page" -le "$pages" ]; do
    text=$(pdftotext -enc UTF-8 -layout -f "$page" -l "$page" "$pdf" - | sed '/^[[:space:]]*$/d')
    found=$(printf '%s\n' "$text" | sed -n "s/^\( *\)\(.*[^ ]\)  *\([0-9][0-9]*\)\$/\3$sep\1$sep\2/p")
    [ -n "$found" ] || break
    entries="$entries$found
"
    # Besides its entries, a page of contents holds its heading and number.
    [ "$(printf '%s\n' "$text" | wc -l)" -le "$(($(printf '%s\n' "$found" | wc -l) + 2))" ] || break
    page=$((page + 1))
done
[ -n "$entries" ] || fail "no table of contents"

# Every entry's page shows its heading; a chapter's name is also at the top
# of each of its pages, so a chapter's first page shows it twice.
count=0
while IFS="$sep" read -r at indent title; do
    [ -n "$at" ] || continue
    count=$((count + 1))
    [ "$at" -le "$pages" ] || fail "contents: '$title' on page $at of $pages"
    want=1
    [ -z "$indent" ] && want=2
    seen=$(pdftotext -enc UTF-8 -f "$at" -l "$at" "$pdf" - | tr '\n' ' ' | tr -s ' ' | grep -oF -- "$title" | wc -l)
    [ "$seen" -ge "$want" ] || fail "contents: '$title' is not on page $at"
done <<END
$entries
END

echo "$pdf: $pages pages ($size), $words words, $pictures pictures, $count entries of contents"
