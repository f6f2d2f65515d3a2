#!/usr/bin/env python3
"""Checks every row of the reference data against published figures and writes the figures that bear on a
row to published/Figures.json, which generate.py reads to give each row its status.

    python3 data/reference/compare.py [MATERIAL] [--report]
    python3 data/reference/compare.py --check

MATERIAL is a folder holding
  camera-sensor-database/sensors.json   a community collection of cameras' recording modes (MIT licence),
  cinema-figures.json                   figures gathered for the digital cinema rows, each naming its row,
  film-stills-lens-figures.json         figures gathered for the film, stills, lens and extender rows.
Given a folder, its files are copied into published/sources (the stored copy the figures come from) before the
figures are written; without one, the stored copy is read. Each source must be the file PINNED_SOURCES names by
its digest: a changed source is refused until that table is changed by hand with it. --check writes nothing and fails when
published/Figures.json is not exactly what the stored copy gives: a figure changed or added by hand, one the
sources no longer hold, or a stored source changed since the figures were written.

A gathered figure names the row it was read for ("ALEXA LF | 1.44:1 (4.5K 3:2 Open Gate)"); it is resolved to
the row by its label, or by the id that label gave (ids survive a corrected label). The collection is matched
by camera (the ALIASES below), then by photosite count, by the collection's one figure for every mode of a
camera (the row of its shape), by size (a row of the same area) and by name (the one row whose format name the
mode's name carries). Every figure gets the rank of its page (SOURCE_RANKS). --report prints, per row, the
figures found and how far they are from the row.
"""

import hashlib
import json
import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402

COLLECTION_TITLE = "Camera Sensor Database (community collection of camera sensor sizes, MIT licence)"
COLLECTION_ADDRESS = "https://github.com/EmberLightVFX/Camera-Sensor-Database"
COLLECTION_COMMIT = "63977ccf2723a915468b674cadd727e4cb0fc5cb"
AGREE_MM = generate.AGREE_MM
STORED = os.path.join(HERE, "published", "sources")
# The stored sources, by SHA-256. Nothing here writes this table: a source is changed only by a deliberate edit of
# it, reviewed with the change to the source, so a mode added to a stored file cannot confirm itself.
PINNED_SOURCES = {
    "camera-sensor-database/sensors.json": "c29a57d9e83979030bab622f760c5ee05bd1e564530507af627d7502e43fba20",
    "camera-sensor-database/LICENSE.md": "3234d4f1bbac8fcb1bbf6f8e7cc58188113bc0a8917681860e07ae5b85ac30c2",
    "cinema-figures.json": "a2f90385c801766240cdb024082815580a1a6c8978075394ea917ec56d77aa43",
    "film-stills-lens-figures.json": "29bf29d1caca15eaece25b80f645788226b8bde9bde0fded323d4df8c52f55a7",
}
MATERIAL_FILES = tuple(PINNED_SOURCES)

# The rank of a page, by its address: 1 a maker's document or a standard, 2 a compilation of makers' figures, 3 a
# review, trade press or a book, 4 a forum, a blog, a glossary or a copy of another page. What a gathered record calls
# its own kind is not used: it calls the collection's pages "other". Every page a figure comes from must be ranked
# here.
SOURCE_RANKS = [
    # Compilations of the makers' figures: the collection's data files (its own notes say its modes are the makers'
    # figures, most of them photosites times one pitch; not its issue tracker, below) and a specifications site
    # compiled the same way from the makers' pages.
    (r"^https://github\.com/EmberLightVFX/Camera-Sensor-Database/blob/", 2),
    (r"^https?://(www\.)?digicamdb\.com/", 2),
    # A submission to the collection's tracker: a user's post, not the collection's data.
    (r"^https://github\.com/EmberLightVFX/Camera-Sensor-Database/issues/", 4),
    # Trade press, reviews and the makers' interviews in them.
    (r"^https?://(www\.)?(newsshooter\.com|fdtimes\.com|slashcam\.de|tvbeurope\.com|studiodaily\.com|"
     r"online\.bright-publishing\.com|photographylife\.com|dpreview\.com|engadget\.com|digitalcameraworld\.com)/", 3),
    # Books (Focal Press, Taylor & Francis), a lens-service house's profiles, a maker of 2-perf conversions describing
    # its own gate.
    (r"^https?://(www\.)?(oreilly\.com|taylorfrancis\.com|cinematechnic\.com|2perf\.arandafilm\.com\.au)/", 3),
    # A user's question on a maker's forum, other forums and a forum's mirror.
    (r"^https?://(forum\.arri\.com|(www\.)?kharkovforum\.com|(www\.)?indiaforums\.com|138\.68\.43\.109:3001|"
     r"stason\.org|konvas\.org)/", 4),
    # Copies of an encyclopaedia, glossaries and lexicons, a wiki.
    (r"^https?://(liquisearch\.com|academickids\.com(:443)?|kiwix\.haohe\.fun|pinocchiopedia\.com|(www\.)?bet\.de|"
     r"(www\.)?vierundzwanzig\.de|(www\.)?guidetocamera\.com|photo-facts\.com|super8wiki\.com|xcmnjy\.com)/", 4),
    # Blogs, shops, a lab's page, and pages that copy others.
    (r"^https?://(www\.)?(klecker\.de|markbalcomphotography\.com|vistaview360\.com|historic\.camera|"
     r"jonathangazeley\.com|shuttermuse\.com|htmt41\.com|kathyadamsclark\.blog|blog\.kasson\.com|zebrazone\.tv|"
     r"tferradans\.com|rootsfamilyhistory\.com|membukakan\.com|fashioncoached\.com|2mmachining\.com|markvargo\.com|"
     r"marylandfilms\.com|super8commerce\.com)/", 4),
]


