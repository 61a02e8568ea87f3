#!/usr/bin/env python3
"""What the translations still lack, and a quick way to fill it in.

  untranslated.py                  list unfinished or empty texts per language file
  untranslated.py --export F.json  write them (with any translation already there) to F.json
  untranslated.py --apply F.json   take the translations filled in F.json into the .ts files
  untranslated.py --fill-russian   translate every text of lang_ru.ts to itself
  untranslated.py --carry REV      fill each unfinished text from the same text of any context
                                   in the .ts files at git revision REV (code moved to another
                                   class), where that text had one translation there

F.json is a list of {"context", "source", "comment", "en", "pl", "uk", ...}: one entry per
text, one key per language; an empty or missing value leaves that language as it was.
Exits 1 when something is unfinished (plain listing only).
"""
import argparse
import glob
import html
import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDER = os.path.join(ROOT, "resources", "translations")

CONTEXT_RE = re.compile(r"<context>.*?</context>", re.S)
NAME_RE = re.compile(r"<name>(.*?)</name>", re.S)
MESSAGE_RE = re.compile(r"<message( [^>]*)?>.*?</message>", re.S)
SOURCE_RE = re.compile(r"<source>(.*?)</source>", re.S)
COMMENT_RE = re.compile(r"<comment>(.*?)</comment>", re.S)
TRANSLATION_RE = re.compile(r'<translation(?: type="([a-z]+)")?(?:/>|>(.*?)</translation>)', re.S)


def escape(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("'", "&apos;"))


def language_of(path):
    return os.path.basename(path)[len("lang_"):-len(".ts")]


def ts_files():
    return sorted(glob.glob(os.path.join(FOLDER, "lang_*.ts")))


def messages(text):
    """(context, source, comment, state, translation, span of the translation element) per text."""
    for ctx in CONTEXT_RE.finditer(text):
        name = html.unescape(NAME_RE.search(ctx.group(0)).group(1))
        for msg in MESSAGE_RE.finditer(ctx.group(0)):
            body = msg.group(0)
            source = html.unescape(SOURCE_RE.search(body).group(1))
            comment = COMMENT_RE.search(body)
            comment = html.unescape(comment.group(1)) if comment else ""
            tr = TRANSLATION_RE.search(body)
            state = tr.group(1) or "" if tr else "missing"
            translation = html.unescape(tr.group(2) or "") if tr else ""
            start = ctx.start() + msg.start()
            span = (start + tr.start(), start + tr.end()) if tr else None
            yield name, source, comment, state, translation, span


def unfinished(state, translation):
    return state in ("unfinished", "missing") or not translation


def rewrite(path, wanted):
    """wanted(context, source, comment, state, translation) -> new translation or None."""
    text = open(path, encoding="utf-8").read()
    pieces, last, changed = [], 0, 0
    for context, source, comment, state, translation, span in messages(text):
        if span is None or state in ("obsolete", "vanished"):
            continue
        new = wanted(context, source, comment, state, translation)
        if new is None or (new == translation and not unfinished(state, translation)):
            continue
        pieces.append(text[last:span[0]])
        pieces.append("<translation>%s</translation>" % escape(new))
        last = span[1]
        changed += 1
    pieces.append(text[last:])
    if changed:
        with open(path, "w", encoding="utf-8") as out:
            out.write("".join(pieces))
    return changed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--export", metavar="JSON")
    parser.add_argument("--apply", metavar="JSON")
    parser.add_argument("--fill-russian", action="store_true")
    parser.add_argument("--carry", metavar="REV")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()

    files = ts_files()
    if not files:
        sys.exit("no lang_*.ts in " + FOLDER)

    if args.fill_russian:
        ru = os.path.join(FOLDER, "lang_ru.ts")
        n = rewrite(ru, lambda c, s, m, st, t: s)
        if not args.quiet:
            print("lang_ru.ts: %d texts filled" % n)

    if args.carry:
        for path in files:
            name = os.path.relpath(path, ROOT)
            old = subprocess.run(["git", "-C", ROOT, "show", "%s:%s" % (args.carry, name)],
                                 check=True, capture_output=True, text=True).stdout
            known = {}
            for c, s, m, st, t, _ in messages(old):
                if st not in ("obsolete", "vanished") and not unfinished(st, t):
                    known.setdefault((s, m), set()).add(t)

            def wanted(c, s, m, st, t, known=known):
                if not unfinished(st, t):
                    return None
                found = known.get((s, m), set())
                return next(iter(found)) if len(found) == 1 else None
            n = rewrite(path, wanted)
            print("%s: %d texts carried" % (os.path.basename(path), n))
        return 0

    if args.apply:
        entries = json.load(open(args.apply, encoding="utf-8"))
        table = {}
        for e in entries:
            key = (e["context"], e["source"], e.get("comment", ""))
            table[key] = e
        for path in files:
            lang = language_of(path)

            def wanted(c, s, m, st, t, lang=lang):
                e = table.get((c, s, m))
                value = e.get(lang) if e else None
                return value if value else None
            n = rewrite(path, wanted)
            print("%s: %d texts taken" % (os.path.basename(path), n))
        return 0

    # what is left, by language
    left = {}
    totals = {}
    for path in files:
        lang = language_of(path)
        text = open(path, encoding="utf-8").read()
        live = [m for m in messages(text) if m[3] not in ("obsolete", "vanished")]
        totals[lang] = len(live)
        left[lang] = [(c, s, m, t) for c, s, m, st, t, _ in live if unfinished(st, t)]

    if args.export:
        merged = {}
        for lang, rows in left.items():
            for c, s, m, t in rows:
                merged.setdefault((c, s, m), {"context": c, "source": s, "comment": m})
        # give every language its current text so one entry holds all of them
        for path in files:
            lang = language_of(path)
            text = open(path, encoding="utf-8").read()
            for c, s, m, st, t, _ in messages(text):
                if (c, s, m) in merged:
                    merged[(c, s, m)][lang] = "" if unfinished(st, t) else t
        with open(args.export, "w", encoding="utf-8") as out:
            json.dump(list(merged.values()), out, ensure_ascii=False, indent=1)
            out.write("\n")
        print("%d texts written to %s" % (len(merged), args.export))
        return 0

    missing = 0
    for lang in sorted(left):
        rows = left[lang]
        missing += len(rows)
        if args.quiet and not rows:
            continue
        print("lang_%s.ts: %d texts, %d unfinished" % (lang, totals[lang], len(rows)))
        if not args.quiet:
            for c, s, m, _ in rows:
                print("  [%s] %s%s" % (c, s.replace("\n", "\\n"), "  (" + m + ")" if m else ""))
    return 1 if missing and not args.quiet else 0


if __name__ == "__main__":
    sys.exit(main())
