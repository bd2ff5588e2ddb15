#!/usr/bin/env python3
"""Include direction, as scripts/lint.sh checks it: a game folder includes only its own headers,
the engine's, and those of the folders its library uses (game/CMakeLists.txt, followed through);
the engine includes nothing of the game. Prints each wrong include as FILE:LINE and exits 1."""
import os, re, sys

root = sys.argv[1] if len(sys.argv) > 1 else "."
cmake = open(os.path.join(root, "game", "CMakeLists.txt")).read()
uses = {}
for m in re.finditer(r"^tagfield_game_folder\((\w+)\s+USES([^)]*)\)", cmake, re.M):
    uses[m.group(1)] = set(re.findall(r"\bgame_(\w+)", m.group(2)))

def reach(folder, seen=None):
    seen = set() if seen is None else seen
    for u in uses.get(folder, ()):
        if u not in seen:
            seen.add(u)
            reach(u, seen)
    return seen

allowed = {f: reach(f) | {f} for f in uses}
include = re.compile(r'^\s*#\s*include\s+"game/(\w+)/')
wrong = 0
for top in ("game", "engine"):
    for dirpath, _, files in os.walk(os.path.join(root, top)):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root)
            folder = rel.split(os.sep)[1] if top == "game" else None
            if top == "game" and folder not in allowed:
                if os.sep in rel[len("game/"):]:
                    print(f"{rel}: folder game/{folder} has no tagfield_game_folder line in game/CMakeLists.txt")
                    wrong += 1
                continue
            for n, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
                m = include.match(line)
                if not m:
                    continue
                if top == "engine":
                    print(f"{rel}:{n}: the engine includes game/{m.group(1)}")
                    wrong += 1
                elif m.group(1) not in allowed[folder]:
                    print(f"{rel}:{n}: game/{folder} includes game/{m.group(1)}, which it does not use "
                          f"(its USES in game/CMakeLists.txt; lower folders may not include higher ones)")
                    wrong += 1
print(f"check_layers: {wrong} wrong include(s)", file=sys.stderr)
sys.exit(1 if wrong else 0)