def rank_of(address):
    for pattern, rank in SOURCE_RANKS:
        if re.match(pattern, address):
            return rank
    raise SystemExit(f"no rank for the page {address}: add its site to SOURCE_RANKS")


# The collection's camera for each of ours: (its maker, its camera). Only the same camera, or the same sensor in
# another body under the maker's own sensor name (a DSMC2 GEMINI is the EPIC-W 5K's sensor, an ALEXA Mini LF the ALEXA
# LF's, a V-RAPTOR XL 8K VV the V-RAPTOR 8K VV's; a [X] body's global-shutter sensor is another).
ALIASES = {
    "ALEXA 35": ("ARRI", "ALEXA 35"), "ALEXA 265": ("ARRI", "ALEXA 265"), "ALEXA 65": ("ARRI", "ALEXA 65"),
    "ALEXA LF": ("ARRI", "ALEXA LF"), "ALEXA Mini": ("ARRI", "ALEXA Mini"), "ALEXA SXT": ("ARRI", "ALEXA SXT"),
    "ALEXA XT": ("ARRI", "ALEXA XT"), "ALEXA Classic": ("ARRI", "ALEXA"), "ALEXA Studio": ("ARRI", "ALEXA Studio"),
    "ALEXA M": ("ARRI", "ALEXA M"), "AMIRA": ("ARRI", "AMIRA"),
    "ALEXA Mini LF": ("ARRI", "ALEXA LF"),
    "V-RAPTOR 8K VV": ("RED", "V-RAPTOR 8K VV"), "V-RAPTOR XL 8K VV": ("RED", "V-RAPTOR 8K VV"),
    "KOMODO 6K": ("RED", "Komodo 6K OG"), "DSMC2 MONSTRO 8K VV": ("RED", "WEAPON MONSTRO 8K W"),
    "WEAPON MONSTRO 8K VV": ("RED", "WEAPON MONSTRO 8K W"), "WEAPON HELIUM 8K S35": ("RED", "WEAPON HELIUM 8K S35"),
    "EPIC-W HELIUM 8K S35": ("RED", "EPIC-W 8K"), "DSMC2 GEMINI 5K S35": ("RED", "EPIC-W 5K"),
    "WEAPON DRAGON 6K S35": ("RED", "WEAPON DRAGON 6K S35"),
    "EPIC MYSTERIUM-X 5K": ("RED", "EPIC MYSTERIUM-X 5K S35"), "RAVEN 4.5K": ("RED", "RAVEN 4.5K"),
    "Millennium DXL": ("Panavision", "Millennium DXL"), "Millennium DXL2": ("Panavision", "Millennium DXL2"),
    "VENICE": ("Sony", "VENICE"), "VENICE 2 6K": ("Sony", "Venice 2 - 6K"), "VENICE 2 8.6K": ("Sony", "Venice 2 - 8K"),
    "BURANO": ("Sony", "BURANO"), "FX9": ("Sony", "PXW-FX9"), "FX6": ("Sony", "FX6"), "FX3": ("Sony", "FX3"),
    "F55": ("Sony", "F55"), "F5": ("Sony", "F5"), "F65": ("Sony", "F65"), "FS7": ("Sony", "PXW-FS7"),
    "F23": ("Sony", "F23"), "HDW-F900R": ("Sony", "HDW-F900R"),
    "EOS C500": ("Canon", "EOS C500"), "EOS C300": ("Canon", "EOS C300"), "EOS C300 Mark II": ("Canon", "EOS C300 Mark II"),
    "EOS C100": ("Canon", "EOS C100"), "EOS C100 Mark II": ("Canon", "EOS C100 Mark II"),
    "EOS C700": ("Canon", "EOS C700"), "EOS C700 GS PL": ("Canon", "EOS C700 GS PL"),
    "Cinema Camera 6K": ("Blackmagic", "Cinema Camera 6K"), "PYXIS 6K": ("Blackmagic", "PYXIS 6K"),
    "Pocket Cinema Camera 6K Pro": ("Blackmagic", "Pocket Cinema Camera 6K (Pro/G2)"),
    "Pocket Cinema Camera 6K G2": ("Blackmagic", "Pocket Cinema Camera 6K (Pro/G2)"),
    "Pocket Cinema Camera 4K": ("Blackmagic", "Pocket Cinema Camera 4K"),
    "Pocket Cinema Camera": ("Blackmagic", "Pocket Cinema Camera"),
    "Micro Cinema Camera": ("Blackmagic", "Micro Cinema Camera"), "Cinema Camera 2.5K": ("Blackmagic", "Cinema Camera"),
    "URSA Mini 4.6K": ("Blackmagic", "URSA Mini 4.6k"), "URSA Mini Pro 4.6K": ("Blackmagic", "URSA Mini Pro 4.6K"),
    "URSA Mini Pro 4.6K G2": ("Blackmagic", "URSA Mini Pro 4.6K G2"),
    "URSA Cine Immersive": ("Blackmagic", "URSA Cine Immersive"),
    "Ronin 4D Zenmuse X9-8K": ("DJI", "Zenmuse X9-8K"), "Ronin 4D Zenmuse X9-6K": ("DJI", "Zenmuse X9-6K"),
    "Zenmuse X7": ("DJI", "Zenmuse X7"),
    "VariCam 35": ("Panasonic", "VariCam 35"), "VariCam LT": ("Panasonic", "VariCam LT"),
    "VariCam Pure": ("Panasonic", "VariCam Pure"),
    "EOS 5D Mark IV": ("Canon", "EOS 5D Mark IV"), "Alpha 7 IV": ("Sony", "A7 IV"), "X-H2S": ("Fujifilm", "X-H2s"),
}

