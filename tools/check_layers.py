#!/usr/bin/env python3
"""Checks the library map: includes follow the link edges, the platform never reaches into the program, a library
marked as data neither links nor includes a view library, and public headers include no third-party header but
fmt/core.h."""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
BANNED_PREFIXES = ("cairo", "pango", "SDL", "sqlite3", "libav", "libsw", "curl/", "openssl/", "unicode/",
                   "nlohmann/", "plist/", "turbojpeg", "jpeglib", "fontconfig", "ft2build", "gps.h", "httplib",
                   "minizip/", "zlib.h", "glib", "avahi")


def read_map(path):
    """The layer map CMake writes: name, folder, kind (data, view, other), linkage, then the linked libraries."""
    libraries, kinds = {}, {}
    for line in open(path, encoding="utf-8"):
        parts = line.split()
        if len(parts) >= 4:
            libraries[parts[0]] = (parts[1], parts[4:])
            kinds[parts[0]] = parts[2]
    return libraries, kinds


def view_path(libraries, kinds, name):
    """The chain of links from `name` to the first view library it reaches, or None."""
    seen, queue = {name}, [[name]]
    while queue:
        chain = queue.pop(0)
        for dep in libraries.get(chain[-1], ("", []))[1]:
            if dep in libraries and dep not in seen:
                if kinds.get(dep) == "view":
                    return chain + [dep]
                seen.add(dep)
                queue.append(chain + [dep])
    return None


def closure(libraries, name, seen=None):
    seen = set() if seen is None else seen
    if name in seen:
        return seen
    seen.add(name)
    for dep in libraries.get(name, ("", []))[1]:
        if dep in libraries:
            closure(libraries, dep, seen)
    return seen


USAGE = """usage: check_layers.py LAYER_MAP SOURCE_ROOT
  LAYER_MAP    the link edges CMake records (build/layers.txt)
  SOURCE_ROOT  the folder the libraries' paths are relative to (the source tree)"""


def main():
    if len(sys.argv) != 3:
        print(USAGE, file=sys.stderr)
        return 2
    layer_map, root = sys.argv[1], os.path.realpath(sys.argv[2])
    if not os.path.isfile(layer_map) or not os.path.isdir(root):
        print(f"check_layers.py: no layer map at {layer_map} or no source tree at {root}\n{USAGE}", file=sys.stderr)
        return 2
    libraries, kinds = read_map(layer_map)
    by_dir = {os.path.relpath(os.path.realpath(d), root): lib for lib, (d, _) in libraries.items()}
    problems = []
    for lib in sorted(lib for lib, kind in kinds.items() if kind == "data"):
        chain = view_path(libraries, kinds, lib)
        if chain:
            problems.append(f"{lib} is data but links the view library {chain[-1]} ({' -> '.join(chain)})")
    for rel_dir, lib in sorted(by_dir.items()):
        allowed_dirs = {os.path.relpath(os.path.realpath(libraries[l][0]), root) for l in closure(libraries, lib)}
        full_dir = os.path.join(root, rel_dir)
        for name in sorted(os.listdir(full_dir)):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(full_dir, name)
            text = open(path, encoding="utf-8", errors="replace").read()
            public_header = name.endswith(".h") and not name.endswith("Internal.h")
            for kind, target in INCLUDE.findall(text):
                if kind == '"':
                    target_dir = os.path.dirname(target)
                    if rel_dir.startswith("platform/") and target.startswith(("app/", "streaming/")):
                        problems.append(f"{rel_dir}/{name}: the platform includes the program ({target})")
                    elif kinds.get(lib) == "data" and kinds.get(by_dir.get(target_dir)) == "view":
                        problems.append(f"{rel_dir}/{name}: {lib} is data but includes the view header {target}")
                    elif target_dir in by_dir and target_dir not in allowed_dirs:
                        problems.append(f"{rel_dir}/{name}: includes {target} but {lib} does not link "
                                        f"{by_dir[target_dir]}")
                    elif target.endswith("Internal.h") and target_dir != rel_dir:
                        problems.append(f"{rel_dir}/{name}: includes another library's internal header {target}")
                elif public_header and target.startswith(BANNED_PREFIXES):
                    problems.append(f"{rel_dir}/{name}: public header includes third-party <{target}>")
    for problem in problems:
        print(problem)
    print(f"layering: {len(by_dir)} libraries checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
