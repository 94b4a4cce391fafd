#!/usr/bin/env python3
"""Fails when a library's own file includes a header of a higher-ranked library.

Linking upward already fails the configure step; this catches the include
that compiles only because the higher library happens to be header-only at
that spot, or because the program links both anyway.

  check_include_ranks.py --table RANKS --root SOURCE_DIR [--exceptions FILE]

RANKS has one library a line, "<folder> <rank> <name>", folders relative to
SOURCE_DIR, as the configure step writes it. A file belongs to the library
of the nearest folder above it that has a CMakeLists.txt; a folder with one
that is not in the table (a test, a tool, the program) is not checked.

The exceptions file lists "<including folder> <included header>" pairs, one
a line, '#' starting a comment. Only a header that needs nothing linked may
be listed.

Prints one line per offending include and exits 1; exits 0 when none.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = ('.h', '.hpp', '.cpp', '.c')


def read_table(path):
    libs = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            parts = line.split()
            if len(parts) != 3:
                continue
            folder, rank, name = parts
            libs[os.path.normpath(folder)] = (name, float(rank), rank)
    return libs


def read_exceptions(path):
    pairs = set()
    if not path:
        return pairs
    with open(path, encoding='utf-8') as f:
        for line in f:
            parts = line.split('#', 1)[0].split()
            if len(parts) == 2:
                pairs.add((os.path.normpath(parts[0]), os.path.normpath(parts[1])))
    return pairs


def owner(rel_dir, root, libs, cache):
    """The library folder a file in rel_dir belongs to, or None."""
    if rel_dir in cache:
        return cache[rel_dir]
    d = rel_dir
    result = None
    while True:
        if os.path.exists(os.path.join(root, d, 'CMakeLists.txt')):
            result = d if d in libs else None
            break
        if d in ('', '.'):
            break
        d = os.path.dirname(d)
    cache[rel_dir] = result
    return result


def resolve(included, rel_dir, root):
    """The included file relative to root, as the compiler finds it: beside
    the including file first, then from the project's include folder."""
    for base in (rel_dir, ''):
        rel = os.path.normpath(os.path.join(base, included))
        if not rel.startswith('..') and os.path.isfile(os.path.join(root, rel)):
            return rel
    return None


def check(root, libs, exceptions):
    problems = []
    cache = {}
    for folder in sorted(libs):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            rel_dir = os.path.relpath(dirpath, root)
            lib = owner(rel_dir, root, libs, cache)
            if lib != folder:
                # A library of its own (walked in its turn), or no library.
                dirnames[:] = []
                continue
            name, rank, rank_text = libs[lib]
            for fn in sorted(filenames):
                if not fn.endswith(SOURCES):
                    continue
                path = os.path.join(rel_dir, fn)
                with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = resolve(m.group(1), rel_dir, root)
                        if target is None:
                            continue
                        other = owner(os.path.dirname(target), root, libs, cache)
                        if other is None:
                            continue
                        oname, orank, orank_text = libs[other]
                        if orank <= rank or (lib, target) in exceptions:
                            continue
                        problems.append(f'{path}:{number}: {name} (rank {rank_text}) includes '
                                        f'{target} of {oname} (rank {orank_text})')
    return problems


def main(argv):
    p = argparse.ArgumentParser(description='Checks that libraries include only headers of lower rank.')
    p.add_argument('--table', required=True)
    p.add_argument('--root', required=True)
    p.add_argument('--exceptions')
    a = p.parse_args(argv)
    libs = read_table(a.table)
    if not libs:
        print(f'{a.table}: no libraries listed', file=sys.stderr)
        return 2
    problems = check(a.root, libs, read_exceptions(a.exceptions))
    for line in problems:
        print(line)
    if problems:
        print(f'{len(problems)} include(s) of a higher-ranked library')
        return 1
    print(f'include ranks: {len(libs)} libraries checked, no upward include')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