# Gathered figures of modes the data lacked when they were gathered, given as an area without photosites: the
# (sensor, format) added for each.
ADDED_FOR = {
    ("Canon EOS C700", "All"): ("EOS C700", "Full Sensor"),
    ("35mm Film Super 35 4-Perf", "2.20:1 (70 mm blow-up extraction)"): ("Super 35 4-Perf", "2.20:1 Extraction"),
    ("35mm Film Techniscope 2-Perf (Academy width)", "2.35:1 (2-perf camera aperture)"):
        ("Super 35 2-Perf (Techniscope)", "Techniscope Camera Aperture"),
    ("8mm Film Super 8mm", "Projectable image area (SMPTE 154)"): ("Super 8mm", "Projection Aperture"),
    ("Nikon Z7", "3:2 Photo"): ("Z7", "3:2 Photo"),
    ("Sony Stills Alpha 7R IV", "3:2 Photo"): ("Alpha 7R IV", "3:2 Photo"),
    ("Fujifilm GFX 50S (original, 2016)", "4:3 Photo"): ("GFX 50S", "4:3 Photo"),
    ("Olympus OM-D E-M1 Mark II / E-M1X", "4:3 Photo"): ("OM-D E-M1 Mark II", "4:3 Photo"),
    ("Hasselblad H6D-400c", "4:3 Photo"): ("H6D-400c", "4:3 Photo"),
    ("Phase One IQ3 100MP", "4:3 Photo"): ("IQ3 100MP", "4:3 Photo"),
}


def read_json(path):
    with open(path, encoding="utf-8") as stream:
        return json.load(stream)


