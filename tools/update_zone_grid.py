#!/usr/bin/env python3
"""Writes data/zones/zone-grid.txt from the tz.js of the tz-lookup package (npm: @photostructure/tz-lookup).

    cd /tmp && npm pack @photostructure/tz-lookup && tar xzf photostructure-tz-lookup-*.tgz
    tools/update_zone_grid.py /tmp/package/tz.js 11.8.0

The package's grid and zone list are kept as they stand: a line of the grid's code, then one zone a line.
"""
import json
import pathlib
import re
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: update_zone_grid.py TZ_JS VERSION")
    source = pathlib.Path(sys.argv[1]).read_text()
    grid = re.search(r'var X="([^"]*)"', source)
    names = re.search(r",T=(\[[^\]]*\])", source)
    if not grid or not names:
        sys.exit("tz.js does not hold the grid and zone list this tool knows")
    code, zones = grid.group(1), json.loads(names.group(1))
    if any(not 35 <= ord(c) <= 90 for c in code) or len(code) < 2304 or len(zones) >= 3136:
        sys.exit("the grid is not of the form the program reads")
    out = pathlib.Path(__file__).resolve().parent.parent / "data" / "zones" / "zone-grid.txt"
    out.write_text(
        f"# The zones' boundaries on a grid, from tz-lookup {sys.argv[2]} (CC0-1.0), built from timezone-boundary-builder"
        " (OpenStreetMap).\n" + code + "\n" + "\n".join(zones) + "\n")
    print(f"{out}: {len(code)} grid characters, {len(zones)} zones")


if __name__ == "__main__":
    main()
