#!/usr/bin/env python3
"""Fails when an #include under src/ breaks the folder graph.

The graph is the README's layout table: each `src/<folder>/` row names, in its
last column, the folders that folder may include besides itself. A folder
missing from the table, or an include of a folder it does not list, is an error.

    python3 tools/check_includes.py [ROOT]
"""
import pathlib
import re
import sys

ROW = re.compile(r"^\|\s*`src/(\w+)/`\s*\|.*\|\s*(.*?)\s*\|\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"(\w+)/[^"]+"')


def allowed_graph(readme):
    graph = {}
    for line in readme.read_text(encoding="utf-8").splitlines():
        m = ROW.match(line)
        if m:
            folder, may = m.groups()
            graph[folder] = set(re.findall(r"`(\w+)`", may))
    return graph


def cycles(graph):
    """Folders that reach themselves through the graph (there should be none)."""
    bad = []
    for start in graph:
        seen, todo = set(), list(graph[start])
        while todo:
            f = todo.pop()
            if f == start:
                bad.append(start)
                break
            if f not in seen:
                seen.add(f)
                todo.extend(graph.get(f, ()))
    return bad


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    graph = allowed_graph(root / "README.md")
    if not graph:
        print("README.md: no layout table with `src/<folder>/` rows found")
        return 1
    errors = [f"README.md: the graph has a circle through src/{f}/" for f in cycles(graph)]
    errors += [f"README.md: src/{f}/ may include src/{t}/, which the table lacks"
               for f, targets in graph.items() for t in sorted(targets) if t not in graph]
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc"):
            continue
        folder = path.relative_to(root / "src").parts[0]
        if folder not in graph:
            errors.append(f"{path.relative_to(root)}: src/{folder}/ is not in the README's layout table")
            continue
        for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if m and m.group(1) != folder and m.group(1) not in graph[folder]:
                errors.append(f"{path.relative_to(root)}:{n}: src/{folder}/ may not include src/{m.group(1)}/")
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