def collection_address(vendor, camera):
    name = re.sub(r"[^a-z0-9]", "", camera.lower())
    return (f"{COLLECTION_ADDRESS}/blob/{COLLECTION_COMMIT}/data/markdown/"
            f"{re.sub(r'[^a-z0-9]', '', vendor.lower())}/{name}.md")


def number(value):
    if value in (None, ""):
        return None
    return float(value)


def parse_photosites(text):
    match = re.match(r"^(\d+)x(\d+)$", text or "")
    return (int(match.group(1)), int(match.group(2))) if match else None


class Rows:
    """The rows generate.py writes, found by label, by the id a label gave, and by camera."""

    def __init__(self):
        self.cameras = list(generate.camera_rows())
        self.by_label = {(row["sensor"], row["label"]): row for row in self.cameras}
        self.by_id = {row["uuid"]: row for row in self.cameras}
        self.by_sensor = {}
        for row in self.cameras:
            self.by_sensor.setdefault(row["sensor"], []).append(row)
        self.series = {entry[1]: entry for entry in generate.LENS_SERIES}
        self.extenders = {(maker, model): generate.name_id("extender", maker, model)
                          for maker, model, *_ in generate.RANGE_EXTENDERS}

    def camera(self, sensor, label):
        row = self.by_label.get((sensor, label))
        if row:
            return row
        for candidate in self.by_sensor.get(sensor, []):
            if generate.name_id("camera", candidate["maker"], sensor, label) == candidate["uuid"]:
                return candidate
        # A label whose ratio has changed with a corrected area: the one row of the same description.
        inner = label[label.find("(") + 1:-1]
        same = [row for row in self.by_sensor.get(sensor, []) if row["label"].endswith(f"({inner})")]
        return same[0] if len(same) == 1 else None


def gathered_figures(material, rows, unresolved):
    figures = []
    for item in read_json(os.path.join(material, "cinema-figures.json")):
        figure = {
            "entity": "Camera", "camera": f"{item['maker']} {item['model']}", "mode": item["mode"],
            "photosites": item["photosites"], "width": number(item["width_mm"]), "height": number(item["height_mm"]),
            "title": item["source_title"], "address": item["source_url"], "where": item["where"],
            "rank": rank_of(item["source_url"]), "record": None,
        }
        if item["matches_row"]:
            sensor, label = item["matches_row"].split(" | ", 1)
            row = rows.camera(sensor, label)
            if not row:
                unresolved.append(item["matches_row"])
                continue
            figure["record"] = row["uuid"]
            figures.append(figure)
            continue
        # A mode gathered for no row: the row added for it since, by its photosites or as ADDED_FOR names it.
        figures += added_rows(rows, figure, parse_photosites(item["photosites"]), item["model"])
    for item in read_json(os.path.join(material, "film-stills-lens-figures.json")):
        base = {"title": item["source_title"], "address": item["source_url"], "where": item["where"],
                "rank": rank_of(item["source_url"]), "camera": f"{item['maker']} {item['model']}", "mode": item["mode"]}
        match = item["matches_row"]
        if item["kind"] == "camera_format":
            figure = dict(base, entity="Camera", photosites=None, width=number(item["width_mm"]),
                          height=number(item["height_mm"]), record=None)
            if not match:
                figures += added_rows(rows, figure, None, item["model"])
                continue
            maker, sensor, label = match.split(" / ", 2)
            row = rows.camera(sensor, label)
            if not row:
                unresolved.append(match)
                continue
            figure["record"] = row["uuid"]
        elif item["kind"] == "lens_series":
            delta = item.get("delta") or {}
            given = "range ends" if "range_ends" in delta else "all"
            if isinstance(delta.get("focal_lengths"), dict) and delta["focal_lengths"].get("partial_list"):
                given = "some"
            figure = dict(base, entity="LensCollection", record=None, squeeze=number(item["squeeze"]),
                          focalLengths=item["focal_lengths"], focalLengthsGiven=given if item["focal_lengths"] else None)
            match = match or (f"{item['maker']} / {LENS_ADDED_FOR[item['model']]}" if item["model"] in LENS_ADDED_FOR
                              else None)
            if match:
                series = match.split(" / ", 1)[1]
                if series not in rows.series:
                    unresolved.append(match)
                    continue
                figure["record"] = series
        else:
            figure = dict(base, entity="RangeExtender", record=None, squeeze=number(item["squeeze"]),
                          magnification=number(item["factor"]))
            if match:
                key = tuple(match.split(" / ", 1))
                if key not in rows.extenders:
                    unresolved.append(match)
                    continue
                figure["record"] = rows.extenders[key]
        not_of = NOT_OF_THE_ROW.get((item["source_url"], item["model"]))
        if not_of:
            figure = dict(figure, record=None, notOfTheRow=not_of)
        figures.append(figure)
    return figures


