#!/usr/bin/env python3
"""Checks the built-in catalogue (assets/kaomoji.json) and prints its statistics.

The file is a JSON array with one compact entry object per line, keys t, c, g, l,
so that dropping the line breaks gives the compact form the build embeds.
Exits non-zero when any property fails.

Usage: check_catalogue.py assets/kaomoji.json [UCD folder]
"""
import collections
import json
import os
import re
import sys

MIN_ENTRIES, MIN_CATEGORIES, MAX_SHARE = 6500, 100, 0.04
CATEGORY = re.compile(r'^[a-z]+( [a-z]+)*$')
TAG = re.compile(r'^[a-z]+$')
ESCAPE = re.compile(r'\\(.)')


def unicode_categories(ucd):
    cats, first = {}, None
    with open(os.path.join(ucd, 'UnicodeData.txt'), encoding='utf-8') as f:
        for line in f:
            fields = line.split(';')
            cp = int(fields[0], 16)
            if fields[1].endswith(', First>'):
                first = cp
            elif fields[1].endswith(', Last>'):
                for c in range(first, cp + 1):
                    cats[c] = fields[2]
            else:
                cats[cp] = fields[2]
    return cats


def main():
    path = sys.argv[1]
    ucats = unicode_categories(sys.argv[2] if len(sys.argv) > 2 else '/usr/share/unicode')
    problems = []

    def problem(line_no, message, text=''):
        problems.append(f'{path}:{line_no}: {message} {text}'.rstrip())

    raw = open(path, 'rb').read()
    data = raw.decode('utf-8')
    lines = data.split('\n')
    if lines[0] != '[' or lines[-2:] != [']', '']:
        problem(1, 'the file must be "[", one entry per line, "]" and a final line break')
    body = lines[1:-2]
    entries = []
    for n, line in enumerate(body, start=2):
        text = line[:-1] if n < len(body) + 1 else line
        if n < len(body) + 1 and not line.endswith(','):
            problem(n, 'an entry line must end with a comma')
        try:
            e = json.loads(text)
        except ValueError as err:
            problem(n, f'not JSON ({err})')
            continue
        if not isinstance(e, dict) or list(e) != ['t', 'c', 'g', 'l']:
            problem(n, 'an entry must have exactly the keys t, c, g, l in that order')
            continue
        if text != json.dumps(e, ensure_ascii=False, separators=(',', ':')):
            problem(n, 'not in compact form (white space between tokens or escapes)')
        for m in ESCAPE.finditer(text):
            if m.group(1) not in '"\\':
                problem(n, f'escape \\{m.group(1)} (only \\" and \\\\ are allowed)')
        entries.append((n, e))
    try:
        json.loads(data)
    except ValueError as err:
        problem(1, f'the whole file is not JSON ({err})')

    seen, seen_spaceless = {}, {}
    cats = collections.Counter()
    tags_per_entry, labels_per_entry, distinct_tags, distinct_labels = [], [], set(), set()
    runs, previous = 0, None
    for n, e in entries:
        t, c, g, l = e['t'], e['c'], e['g'], e['l']
        if not (isinstance(t, str) and isinstance(c, str) and isinstance(g, list) and isinstance(l, list)):
            problem(n, 'wrong kinds of values')
            continue
        if not 1 <= len(t) <= 60:
            problem(n, 'the text must be 1 to 60 code points', t)
        if t != t.strip():
            problem(n, 'leading or trailing white space', t)
        for ch in t:
            kind = ucats.get(ord(ch), 'Cn')
            if kind in ('Cc', 'Cn', 'Co', 'Cs', 'Zl', 'Zp'):
                problem(n, f'U+{ord(ch):04X} is a control, line break, private or unassigned character', t)
        if t in seen:
            problem(n, f'the same text as line {seen[t]}', t)
        spaceless = ''.join(t.split())
        if spaceless in seen_spaceless and t not in seen:
            problem(n, f'differs only by white space from line {seen_spaceless[spaceless]}', t)
        seen.setdefault(t, n)
        seen_spaceless.setdefault(spaceless, n)
        if not CATEGORY.match(c):
            problem(n, 'the category must be lower-case ASCII words', c)
        if not 1 <= len(g) <= 31:
            problem(n, 'there must be 1 to 31 tags', t)
        for tag in g:
            if not isinstance(tag, str) or not TAG.match(tag):
                problem(n, f'the tag {tag!r} is not one word of a to z')
        if ' ' not in c and g and g[0] != c:
            problem(n, 'the first tag must equal the one-word category', c)
        if len(l) > 5:
            problem(n, 'at most 5 labels', t)
        for label in l:
            if not isinstance(label, str) or not label.strip() or label != label.strip():
                problem(n, f'the label {label!r} is empty or has outer white space')
        cats[c] += 1
        tags_per_entry.append(len(g))
        labels_per_entry.append(len(l))
        distinct_tags.update(g)
        distinct_labels.update(l)
        if c != previous:
            runs += 1
        previous = c

    total = len(entries)
    if total < MIN_ENTRIES:
        problem(0, f'{total} entries; the catalogue needs at least {MIN_ENTRIES}')
    if len(cats) < MIN_CATEGORIES:
        problem(0, f'{len(cats)} categories; the catalogue needs at least {MIN_CATEGORIES}')
    largest = cats.most_common(1)[0] if cats else ('', 0)
    if total and largest[1] > MAX_SHARE * total:
        problem(0, f'the largest category "{largest[0]}" holds more than {MAX_SHARE:.0%} of the entries')
    category_order = [e['c'] for _, e in entries]
    if total and category_order == sorted(category_order):
        problem(0, 'entries are sorted by category; they should stand in a browsing order')

    smallest = min(cats.items(), key=lambda kv: (kv[1], kv[0])) if cats else ('', 0)
    first_tag = sum(1 for _, e in entries if e['g'] and e['g'][0] == e['c'])
    label_histogram = collections.Counter(labels_per_entry)
    print(f'entries          {total} ({len(raw):,} bytes)')
    print(f'categories       {len(cats)}; largest "{largest[0]}" {largest[1]}, smallest "{smallest[0]}" {smallest[1]}')
    print(f'runs             {runs}')
    print(f'tags per entry   {min(tags_per_entry, default=0)} to {max(tags_per_entry, default=0)}, '
          f'mean {sum(tags_per_entry) / max(total, 1):.1f}; {len(distinct_tags)} distinct; '
          f'first tag = category in {first_tag}')
    print('labels per entry ' + ', '.join(f'{k}: {label_histogram[k]}' for k in sorted(label_histogram)) +
          f'; {len(distinct_labels)} distinct')
    for p in problems[:50]:
        print(p)
    if problems:
        print(f'{len(problems)} problems')
        return 1
    print('catalogue OK')
    return 0


sys.exit(main())
