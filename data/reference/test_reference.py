"""The reference data's checks catch what they are for: a published figure changed or made up by hand, a row a
figure contradicts, a mode larger than its sensor or labelled with a ratio its size does not give, a page of no
rank, and a status the ranks of the pages do not support.

    cd data/reference && python3 -m unittest -v test_reference
"""

import copy
import json
import os
import tempfile
import unittest

import compare
import generate

STARTUP = generate.STARTUP_CAMERA_ID


class Fixture:
    """The figures of the stored sources and the rows of the tables, computed once."""

    rows = None
    figures = None

    @classmethod
    def load(cls):
        if cls.rows is None:
            cls.rows = list(generate.camera_rows())
            unresolved = []
            cls.figures = compare.stored_figures(compare.Rows(), unresolved)
            assert not unresolved, unresolved
        return cls


def committed_figures(edit):
    """A copy of published/Figures.json with edit applied to its figures, and the problems check finds in it."""
    with open(compare.FIGURES, encoding="utf-8") as stream:
        committed = json.load(stream)
    edit(committed["figures"])
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "Figures.json")
        with open(path, "w", encoding="utf-8") as stream:
            json.dump(committed, stream)
        return compare.check(Fixture.load().figures, path)


def figure(rank, address, width=27.99, height=19.22, where="table"):
    return {"entity": "Camera", "record": STARTUP, "rank": rank, "address": address, "title": address,
            "where": where, "width": width, "height": height}


def figure_of_area(width=28.25, height=18.17):
    return figure(2, "https://z.example/collection", width=width, height=height)


class PublishedFiguresTest(unittest.TestCase):
    def test_a_changed_or_made_up_figure_is_not_in_the_sources(self):
        def changed(figures):
            figures[0]["width"] = round(figures[0]["width"] + 0.3, 2)

        def made_up(figures):
            figures.append(dict(figures[0], address="https://example.com/specs", mode="made up"))

        for name, edit in (("changed", changed), ("made up", made_up)):
            with self.subTest(name):
                problems = committed_figures(edit)
                self.assertTrue(any("do not give" in problem for problem in problems), problems)

    def test_a_changed_stored_source_is_refused(self):
        # A mode made up inside the collection's own file, then the figures written again from it: the digest pinned
        # in compare.py no longer matches, so neither the check nor a new writing of the figures accepts it.
        with tempfile.TemporaryDirectory() as folder:
            for name in compare.MATERIAL_FILES:
                os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
                with open(os.path.join(compare.STORED, name), "rb") as source, \
                        open(os.path.join(folder, name), "wb") as target:
                    target.write(source.read())
            self.assertEqual(compare.unpinned(folder), [])
            sensors = os.path.join(folder, "camera-sensor-database", "sensors.json")
            with open(sensors, encoding="utf-8") as stream:
                text = stream.read()
            with open(sensors, "w", encoding="utf-8") as stream:
                stream.write(text.replace("{", '{"Made up": {"width": 24.0, "height": 13.5}, ', 1))
            problems = compare.unpinned(folder)
            self.assertEqual(len(problems), 1, problems)
            self.assertIn("sensors.json is not the pinned source", problems[0])
            with self.assertRaises(SystemExit):
                compare.store(folder)

    def test_a_page_of_no_rank_is_refused(self):
        with self.assertRaises(SystemExit):
            compare.rank_of("https://unranked.example.org/page")

    def test_the_collection_ranks_above_its_issue_tracker(self):
        base = "https://github.com/EmberLightVFX/Camera-Sensor-Database"
        self.assertEqual(compare.rank_of(f"{base}/blob/{compare.COLLECTION_COMMIT}/data/markdown/sony/a7iv.md"), 2)
        self.assertEqual(compare.rank_of(f"{base}/issues/53"), 4)

    def test_compilations_of_makers_figures_share_a_rank(self):
        self.assertEqual(generate.RANKS[2], "compilation of makers' figures")
        self.assertEqual(compare.rank_of("https://www.digicamdb.com/specs/fujifilm_x-t5/"), 2)