# Gathered figures that are not of the row they were gathered for, by (page, model): the page does not name the
# model, or was written before the model existed. They are kept in published/Figures.json, of no row.
NOT_OF_THE_ROW = {
    ("http://www.tferradans.com/blog/anamorphic-on-a-budget-chapter-iiic/", "Iscorama 36"):
        "a navigation link naming the Iscoramas as a family, not this model",
    ("http://www.tferradans.com/blog/anamorphic-on-a-budget-chapter-iiic/", "Iscorama 54"):
        "a navigation link naming the Iscoramas as a family, not this model",
    ("https://blog.kasson.com/the-last-word/sony-breathes-life-into-medium-format/", "S3"):
        "the S series' sensor in general, written before the S3",
}


# Lens series added for a gathered figure: the series as the figure names it -> ours.
LENS_ADDED_FOR = {"Anamorphic/i Zoom 45-450 T4.5": "Anamorphic/i Zoom 45-450"}


# Cameras the gathered figures name otherwise than the collection does.
GATHERED_NAMES = {"VENICE 2 8K": "VENICE 2 8.6K"}


def added_rows(rows, figure, photosites, model):
    matched = []
    if photosites:
        sensors = [ours for ours, (vendor, camera) in ALIASES.items() if camera == model]
        for sensor in sensors + ([GATHERED_NAMES[model]] if model in GATHERED_NAMES else []):
            matched += [row for row in rows.by_sensor.get(sensor, []) if row["photosites"] == photosites]
    named = ADDED_FOR.get((figure["camera"], figure["mode"]))
    if named:
        matched += [row for row in rows.by_sensor.get(named[0], []) if row["desc"] == named[1]]
    return [dict(figure, record=row["uuid"]) for row in matched] or [figure]


# The collection's names for the one figure it gives for every mode of a camera (the row of its shape).
EVERY_MODE = {"All", "Native/3:2"}


def name_tokens(text):
    return set(re.findall(r"\d+(?:\.\d+)?k|\d+(?:\.\d+)?:\d+|[a-z0-9]+", text.lower()))


def collection_rows(ours, mode, photosites, width, height, claimed):
    """Our rows a mode of the collection is of, and how it was matched: by its photosites; for its one figure for
    every mode, by the row of its shape; by size, the rows of the same area; by name, the one row whose format
    name's words the mode's name all carries (the collection often gives a mode's recorded resolution rather than
    its photosites), and that no mode of the camera is of by its photosites (claimed)."""
    if photosites:
        same = [row for row in ours if row["photosites"] == photosites]
        if same:
            return same, "photosites"
    if mode in EVERY_MODE or not photosites:
        shape = width / height
        matched = [row for row in ours if abs(row["width"] / row["height"] / shape - 1.0) < 0.01]
        matched = [row for row in matched if not row["anamorphic"]][:1] or matched[:1]
        return matched, "shape"
    sized = [row for row in ours if generate.figure_agrees({"width": width, "height": height}, row["width"],
                                                            row["height"])]
    if sized:
        return sized, "size"
    words = name_tokens(mode)
    named = [row for row in ours if name_tokens(row["desc"]) <= words and row["uuid"] not in claimed]
    if len(named) == 1:
        return named, "name"
    return [], None


