#!/usr/bin/env python3
"""Finds what keeps a leak alive: runs a program of the sanitizer build, and when LeakSanitizer has listed the
leaked blocks, reads them from the still-running process, links every block to the blocks its words point into,
and prints the cycles that nothing outside the leak holds (the roots of the leaked graph), block by block with
where each block was allocated.

    tools/leak_cycles.py [--frames N] [--sites] [--all] -- build-sanitize/tests/.../some_tests --gtest_filter=Some.Test

Run it from the source root with the sanitizer options `./orvane sanitize` sets. Memory words carry no types: a
weak_ptr, a back-pointer or a stale word links blocks as a shared_ptr does, so a loop it prints may pass through a
weak link; --sites lists every block of the cycle by where it was made, which usually names the strong link.
"""

import argparse
import bisect
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
from collections import deque

RECORD = re.compile(r"^(Direct|Indirect) leak of \d+ byte\(s\) in \d+ object\(s\) allocated from:")
FRAME = re.compile(r"^\s+#(\d+) 0x[0-9a-f]+ in (.*?) (/\S+?)(?::(\d+))?(?::\d+)?$")
OBJECT = re.compile(r"^(0x[0-9a-f]+) \((\d+) bytes\)")


def parse(report, root, frames):
    blocks = []  # (address, size, kind, site)
    kind, stack, in_objects = None, [], False
    for line in report.splitlines():
        m = RECORD.match(line)
        if m:
            kind, stack, in_objects = m.group(1), [], False
            continue
        if kind is None:
            continue
        if line.startswith("Objects leaked above:"):
            in_objects = True
            continue
        if in_objects:
            m = OBJECT.match(line)
            if m:
                site = " < ".join(stack[:frames]) or "(no frame in the project)"
                blocks.append((int(m.group(1), 16), int(m.group(2)), kind, site))
            elif not line.strip():
                kind, in_objects = None, False
            continue
        m = FRAME.match(line)
        if m and m.group(3).startswith(root) and "/usr/include/" not in m.group(3):
            function = re.sub(r"\(.*", "", m.group(2))
            function = re.sub(r"<[^<>]*>", "", re.sub(r"<[^<>]*>", "", function))
            stack.append(f"{function} {os.path.relpath(m.group(3), root)}:{m.group(4)}")
    return blocks


def read_words(pid, blocks):
    words = []
    with open(f"/proc/{pid}/mem", "rb", buffering=0) as mem:
        for address, size, _, _ in blocks:
            try:
                mem.seek(address)
                data = mem.read(min(size, 1 << 16))
            except OSError:
                data = b""
            words.append([int.from_bytes(data[i : i + 8], "little") for i in range(0, len(data) - 7, 8)])
    return words


def edges_of(blocks, words):
    order = sorted(range(len(blocks)), key=lambda i: blocks[i][0])
    starts = [blocks[i][0] for i in order]
    edges = []
    for i, ws in enumerate(words):
        out = {}
        for offset, w in enumerate(ws):
            k = bisect.bisect_right(starts, w) - 1
            if k < 0:
                continue
            j = order[k]
            if w < blocks[j][0] + max(blocks[j][1], 1) and j != i:
                out.setdefault(j, offset * 8)
        edges.append(out)
    return edges


def sccs(n, edges):
    index, low, on, stack, comp, result = [None] * n, [0] * n, [False] * n, [], [None] * n, []
    counter = 0
    for start in range(n):
        if index[start] is not None:
            continue
        work = [(start, iter(edges[start]))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on[start] = True
        while work:
            v, it = work[-1]
            advanced = False
            for w in it:
                if index[w] is None:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    on[w] = True
                    work.append((w, iter(edges[w])))
                    advanced = True
                    break
                if on[w]:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                members = []
                while True:
                    w = stack.pop()
                    on[w] = False
                    comp[w] = len(result)
                    members.append(w)
                    if w == v:
                        break
                result.append(members)
    return result, comp


def shortest_cycle(start, members, edges):
    inside = set(members)
    previous = {start: None}
    queue = deque([start])
    while queue:
        v = queue.popleft()
        for w in edges[v]:
            if w not in inside:
                continue
            if w == start:
                path = [v]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path))
            if w not in previous:
                previous[w] = v
                queue.append(w)
    return [start]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--frames", type=int, default=3, help="project frames shown per allocation")
    parser.add_argument("--all", action="store_true", help="every cycle, not only those nothing leaked holds")
    parser.add_argument("--sites", action="store_true", help="list the cycle's blocks by allocation site")
    parser.add_argument("--root", default=os.getcwd() + "/", help="source root whose frames are shown")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = [c for c in args.command if c != "--"] if args.command[:1] == ["--"] else args.command
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "detect_leaks=1") + ":sleep_before_dying=600"
    env["LSAN_OPTIONS"] = env.get("LSAN_OPTIONS", "") + ":report_objects=1:max_leaks=0"
    with tempfile.NamedTemporaryFile("w+", suffix=".log") as log:
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=log, env=env)
        while process.poll() is None:
            time.sleep(0.5)
            log.flush()
            with open(log.name) as f:
                report = f.read()
            if "Sleeping for" in report:
                break
        else:
            with open(log.name) as f:
                report = f.read()
            print("the program ended without a leak report" if "leak of" not in report else report[-4000:])
            return
        blocks = parse(report, args.root, args.frames)
        words = read_words(process.pid, blocks)
        os.kill(process.pid, signal.SIGKILL)
        process.wait()
    edges = edges_of(blocks, words)
    components, comp = sccs(len(blocks), edges)
    held = [False] * len(components)
    for v, out in enumerate(edges):
        for w in out:
            if comp[w] != comp[v]:
                held[comp[w]] = True
    print(f"{len(blocks)} leaked blocks, {sum(1 for b in blocks if b[2] == 'Direct')} direct")
    shown = 0
    for c, members in sorted(enumerate(components), key=lambda e: -len(e[1])):
        if len(members) < 2 or (held[c] and not args.all):
            continue
        shown += 1
        reach = set(members)
        queue = deque(members)
        while queue:
            v = queue.popleft()
            for w in edges[v]:
                if w not in reach:
                    reach.add(w)
                    queue.append(w)
        cycle = shortest_cycle(members[0], members, edges)
        print(f"\n== cycle of {len(members)} blocks{' (held by other leaked blocks)' if held[c] else ''}, "
              f"keeping {len(reach)} blocks alive; one loop through it:")
        for k, v in enumerate(cycle):
            w = cycle[(k + 1) % len(cycle)]
            print(f"  [{blocks[v][1]} B] {blocks[v][3]}")
            print(f"      --(word at +{edges[v][w]})-->")
        print(f"  back to the first")
        if args.sites:
            counts = {}
            for v in members:
                counts[blocks[v][3]] = counts.get(blocks[v][3], 0) + 1
            print("  its blocks by where they were made:")
            for site, n in sorted(counts.items(), key=lambda e: -e[1]):
                print(f"    {n:5} {site}")
    if not shown:
        print("no cycle: the leaked blocks are held by direct leaks (see the report)")


if __name__ == "__main__":
    main()
