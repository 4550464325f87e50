#!/usr/bin/env python3
"""The browser build's cut-down font has a glyph for every character of
every text in both strings files (a missing one would draw as a box).

Usage: font_subset_test.py FONT STRINGS_FILE...
"""
import re
import sys

from fontTools.ttLib import TTFont

# "key" = "value"; with \" \\ \n escapes inside the quotes.
ENTRY = re.compile(r'"((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*;', re.S)
ESCAPE = re.compile(r'\\(.)', re.S)
# Characters no line is drawn with: the line break, and the zero-width space
# that marks the phrases of the Japanese texts (the line breaker takes it out
# of every line; the full face has no glyph for it either).
UNDRAWN = {'\n', '\u200b'}


def texts(path):
    with open(path, encoding='utf-8') as f:
        for key, value in ENTRY.findall(f.read()):
            yield key, ESCAPE.sub(lambda m: '\n' if m.group(1) == 'n' else m.group(1), value)


def main():
    font, strings = sys.argv[1], sys.argv[2:]
    cmap = TTFont(font).getBestCmap()
    passed = failed = 0
    for path in strings:
        entries = list(texts(path))
        missing = {}
        for key, text in entries:
            for ch in text:
                if ch not in UNDRAWN and ord(ch) not in cmap:
                    missing.setdefault(ch, key)
        if entries and not missing:
            passed += 1
            print(f'ok: {path}: {len(entries)} texts covered')
        else:
            failed += 1
            shown = ', '.join(f'U+{ord(c):04X} {c!r} (in {k})' for c, k in sorted(missing.items())[:20])
            print(f'FAILED: {path}: {len(entries)} texts; no glyph for {shown or "anything: no texts read"}')
    print(f'{passed} passed, {failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
