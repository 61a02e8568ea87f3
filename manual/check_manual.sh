#!/bin/sh
# Reads a built manual back with poppler, independently of the Qt writer that
# made it: an A4 document of at least MIN_PAGES pages, MIN_WORDS words of text
# and MIN_PICTURES distinct pictures.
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
size=$(printf '%s\n' "$info" | sed -n 's/^Page size: *//p')
words=$(pdftotext -enc UTF-8 "$pdf" - | wc -w)
# One row per picture drawn on a page; a picture is counted once, by its
# object number, and soft masks (alpha) are not pictures of their own.
pictures=$(pdfimages -list "$pdf" | awk 'NR > 2 && $3 == "image" { print $11 }' | sort -u | wc -l)

echo "$pdf: $pages pages ($size), $words words, $pictures pictures"
[ "${pages:-0}" -ge "$MIN_PAGES" ] || fail "$pages pages, fewer than $MIN_PAGES"
case $size in
    *"(A4)"*) ;;
    *) fail "page size $size is not A4" ;;
esac
[ "$words" -ge "$MIN_WORDS" ] || fail "$words words, fewer than $MIN_WORDS"
[ "$pictures" -ge "$MIN_PICTURES" ] || fail "$pictures pictures, fewer than $MIN_PICTURES"