class CollectionMatchTest(unittest.TestCase):
    """How the collection's modes reach our rows, on the figures the stored sources give."""

    def figures_of(self, sensor, desc, anamorphic=None):
        rows = {(row["sensor"], row["desc"], row["anamorphic"]): row for row in Fixture.load().rows}
        row = rows[(sensor, desc, anamorphic)]
        return row, [f for f in Fixture.load().figures if f.get("record") == row["uuid"]]

    def test_a_sibling_body_of_one_sensor_is_matched(self):
        for sensor, desc in (("ALEXA Mini LF", "4.5K 3:2 Open Gate"), ("DSMC2 MONSTRO 8K VV", "8K 17:9"),
                             ("V-RAPTOR XL 8K VV", "8K 17:9")):
            with self.subTest(sensor):
                row, figures = self.figures_of(sensor, desc)
                self.assertTrue(any(generate.figure_agrees(f, row["width"], row["height"]) for f in figures), figures)

    def test_the_figure_for_every_mode_contradicts_a_larger_mode(self):
        row, figures = self.figures_of("VariCam 35", "4K 17:9")
        self.assertTrue(any(f["mode"] == "All" and generate.figure_agrees(f, row["width"], row["height"]) is False
                            for f in figures), figures)

    def test_a_photo_format_given_by_its_area_is_matched_by_size(self):
        row, figures = self.figures_of("X-H2S", "3:2 Photo")
        self.assertTrue(any(f.get("matchedBy") == "size" for f in figures), figures)

    def test_another_count_of_the_photosites_does_not_confirm(self):
        row = {"photosites": (3424, 2202), "width": 28.25, "height": 18.17}
        cases = [
            ("another count of the same mode", "3414x2198", True),
            ("the row's own count", "3424x2202", False),
            ("a recording scaled from the photosites", "3840x2160", False),
            ("no count given", None, False),
        ]
        for name, photosites, disagrees in cases:
            with self.subTest(name):
                figure = dict(figure_of_area(), photosites=photosites)
                self.assertEqual(generate.photosites_disagree(figure, row), disagrees)
        published = {}
        for item in Fixture.load().figures:
            if item.get("record"):
                published.setdefault((item["entity"], item["record"]), []).append(item)
        _, sources = generate.build_cameras(published)
        xt, _ = self.figures_of("ALEXA XT", "3.4K 3:2 Open Gate")
        self.assertEqual(sources[xt["uuid"]]["status"], "derived")


class StatusTest(unittest.TestCase):
    def setUp(self):
        generate.PUBLISHED_SOURCES.clear()

    def test_status_follows_the_best_rank_not_the_address(self):
        upper = figure(2, "https://z.example/collection")
        lower = figure(4, "https://a.example/forum")
        pitch = dict(figure(2, "https://m.example/pitch"), photosites="4608x3164")
        cases = [
            ("upper rank confirms", [lower, upper], None, "confirmed", upper),
            ("lower ranks only are weak", [lower], None, "weak", lower),
            ("a published pitch outranks a forum", [lower], pitch, "derived", pitch),
            ("nothing published", [], None, "unconfirmed", None),
        ]
        for name, agreeing, pitch_figure, status, source in cases:
            with self.subTest(name):
                entry = generate.status_of(agreeing, pitch_figure)
                self.assertEqual(entry["status"], status)
                if source:
                    self.assertEqual(entry["source"], generate.published_source_key(source))
                    self.assertEqual(entry["rank"], source["rank"])
                else:
                    self.assertIsNone(entry["source"])
                    self.assertEqual(entry["note"], generate.NO_PUBLISHED_SOURCE)

    def test_a_contradicting_figure_fails_unless_kept(self):
        published = {}
        for item in Fixture.load().figures:
            if item.get("record"):
                published.setdefault((item["entity"], item["record"]), []).append(item)
        generate.build_cameras(published)
        contradicted = copy.deepcopy(published)
        contradicted[("Camera", STARTUP)].append(figure(2, "https://z.example/collection", width=28.5))
        with self.assertRaises(SystemExit) as raised:
            generate.build_cameras(contradicted)
        self.assertIn("KEPT_OVER_PUBLISHED", str(raised.exception))


class InvariantTest(unittest.TestCase):
    def test_the_tables_keep_the_invariants(self):
        self.assertEqual(generate.invariant_problems(Fixture.load().rows), [])

    def test_each_broken_invariant_is_found(self):
        rows = {(row["sensor"], row["desc"], row["anamorphic"]): row for row in Fixture.load().rows}
        photo = rows[("X-H2S", "3:2 Photo", None)]
        derived = rows[("ALEXA 35", "4.6K 16:9", None)]
        published = rows[("VENICE", "6K 17:9", None)]
        squeezed = rows[("ALEXA 35", "3K 1:1", "Anamorphic 2x")]
        cases = [
            ("a mode taller than its sensor", dict(photo, height=17.6, label="1.34:1 (3:2 Photo)"), "larger than"),
            ("an area that is not photosites x pitch", dict(derived, width=28.5, label="1.81:1 (4.6K 16:9)"),
             "photosites of"),
            ("a height its square photosites do not give", dict(published, height=19.4), "square photosites"),
            ("a label ratio the area does not give", dict(photo, label="1.78:1 (3:2 Photo)"), "label's"),
            ("a named ratio the area does not give", dict(photo, desc="16:9 Photo"), "the name's 16:9"),
            ("a squeeze that is none", dict(squeezed, anamorphic="Anamorphic 1x"), "names no squeeze"),
        ]
        for name, row, expected in cases:
            with self.subTest(name):
                problems = generate.invariant_problems([row])
                self.assertTrue(any(expected in problem for problem in problems), problems)


if __name__ == "__main__":
    unittest.main()