def collection_figures(material, rows):
    """The collection's modes of our cameras, each with the rows it is of (collection_rows)."""
    collection = read_json(os.path.join(material, "camera-sensor-database", "sensors.json"))
    figures = []
    for sensor, (vendor, camera) in ALIASES.items():
        ours = rows.by_sensor.get(sensor)
        entry = collection.get(vendor, {}).get(camera)
        if not ours or entry is None:
            raise SystemExit(f"ALIASES names {vendor} {camera} for {sensor}, which "
                             f"{'the data' if not ours else 'the collection'} lacks")
        modes = entry["sensor dimensions"].values()
        resolutions = [(values["resolution"]["width"], values["resolution"]["height"]) for values in modes]
        claimed = {row["uuid"] for row in ours if row["photosites"] in resolutions}
        for mode, values in entry["sensor dimensions"].items():
            width, height = number(values["mm"]["width"]), number(values["mm"]["height"])
            if width is None or height is None or width > 100 or height > 100:
                if "--report" in sys.argv:
                    print(f"not an area: {vendor} {camera} | {mode} {width} x {height}")
                continue
            photosites = (values["resolution"]["width"], values["resolution"]["height"])
            known = all(isinstance(p, int) for p in photosites)
            matched, how = collection_rows(ours, mode, photosites if known else None, width, height, claimed)
            matched = [(row, how) for row in matched]
            # The one figure for every mode is the whole sensor's: a mode larger than it is contradicted by it.
            if mode in EVERY_MODE:
                matched += [(row, "larger than every mode") for row in ours if row not in [m for m, _ in matched]
                            and (row["width"] > width + AGREE_MM + 1e-9 or row["height"] > height + AGREE_MM + 1e-9)]
            # A format given by its area alone (a stills camera's photo format) is of every mode of the same area.
            matched += [(row, "size") for row in ours if not row["photosites"] and row not in [m for m, _ in matched]
                        and generate.figure_agrees({"width": width, "height": height}, row["width"], row["height"])]
            for row, how in matched:
                figures.append({
                    "entity": "Camera", "record": row["uuid"], "camera": f"{vendor} {camera}", "mode": mode,
                    "photosites": f"{photosites[0]}x{photosites[1]}" if known else None,
                    "width": width, "height": height, "title": f"{COLLECTION_TITLE}: {vendor} {camera}",
                    "address": collection_address(vendor, camera),
                    "where": f"Resolution Dimensions table, row \"{mode}\"", "matchedBy": how,
                    "rank": rank_of(collection_address(vendor, camera)),
                })
    return figures


def merged(gathered, collected):
    """One figure per page, row and size: a gathered figure that restates the collection's is kept once."""
    seen = set()
    result = []
    for figure in gathered + collected:
        key = (figure["address"], figure.get("record"), figure.get("camera"), figure.get("mode"), figure.get("width"),
               figure.get("height"))
        same_page = (figure["address"], figure.get("record"), figure.get("width"), figure.get("height"))
        if key in seen or (figure.get("matchedBy") and same_page in seen):
            continue
        seen.add(key)
        seen.add(same_page)
        result.append(figure)
    return result


def report(rows, figures):
    by_record = {}
    for figure in figures:
        if figure["entity"] == "Camera" and figure["record"]:
            by_record.setdefault(figure["record"], []).append(figure)
    counts = {}
    for row in rows.cameras:
        found = by_record.get(row["uuid"], [])
        verdicts = []
        for figure in found:
            agrees = generate.figure_agrees(figure, row["width"], row["height"])
            verdicts.append((agrees, figure))
        state = "none" if not found else ("agrees" if all(v in (True, None) for v, _ in verdicts) else "differs")
        counts.setdefault(row["group"], {}).setdefault(state, 0)
        counts[row["group"]][state] += 1
        if "--report" in sys.argv or state == "differs":
            print(f"{state:7} {row['sensor']} | {row['label']}  {row['width']} x {row['height']}")
            for agrees, figure in verdicts:
                mark = {True: "=", False: "!", None: "?"}[agrees]
                print(f"        {mark} {figure['width']} x {figure['height']}  {figure['mode']}  ({figure['title'][:70]})")
    for group, states in counts.items():
        print(f"{group}: " + ", ".join(f"{state} {count}" for state, count in sorted(states.items())))
    for figure in figures:
        if figure.get("notOfTheRow"):
            print(f"not of its row  {figure['camera']} | {figure['mode']}: {figure['notOfTheRow']}")
    missing = [f for f in figures if f["entity"] == "Camera" and not f["record"] and not f.get("notOfTheRow")]
    for figure in missing:
        print(f"no row  {figure['camera']} | {figure['mode']}  {figure['width']} x {figure['height']}")


def digest(path):
    with open(path, "rb") as stream:
        return hashlib.sha256(stream.read()).hexdigest()


