#!/usr/bin/env python3
"""Checks the built-in catalogue (assets/kaomoji.json) and prints its statistics.

The file is a JSON array with one compact entry object per line, keys t, c, g, l,
so that dropping the line breaks gives the compact form the build embeds.
Besides the format it checks what makes a catalogue worth searching: no near
duplicates, tags and labels that find the right faces, and texts that draw as
written. Exits non-zero when any property fails.

Usage: check_catalogue.py assets/kaomoji.json [UCD folder]
"""
import collections
import ctypes
import json
import os
import re
import sys
import unicodedata

MIN_ENTRIES, MIN_CATEGORIES, MAX_SHARE = 5000, 80, 0.04
MAX_NEAR_SHARE = 0.10        # entries with a same-category entry one edit away
MAX_BOILERPLATE_SHARE = 0.40  # tag slots holding a tag that every entry of its category has
MAX_DUPLICATE_FIRST_LABELS = 0.01
CATEGORY = re.compile(r'^[a-z]+( [a-z]+)*$')
TAG = re.compile(r'^[a-z]+$')
ESCAPE = re.compile(r'\\(.)')
WORD = re.compile(r'[a-z]+')

# Words that say nothing about a face, and pieces of words.
STOP_TAGS = {
    'a', 'an', 'and', 'the', 'with', 'of', 'to', 'in', 'on', 'at', 'for', 'by', 'from', 'as',
    'or', 'is', 'it', 'its', 'be', 'so', 'too', 'very', 'this', 'that', 'up', 'out', 'off',
    'face', 'faces', 'kaomoji', 'emoticon', 'emote', 'text', 'ing', 'ed', 'er', 'ly', 'un',
    'thing', 'stuff', 'other', 'misc', 'etc',
}

# What people type into the search box. A tag that holds one of these inside a
# different word ("unhappy", "staring", "drunk") drags unrelated faces into its results.
QUERY_WORDS = {
    'happy', 'sad', 'cry', 'angry', 'love', 'hug', 'bear', 'cat', 'shrug', 'table', 'flip',
    'dance', 'sleep', 'kiss', 'surprised', 'confused', 'music', 'wave', 'sorry', 'laugh', 'run',
    'star', 'smile', 'heart', 'dog', 'bird', 'fish', 'wink', 'blush', 'shy', 'cute', 'cool',
    'evil', 'scared', 'bunny', 'rabbit', 'tired', 'bored', 'hungry', 'sick', 'hide', 'think',
    'money', 'fight', 'magic', 'flower', 'drink', 'pig', 'frog', 'fox', 'ghost', 'pray', 'clap',
    'hello', 'bye', 'thanks', 'please', 'yes',
}
# Forms of a query word that still mean it, beyond the regular inflections.
RELATED_FORMS = {
    'starry', 'starlit', 'starlight', 'stargazing', 'sleepy', 'sleepyhead', 'bunnies', 'kissy',
    'huggy', 'lovely', 'lover', 'lovers', 'loving', 'lovesick', 'lovestruck', 'dancer', 'dancers',
    'musical', 'musician', 'laughter', 'angrily', 'happily', 'happiness', 'sadly', 'sadness',
    'crybaby', 'heartbeat', 'heartbroken', 'heartfelt', 'heartwarming', 'heartbreak', 'hearts', 'sweetheart', 'catgirl',
    'smiley', 'smiling', 'cutie', 'cuteness', 'fishing', 'fishy', 'birdie', 'doggo', 'doggy',
    'puppy', 'winking', 'winky', 'blushy', 'shyly', 'coolest', 'evilly', 'thinker', 'thoughtful',
    'fighter', 'magical', 'magician', 'flowery', 'rainy', 'raindrop', 'raindrops', 'rainbow',
    'rainstorm', 'singer', 'singalong', 'eater', 'drinker', 'piggy', 'froggy', 'foxy', 'ghostly',
    'winner', 'winning', 'prayer', 'bowing', 'pointy', 'hello', 'goodbye', 'thankful', 'yesss',
    'runner', 'runaway', 'hideout', 'hiding', 'tablecloth', 'sleepover', 'sleepless', 'flipper',
    'fishbowl', 'hugger', 'kisser', 'money', 'moneybag', 'shrugging', 'shrugs', 'surprise',
    'confusion', 'confusing', 'scary', 'scare', 'hungrily', 'sickly', 'sickness', 'tiredness',
    'boredom', 'drinking', 'eating', 'singing', 'clapping', 'pointing', 'praying', 'waving',
    'catnap', 'doghouse', 'birdsong', 'lovebirds', 'lovebird', 'piglet', 'devil', 'devilish',
    'goldfish', 'jellyfish', 'starstruck', 'swordfish', 'sunflower', 'homesick', 'seasick', 'kitty',
}
# Words that say the opposite of the query word they hold.
NEGATING_PREFIXES = {'un', 'dis', 'non', 'in', 'im', 'ir', 'mis'}


