#!/usr/bin/env python3
"""Function size, as scripts/lint.sh checks it: no function body in engine/ or game/ sources runs past
LIMIT lines (signature to closing brace), except the known ones listed below, each waiting to be
cut into named stages. Reads the files as text (clang-formatted), so it takes well under a second.
  scripts/check_function_size.py [ROOT] [--top N]   (--top lists the N longest and exits 0)"""
import os, re, sys

LIMIT = 90
# Known long functions: "path:name" -> lines allowed (their length when listed, with room for the
# work in flight). One that grows past its figure fails too, so the list only shrinks; delete an
# entry once its function is under the limit.
KNOWN = {
    "engine/render/render_system.cpp:RenderSystem::BuildFrame": 165,  # staged by the render work
    "engine/nav/nav_world.cpp:NavWorld::Update": 110,  # staged by the performance work
    "engine/physics/physics_world.cpp:PhysicsWorld::Step": 110,  # staged by the performance work
    "engine/platform/sdl/window.cpp:Handle": 150,  # the SDL event switch
    "game/scenes/controls_demo_scene.cpp:BuildControlsDemoScene": 115,
    "game/scenes/main_menu_scene.cpp:BuildMainMenuScene": 125,
    "game/panels/progress_panels.cpp:BuildLevelsMenu": 115,
    "game/camera/panel_layout.cpp:PanelLayout::Layout": 160,
}

strip = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|//.*$')


def functions(path):
    """(name, first line, lines) of each outermost function body in a source file."""
    text = open(path, encoding="utf-8", errors="replace").read()
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    stack, pending, start_line, out = [], "", 0, []
    for n, raw in enumerate(text.split("\n"), 1):
        line = strip.sub('""', raw)
        if line.lstrip().startswith("#"):
            continue
        for ch in line:
            if ch == "{":
                head = pending.strip()
                in_function = any(kind == "function" for kind, _, _ in stack)
                if in_function:
                    kind = "block"
                elif re.search(r"\bnamespace\b|\bextern\s*\"\"", head):
                    kind = "namespace"
                elif re.search(r"\b(class|struct|union|enum)\b", head) and not head.endswith(")"):
                    kind = "type"
                elif ")" in head and not head.endswith("="):
                    kind = "function"
                else:
                    kind = "block"
                name = ""
                if kind == "function":
                    m = re.findall(r"([A-Za-z_][\w:~]*)\s*\(", head)
                    name = next((x for x in m if x not in ("if", "for", "while", "switch", "return")), "?")
                stack.append((kind, name, start_line or n))
                pending, start_line = "", 0
            elif ch == "}":
                if stack:
                    kind, name, first = stack.pop()
                    if kind == "function":
                        out.append((name, first, n - first + 1))
                pending, start_line = "", 0
            elif ch == ";":
                pending, start_line = "", 0
            else:
                if not pending.strip() and not ch.isspace():
                    start_line = n
                pending += ch
        pending += " "
    return out


def main():
    args = sys.argv[1:]
    top = None
    if "--top" in args:
        i = args.index("--top")
        top = int(args[i + 1])
        del args[i : i + 2]
    root = args[0] if args else "."
    found = []
    for folder in ("engine", "game"):
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for f in sorted(files):
                if f.endswith(".cpp"):
                    path = os.path.join(dirpath, f)
                    rel = os.path.relpath(path, root)
                    found += [(lines, rel, first, name) for name, first, lines in functions(path)]
    found.sort(reverse=True)
    if top:
        for lines, rel, first, name in found[:top]:
            print(f"{lines:4d}  {rel}:{first}  {name}")
        return 0
    bad = 0
    for lines, rel, first, name in found:
        allowed = KNOWN.get(f"{rel}:{name}", LIMIT)
        if lines > allowed:
            print(f"{rel}:{first}: {name} is {lines} lines, over the {allowed} allowed "
                  f"(cut it into named stages)")
            bad += 1
    print(f"check_function_size: {len(found)} functions, {bad} too long", file=sys.stderr)
    return 1 if bad else 0


sys.exit(main())