def unpinned(folder=STORED):
    """The files of a folder of sources that are missing or differ from their pinned digest."""
    problems = []
    for name, pinned in PINNED_SOURCES.items():
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            problems.append(f"{name} is missing")
        elif digest(path) != pinned:
            problems.append(f"{name} is not the pinned source (its SHA-256 is {digest(path)}; PINNED_SOURCES in "
                            "compare.py names the one the figures may come from)")
    return problems


def store(material):
    """Copies the material's files into published/sources, the copy the figures are written from, once each is the
    pinned source."""
    problems = unpinned(material)
    if problems:
        raise SystemExit("\n".join(problems))
    for name in MATERIAL_FILES:
        source, target = os.path.join(material, name), os.path.join(STORED, name)
        if not os.path.isfile(source):
            raise SystemExit(f"{material} lacks {name}")
        if os.path.abspath(source) != os.path.abspath(target):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target)


def figures_text(figures):
    out = {
        "collection": {"title": COLLECTION_TITLE, "address": COLLECTION_ADDRESS, "commit": COLLECTION_COMMIT,
                       "licence": "MIT, data/reference/LICENSE-camera-sensor-database.md"},
        "sources": {name: digest(os.path.join(STORED, name)) for name in MATERIAL_FILES},
    }
    lines = ["{", f'  "collection": {json.dumps(out["collection"], ensure_ascii=False)},',
             f'  "sources": {json.dumps(out["sources"], ensure_ascii=False)},', '  "figures": [',
             ",\n".join("    " + json.dumps(f, ensure_ascii=False) for f in figures), "  ]", "}"]
    return "\n".join(lines) + "\n"


def described(figure):
    size = f"{figure.get('width')} x {figure.get('height')}" if figure["entity"] == "Camera" else \
        f"{figure.get('focalLengths') or figure.get('magnification')} {figure.get('squeeze')}"
    return f"{figure.get('camera')} | {figure.get('mode')}  {size}  ({figure['address']})"


FIGURES = os.path.join(HERE, "published", "Figures.json")


def check(figures, path=FIGURES):
    """The problems of the committed published/Figures.json against what the stored sources give."""
    try:
        with open(path, encoding="utf-8") as stream:
            committed = json.load(stream)
    except (OSError, ValueError) as error:
        return [f"cannot read {path}: {error}"]
    problems = [f"published/sources/{problem}" for problem in unpinned()]
    for name, value in (committed.get("sources") or {}).items():
        if name not in MATERIAL_FILES or digest(os.path.join(STORED, name)) != value:
            problems.append(f"published/sources/{name} is not the file the figures were written from")
    canonical = lambda figure: json.dumps(figure, sort_keys=True, ensure_ascii=False)
    expected = {canonical(figure) for figure in figures}
    held = [figure for figure in committed.get("figures", []) if isinstance(figure, dict)]
    stored = {canonical(figure) for figure in held}
    for figure in held:
        if canonical(figure) not in expected:
            problems.append("published/Figures.json holds a figure the stored sources do not give: "
                            f"{described(figure)}")
    for figure in figures:
        if canonical(figure) not in stored:
            problems.append(f"published/Figures.json lacks a figure of the stored sources: {described(figure)}")
    with open(path, encoding="utf-8") as stream:
        if not problems and stream.read() != figures_text(figures):
            problems.append("published/Figures.json is not in the order or layout compare.py writes")
    return problems


def stored_figures(rows, unresolved):
    """The published figures the stored sources give, in the order published/Figures.json holds them."""
    return merged(gathered_figures(STORED, rows, unresolved), collection_figures(STORED, rows))


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) > 1 or (args and "--check" in sys.argv):
        raise SystemExit(__doc__)
    if args:
        store(args[0])
    elif "--check" not in sys.argv and unpinned():
        raise SystemExit("\n".join(f"published/sources/{problem}" for problem in unpinned()))
    rows = Rows()
    unresolved = []
    figures = stored_figures(rows, unresolved)
    for match in unresolved:
        print(f"a figure names a row that is not in the data: {match}")
    if "--check" in sys.argv:
        problems = check(figures) + [f"a figure names a row that is not in the data: {m}" for m in unresolved]
        if problems:
            raise SystemExit("\n".join(problems + ["published/Figures.json is written only by compare.py from the "
                                                   "shared sources: rerun it, or mend the sources"]))
        return
    report(rows, figures)
    with open(FIGURES, "w", encoding="utf-8") as stream:
        stream.write(figures_text(figures))


if __name__ == "__main__":
    main()