def inflections(word):
    forms = {word, word + 's', word + 'es', word + 'ed', word + 'ing', word + 'er', word + 'ers',
             word + 'y', word + 'ie', word + 'ies', word + 'ness', word + 'ly'}
    if word.endswith('e'):
        forms |= {word + 'd', word[:-1] + 'ing', word + 'r', word + 'rs'}
    if word.endswith('y'):
        forms |= {word[:-1] + 'ies', word[:-1] + 'ied', word[:-1] + 'ier', word[:-1] + 'iest',
                  word[:-1] + 'ily', word[:-1] + 'iness'}
    if len(word) >= 3 and word[-1] not in 'aeiouwxy' and word[-2] in 'aeiou' and word[-3] not in 'aeiou':
        d = word + word[-1]
        forms |= {d + 'ed', d + 'ing', d + 'er', d + 'ers', d + 'y', d + 'ies'}
    return forms


ACCEPTED = {q: inflections(q) for q in QUERY_WORDS}


def hidden_query_word(word, strict):
    """The query word that `word` holds inside a different word, or None.

    Tags are shown under each tile and are the first thing the ranking matches, so
    they are held strictly. Labels are free English: the ranking puts a match inside
    a word last, after whole words and word starts, so a label word is refused only
    where it would compete with real hits (it starts with the query word) or where it
    says the opposite ("unhappy", "loveless")."""
    for q in QUERY_WORDS:
        if q not in word or word in ACCEPTED[q] or word in RELATED_FORMS or word in QUERY_WORDS:
            continue
        if any(word in ACCEPTED[o] for o in QUERY_WORDS if o != q and o in word and q in o):
            continue  # "shrugs" holds "hug" but is a form of "shrug"
        at = word.index(q)
        negated = word[:at] in NEGATING_PREFIXES or word[at + len(q):].startswith('less')
        if strict or at == 0 or negated:
            return q
    return None


# Labels describe what a face means; these openings describe what it is made of.
ANATOMY_LABEL = re.compile(
    r'^(a |an |the )?(([\w-]+ )*(face|head))? *with (a |an )?([\w-]+ ){0,3}'
    r'(eyes?|mouth|cheeks|nose|brows|eyebrows|arms|hands|smile|grin|lips|teeth|tongue|snout|ears)\b'
    r'|^(a |an |the )?face with\b'
    r'|\b(eyes|mouth|cheeks), (a|an|and) ', re.IGNORECASE)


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


def emoji_presentation(ucd):
    """Code points drawn as colour emoji by default (Emoji_Presentation=Yes)."""
    points = set()
    with open(os.path.join(ucd, 'emoji', 'emoji-data.txt'), encoding='utf-8') as f:
        for line in f:
            line = line.split('#')[0].strip()
            if not line:
                continue
            span, prop = (s.strip() for s in line.split(';'))
            if prop != 'Emoji_Presentation':
                continue
            lo, _, hi = span.partition('..')
            points.update(range(int(lo, 16), int(hi or lo, 16) + 1))
    return points


class Bidi:
    """Runs the Unicode bidi algorithm (GNU FriBidi) on a left-to-right line."""
    PAR_LTR = 0x110

    def __init__(self):
        self.lib = ctypes.CDLL('libfribidi.so.0')

    def reordered(self, text):
        n = len(text)
        logical = (ctypes.c_uint32 * n)(*map(ord, text))
        visual = (ctypes.c_uint32 * (n + 1))()
        v_to_l = (ctypes.c_int * n)()
        levels = (ctypes.c_int8 * n)()
        base = ctypes.c_uint32(self.PAR_LTR)
        self.lib.fribidi_log2vis(logical, n, ctypes.byref(base), visual, None, v_to_l, levels)
        if list(v_to_l) != list(range(n)):
            return True
        mirror = ctypes.c_uint32()
        return any(levels[i] % 2 and self.lib.fribidi_get_mirror_char(logical[i], ctypes.byref(mirror))
                   for i in range(n))


