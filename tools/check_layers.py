#!/usr/bin/env python3
"""Checks the library map: includes follow the link edges, the platform never reaches into the program, and
public headers include no third-party header but fmt/core.h."""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
BANNED_PREFIXES = ("cairo", "pango", "SDL", "sqlite3", "libav", "libsw", "curl/", "openssl/", "unicode/",
                   "nlohmann/", "plist/", "turbojpeg", "jpeglib", "fontconfig", "ft2build", "gps.h", "httplib",
                   "minizip/", "zlib.h", "glib")


def read_map(path):
    libraries = {}
    for line in open(path, encoding="utf-8"):
        parts = line.split()
        if len(parts) >= 2:
            libraries[parts[0]] = (parts[1], [p for p in parts[2:]])
    return libraries


def closure(libraries, name, seen=None):
    seen = set() if seen is None else seen
    if name in seen:
        return seen
    seen.add(name)
    for dep in libraries.get(name, ("", []))[1]:
        if dep in libraries:
            closure(libraries, dep, seen)
    return seen


def main():
    layer_map, root = sys.argv[1], os.path.realpath(sys.argv[2])
    libraries = read_map(layer_map)
    by_dir = {os.path.relpath(os.path.realpath(d), root): lib for lib, (d, _) in libraries.items()}
    problems = []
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