def one_edit_apart(a, b):
    if a == b or abs(len(a) - len(b)) > 1:
        return False
    if len(a) > len(b):
        a, b = b, a
    i = 0
    while i < len(a) and a[i] == b[i]:
        i += 1
    return a[i + 1:] == b[i + 1:] if len(a) == len(b) else a[i:] == b[i + 1:]


def near_entries(texts):
    """Indices of texts that have another text one insertion, deletion or substitution away."""
    keys = collections.defaultdict(list)
    for i, t in enumerate(texts):
        keys[('=', t)].append(i)
        for j in range(len(t)):
            keys[('-', t[:j] + t[j + 1:])].append(i)
            keys[('~', j, t[:j] + '\0' + t[j + 1:])].append(i)
    near = set()
    for i, t in enumerate(texts):  # t with one character dropped is another text
        for j in range(len(t)):
            for k in keys.get(('=', t[:j] + t[j + 1:]), ()):
                near |= {i, k}
    for key, members in keys.items():
        if key[0] == '~' and len(members) > 1:
            near.update(members)
    return near


def main():
    path = sys.argv[1]
    ucd = sys.argv[2] if len(sys.argv) > 2 else '/usr/share/unicode'
    ucats = unicode_categories(ucd)
    emoji = emoji_presentation(ucd)
    bidi = Bidi()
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
        e_ok = (isinstance(e['t'], str) and isinstance(e['c'], str) and isinstance(e['g'], list)
                and isinstance(e['l'], list) and all(isinstance(x, str) for x in e['g'] + e['l']))
        if not e_ok:
            problem(n, 'wrong kinds of values')
            continue
        entries.append((n, e))
    try:
        json.loads(data)
    except ValueError as err:
        problem(1, f'the whole file is not JSON ({err})')

    seen_folded = {}
    cats = collections.Counter()
    tags_per_entry, labels_per_entry, distinct_tags, distinct_labels = [], [], set(), set()
    runs, previous, closed = 0, None, set()
    for n, e in entries:
        t, c, g, l = e['t'], e['c'], e['g'], e['l']
        if not 1 <= len(t) <= 60:
            problem(n, 'the text must be 1 to 60 code points', t)
        if t != t.strip():
            problem(n, 'leading or trailing white space', t)
        marks = 0
        for ch in t:
            kind = ucats.get(ord(ch), 'Cn')
            if kind in ('Cc', 'Cn', 'Co', 'Cs', 'Zl', 'Zp'):
                problem(n, f'U+{ord(ch):04X} is a control, line break, private or unassigned character', t)
            if ord(ch) in emoji or ch == '\uFE0F':
                problem(n, f'U+{ord(ch):04X} is drawn as a colour emoji', t)
            marks = marks + 1 if kind in ('Mn', 'Me') else 0
            if marks == 2:
                problem(n, 'two or more combining marks on one character', t)
        if bidi.reordered(t):
            problem(n, 'drawn reordered on a left-to-right line', t)
        folded = ''.join(unicodedata.normalize('NFKC', t).split())
        if folded in seen_folded:
            problem(n, f'equal to line {seen_folded[folded]} after width folding and without spaces', t)
        seen_folded.setdefault(folded, n)

        if not CATEGORY.match(c):
            problem(n, 'the category must be lower-case ASCII words', c)
        if c != previous:
            if c in closed:
                problem(n, f'the category "{c}" must stand in one run')
            closed.add(previous)
            runs += 1
        previous = c
        if not 1 <= len(g) <= 31:
            problem(n, 'there must be 1 to 31 tags', t)
        if len(set(g)) != len(g):
            problem(n, 'a tag is given twice', t)
        for tag in g:
            if not TAG.match(tag):
                problem(n, f'the tag {tag!r} is not one word of a to z')
            elif tag in (c, c.replace(' ', '')):
                problem(n, f'the tag "{tag}" repeats the category', t)
            elif tag in STOP_TAGS or len(tag) < 2:
                problem(n, f'the tag "{tag}" is a stop word or a fragment', t)
            elif hidden := hidden_query_word(tag, strict=True):
                problem(n, f'the tag "{tag}" holds the query word "{hidden}" inside another word', t)
        if not 1 <= len(l) <= 5:
            problem(n, 'there must be 1 to 5 labels', t)
        for label in l:
            if not label.strip() or label != label.strip():
                problem(n, f'the label {label!r} is empty or has outer white space')
            elif ANATOMY_LABEL.search(label):
                problem(n, f'the label "{label}" describes the drawing, not what it means')
            for word in WORD.findall(label.lower()):
                if hidden := hidden_query_word(word, strict=False):
                    problem(n, f'the label word "{word}" holds the query word "{hidden}"', t)
        cats[c] += 1
        tags_per_entry.append(len(g))
        labels_per_entry.append(len(l))
        distinct_tags.update(g)
        distinct_labels.update(l)

    total = len(entries)
    if total < MIN_ENTRIES:
        problem(0, f'{total} entries; the catalogue needs at least {MIN_ENTRIES}')
    if len(cats) < MIN_CATEGORIES:
        problem(0, f'{len(cats)} categories; the catalogue needs at least {MIN_CATEGORIES}')
    largest = cats.most_common(1)[0] if cats else ('', 0)
    if total and largest[1] > MAX_SHARE * total:
        problem(0, f'the largest category "{largest[0]}" holds more than {MAX_SHARE:.0%} of the entries')

    by_cat = collections.defaultdict(list)
    for n, e in entries:
        by_cat[e['c']].append(e)
    near = boiler_slots = 0
    near_by_cat = collections.Counter()
    for c, es in by_cat.items():
        k = len(near_entries([e['t'] for e in es]))
        near += k
        near_by_cat[c] = k
        common = set(es[0]['g']).intersection(*(e['g'] for e in es)) if len(es) > 1 else set()
        boiler_slots += sum(1 for e in es for tag in e['g'] if tag in common)
    slots = sum(tags_per_entry)
    if total and near > MAX_NEAR_SHARE * total:
        problem(0, f'{near} entries ({near / total:.1%}) have an entry of their category one character away; '
                   f'most in ' + ', '.join(f'{c} {k}' for c, k in near_by_cat.most_common(5)))
    if slots and boiler_slots > MAX_BOILERPLATE_SHARE * slots:
        problem(0, f'{boiler_slots / slots:.1%} of tag slots hold a tag shared by their whole category')
    first_labels = collections.Counter(e['l'][0].lower() for _, e in entries if e['l'])
    repeated = sum(k - 1 for k in first_labels.values() if k > 1)
    if total and repeated > MAX_DUPLICATE_FIRST_LABELS * total:
        problem(0, f'{repeated} entries repeat another entry\'s first label; most: ' +
                ', '.join(f'"{lab}" {k}' for lab, k in first_labels.most_common(5)))

    smallest = min(cats.items(), key=lambda kv: (kv[1], kv[0])) if cats else ('', 0)
    label_histogram = collections.Counter(labels_per_entry)
    print(f'entries          {total} ({len(raw):,} bytes)')
    print(f'categories       {len(cats)}; largest "{largest[0]}" {largest[1]}, smallest "{smallest[0]}" {smallest[1]}')
    print(f'runs             {runs}')
    print(f'tags per entry   {min(tags_per_entry, default=0)} to {max(tags_per_entry, default=0)}, '
          f'mean {sum(tags_per_entry) / max(total, 1):.1f}; {len(distinct_tags)} distinct; '
          f'category-wide tags in {boiler_slots / max(slots, 1):.1%} of slots')
    print('labels per entry ' + ', '.join(f'{k}: {label_histogram[k]}' for k in sorted(label_histogram)) +
          f'; {len(distinct_labels)} distinct; repeated first labels {repeated}')
    print(f'near duplicates  {near} entries ({near / max(total, 1):.1%}) one edit from another of their category')
    for p in problems[:int(os.environ.get("CHECK_SHOW", 80))]:
        print(p)
    if problems:
        print(f'{len(problems)} problems')
        return 1
    print('catalogue OK')
    return 0


sys.exit(main())
