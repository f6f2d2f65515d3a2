#!/usr/bin/env python3
"""Writes the reference camera and lens data (Camera.json, RangeExtender.json, LensCollection.json,
LensObject.json, LastUpdate.json) from the tables below, and the source and status of every figure
(Sources.json, and their counts in SOURCES.md) from the published figures compare.py wrote.
See FORMAT.md for the files and SOURCES.md for where the figures come from.

Run from anywhere: python3 data/reference/generate.py
It refuses a row a published figure contradicts without a reason kept for it, and a row that breaks an
invariant (invariant_problems). With --check it writes nothing and fails besides when the committed files
differ from what the tables and the figures give.
The output is deterministic: ids are name-based UUIDs, numbers are rounded the same way every run.
"""

import json
import re
import sys
import os
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))

# Name-based ids: the same camera, lens or extender keeps its id as long as its names stay.
NAMESPACE = uuid.UUID("6f1c2b9e-3d47-4a55-9c1e-0b7d2f8a4e61")

STARTUP_CAMERA_ID = "c3736493-fdbc-4e98-81d6-82b4146b9eba"
STARTUP_CAMERA = ("ALEXA 35", "4.6K 3:2 Open Gate")
DEFAULT_LENS_SERIES = "Spherical Primes"
LAST_UPDATE = "2026-12-01T00:00:00Z"

DIGITAL = "Digital Motion Picture Cameras"
FILM = "Film Motion Picture Cameras"
STILLS = "Stills Cameras"

TESSEL_WIDTH = 34.5
TESSEL_XL_WIDTH = 70.0


class Area(tuple):
    """A recording area in mm, with the photosites it covers where they are known. pitch: where the area is the
    photosites times a photosite pitch rather than a figure published in millimetres, that pitch in um."""

    def __new__(cls, width, height, photosites=None, pitch=None):
        area = super().__new__(cls, (width, height))
        area.photosites = photosites
        area.pitch = pitch
        return area


def px(w, h, pitch_um):
    """Recording area in mm from photosites and the photosite pitch."""
    return Area(w * pitch_um / 1000.0, h * pitch_um / 1000.0, (w, h), pitch=pitch_um)


def area(width, height, w=None, h=None):
    """A recording area published in mm, and the photosites it covers where the same page gives them."""
    return Area(width, height, (w, h) if w else None)


def fmt(label, size, anamorphic=None):
    photosites = getattr(size, "photosites", None)
    return (label, size[0], size[1], anamorphic, photosites, getattr(size, "pitch", None))


# --- Digital motion picture cameras ---------------------------------------------------------------

ARRI_ALEV4 = 6.075    # ALEXA 35
ARRI_ALEV3 = 8.25     # ALEXA classic family, Mini, AMIRA, LF, 65

ALEXA_35 = [
    fmt("4.6K 3:2 Open Gate", px(4608, 3164, ARRI_ALEV4)),
    fmt("4.6K 16:9", px(4608, 2592, ARRI_ALEV4)),
    fmt("4K 16:9", px(4096, 2304, ARRI_ALEV4)),
    fmt("4K 2:1", px(4096, 2048, ARRI_ALEV4)),
    fmt("3.8K 16:9 UHD", px(3840, 2160, ARRI_ALEV4)),
    fmt("3.3K 6:5", px(3328, 2790, ARRI_ALEV4), "Anamorphic 2x"),
    fmt("3K 1:1", px(3072, 3072, ARRI_ALEV4), "Anamorphic 2x"),
    fmt("2.7K 8:9", px(2743, 3086, ARRI_ALEV4), "Anamorphic 2x"),
    fmt("2K 16:9 S16", px(2048, 1152, ARRI_ALEV4)),
]

ALEXA_MINI = [
    fmt("3.4K 3:2 Open Gate", px(3424, 2202, ARRI_ALEV3)),
    fmt("3.2K 16:9", px(3200, 1800, ARRI_ALEV3)),
    fmt("4K 16:9 UHD", px(3200, 1800, ARRI_ALEV3)),
    fmt("2.8K 16:9 HD", px(2880, 1620, ARRI_ALEV3)),
    fmt("2.8K 4:3", px(2880, 2160, ARRI_ALEV3)),
    fmt("2.8K 4:3", px(2880, 2160, ARRI_ALEV3), "Anamorphic 2x"),
    fmt("2.6K 6:5", px(2578, 2160, ARRI_ALEV3), "Anamorphic 2x"),
    fmt("2.8K 2.39:1", px(2880, 1205, ARRI_ALEV3)),
    fmt("2K 16:9 S16", px(1600, 900, ARRI_ALEV3)),
    fmt("2K 16:9", px(2868, 1612, ARRI_ALEV3)),
    fmt("HD Anamorphic", px(1920, 2160, ARRI_ALEV3), "Anamorphic 2x"),
    fmt("2K Anamorphic", px(2560, 2145, ARRI_ALEV3), "Anamorphic 2x"),
]

ALEXA_SXT = [
    fmt("3.4K 3:2 Open Gate", px(3424, 2202, ARRI_ALEV3)),
    fmt("3.2K 16:9", px(3200, 1800, ARRI_ALEV3)),
    fmt("2.8K 16:9 HD", px(2880, 1620, ARRI_ALEV3)),
    fmt("2.8K 4:3", px(2880, 2160, ARRI_ALEV3)),
    fmt("2.8K 4:3", px(2880, 2160, ARRI_ALEV3), "Anamorphic 2x"),
    fmt("2.6K 6:5", px(2578, 2160, ARRI_ALEV3), "Anamorphic 2x"),
    fmt("2.8K 2.39:1", px(2880, 1205, ARRI_ALEV3)),
]

ALEXA_XT = [
    fmt("3.4K 3:2 Open Gate", px(3424, 2202, ARRI_ALEV3)),
    fmt("3.2K 16:9", px(3168, 1782, ARRI_ALEV3)),
    fmt("2.8K 16:9 HD", px(2880, 1620, ARRI_ALEV3)),
    fmt("2.8K 4:3", px(2880, 2160, ARRI_ALEV3)),
    fmt("2.8K 4:3", px(2880, 2160, ARRI_ALEV3), "Anamorphic 2x"),
    fmt("2.6K 6:5", px(2578, 2160, ARRI_ALEV3), "Anamorphic 2x"),
    fmt("2.8K 2.39:1", px(2880, 1205, ARRI_ALEV3)),
]

ALEXA_CLASSIC = [
    fmt("2.8K 16:9 HD", px(2880, 1620, ARRI_ALEV3)),
    fmt("2.8K 4:3", px(2880, 2160, ARRI_ALEV3)),
    fmt("2.8K 4:3", px(2880, 2160, ARRI_ALEV3), "Anamorphic 2x"),
]

AMIRA = [
    fmt("3.4K 3:2 Open Gate", px(3424, 2202, ARRI_ALEV3)),
    fmt("3.2K 16:9", px(3200, 1800, ARRI_ALEV3)),
    fmt("4K 16:9 UHD", px(3200, 1800, ARRI_ALEV3)),
    fmt("2.8K 16:9 HD", px(2880, 1620, ARRI_ALEV3)),
    fmt("2K 16:9 S16", px(1600, 900, ARRI_ALEV3)),
]

ALEXA_LF = [
    fmt("4.5K 3:2 Open Gate", px(4448, 3096, ARRI_ALEV3)),
    fmt("4.5K 2.39:1", px(4448, 1856, ARRI_ALEV3)),
    fmt("3.8K 16:9 UHD", px(3840, 2160, ARRI_ALEV3)),
    fmt("2.8K 1:1", px(2880, 2880, ARRI_ALEV3), "Anamorphic 2x"),
    fmt("3.4K 3:2 S35", px(3424, 2202, ARRI_ALEV3)),
    fmt("2.8K 4:3 S35", px(2880, 2160, ARRI_ALEV3), "Anamorphic 2x"),
    fmt("2.8K 16:9 S35 HD", px(2880, 1620, ARRI_ALEV3)),
]

ALEXA_65 = [
    fmt("6.5K Open Gate", px(6560, 3100, ARRI_ALEV3)),
    fmt("5.1K 1.65:1", px(5120, 3100, ARRI_ALEV3)),
    fmt("5.1K 16:9", px(5120, 2880, ARRI_ALEV3)),
    fmt("4.5K 3:2 LF Open Gate", px(4448, 3096, ARRI_ALEV3)),
    fmt("4.3K 3:2", px(4320, 2880, ARRI_ALEV3)),
    fmt("3.8K 16:9 UHD", px(3840, 2160, ARRI_ALEV3)),
]

RED_VV = 5.0
VRAPTOR_VV = [
    fmt("8K 17:9", px(8192, 4320, RED_VV)),
    fmt("8K 16:9", px(7680, 4320, RED_VV)),
    fmt("8K 2:1", px(8192, 4096, RED_VV)),
    fmt("8K 2.4:1", px(8192, 3456, RED_VV)),
    fmt("7K 6:5", px(5184, 4320, RED_VV), "Anamorphic 2x"),
    fmt("6K 17:9 S35", px(6144, 3240, RED_VV)),
    fmt("6K 2.4:1 S35", px(6144, 2592, RED_VV)),
    fmt("4K 17:9 S16", px(4096, 2160, RED_VV)),
    fmt("5K 17:9", px(5120, 2700, RED_VV)),
    fmt("3K 17:9", px(3072, 1620, RED_VV)),
    fmt("2K 17:9", px(2048, 1080, RED_VV)),
]

VRAPTOR_S35 = [
    fmt("8K 17:9", px(8192, 4320, 3.2)),
    fmt("8K 16:9", px(7680, 4320, 3.2)),
    fmt("8K 2.4:1", px(8192, 3456, 3.2)),
    fmt("7K 6:5", px(5184, 4320, 3.2), "Anamorphic 2x"),
    fmt("6K 17:9", px(6144, 3240, 3.2)),
    fmt("4K 17:9", px(4096, 2160, 3.2)),
]

MONSTRO_VV = [
    fmt("8K 17:9", px(8192, 4320, RED_VV)),
    fmt("8K 2:1", px(8192, 4096, RED_VV)),
    fmt("8K 2.4:1", px(8192, 3456, RED_VV)),
    fmt("8K 16:9", px(7680, 4320, RED_VV)),
    fmt("7K 6:5", px(5184, 4320, RED_VV), "Anamorphic 2x"),
    fmt("6K 17:9", px(6144, 3240, RED_VV)),
    fmt("7.5K 17:9", px(7680, 4080, RED_VV)),
    fmt("7K 17:9", px(7168, 3780, RED_VV)),
    fmt("6.5K 17:9", px(6656, 3536, RED_VV)),
    fmt("5.5K 17:9", px(5632, 2948, RED_VV)),
    fmt("5K 17:9", px(5120, 2700, RED_VV)),
    fmt("4K 17:9", px(4096, 2160, RED_VV)),
]

HELIUM_S35 = [
    fmt("8K 17:9", px(8192, 4320, 3.65)),
    fmt("8K 2.4:1", px(8192, 3456, 3.65)),
    fmt("8K 16:9", px(7680, 4320, 3.65)),
    fmt("6K 17:9", px(6144, 3240, 3.65)),
    fmt("5K 6:5", px(5184, 4320, 3.65), "Anamorphic 2x"),
    fmt("4K 17:9", px(4096, 2160, 3.65)),
]

GEMINI_S35 = [
    fmt("5K Full Sensor", px(5120, 3000, 6.0)),
    fmt("5K 17:9", px(5120, 2700, 6.0)),
    fmt("5K 2.4:1", px(5120, 2160, 6.0)),
    fmt("4K 17:9", px(4096, 2160, 6.0)),
    fmt("4K 6:5", px(3600, 3000, 6.0), "Anamorphic 2x"),
]

DRAGON_S35 = [
    fmt("6K Full Sensor", px(6144, 3160, 5.0)),
    fmt("6K 2.4:1", px(6144, 2592, 5.0)),
    fmt("5K 17:9", px(5120, 2700, 5.0)),
    fmt("4.5K 6:5", px(3800, 3160, 5.0), "Anamorphic 2x"),
    fmt("4K 17:9", px(4096, 2160, 5.0)),
]

KOMODO = [
    fmt("6K 17:9", px(6144, 3240, 4.4)),
    fmt("6K 16:9", px(5760, 3240, 4.4)),
    fmt("6K 2.4:1", px(6144, 2592, 4.4)),
    fmt("6K 6:5", px(3888, 3240, 4.4), "Anamorphic 2x"),
    fmt("5K 17:9", px(5120, 2700, 4.4)),
    fmt("4K 17:9", px(4096, 2160, 4.4)),
    fmt("4K 16:9 UHD", px(3840, 2160, 4.4)),
]

MYSTERIUM_X = [
    fmt("5K Full Sensor", px(5120, 2700, 5.4)),
    fmt("5K 2.4:1", px(5120, 2160, 5.4)),
    fmt("4K 16:9", px(3840, 2160, 5.4)),
    fmt("4K 4:3", px(2880, 2160, 5.4), "Anamorphic 2x"),
    fmt("3K 17:9", px(3072, 1620, 5.4)),
]

RAVEN = [
    fmt("4.5K Full Sensor", px(4608, 2160, 5.0)),
    fmt("4K 17:9", px(4096, 2160, 5.0)),
    fmt("4K 16:9 UHD", px(3840, 2160, 5.0)),
    fmt("3K 2.4:1", px(3072, 1296, 5.0)),
]

VENICE_6K = [
    fmt("6K 3:2", area(35.93, 23.95, 6048, 4032)),
    fmt("6K 1.85:1", area(35.96, 19.44, 6054, 3272)),
    fmt("6K 17:9", area(35.96, 18.96, 6054, 3192)),
    fmt("6K 2.39:1", area(35.93, 15.05, 6048, 2534)),
    fmt("5.7K 16:9", area(33.7, 18.96, 5674, 3192)),
    fmt("4K 6:5", area(24.33, 20.39, 4096, 3432), "Anamorphic 2x"),
    fmt("4K 4:3", area(24.33, 17.96, 4096, 3024)),
    fmt("4K 4:3", area(24.33, 17.96, 4096, 3024), "Anamorphic 2x"),
    fmt("4K 17:9", area(24.33, 12.83, 4096, 2160)),
    fmt("3.8K 16:9", area(22.81, 12.83, 3840, 2160)),
]

VENICE_2_6K = VENICE_6K[:-1] + [
    fmt("4K 2.39:1", area(24.33, 10.19, 4096, 1716)),
    VENICE_6K[-1],
]

VENICE_86K = [
    fmt("8.6K 3:2", area(35.94, 23.96, 8640, 5760)),
    fmt("8.6K 17:9", area(35.94, 18.95, 8640, 4556)),
    fmt("8.2K 17:9", area(34.08, 17.97, 8192, 4320)),
    fmt("8.2K 2.39:1", area(34.08, 14.28, 8192, 3432)),
    fmt("8.1K 16:9", area(33.7, 18.95, 8100, 4556)),
    fmt("7.6K 16:9", area(31.95, 17.97, 7680, 4320)),
    fmt("5.8K 6:5", area(24.09, 20.19, 5792, 4854), "Anamorphic 2x"),
    fmt("5.8K 4:3", area(24.09, 17.79, 5792, 4276), "Anamorphic 2x"),
    fmt("5.8K 17:9", area(24.09, 12.71, 5792, 3056)),
    fmt("5.5K 2.39:1", area(22.8, 9.55, 5480, 2296)),
    fmt("5.4K 16:9", area(22.61, 12.71, 5434, 3056)),
]

BURANO = [
    fmt("8.6K 3:2", (35.9, 24.0)),
    fmt("8.6K 16:9", area(35.9, 20.2, 8632, 4856)),
    fmt("8.6K 17:9", area(35.9, 18.9, 8632, 4552)),
    fmt("8.2K 2.39:1", (34.3, 14.4)),
    fmt("6K 16:9 FFc", area(33.6, 18.9, 6052, 3404)),
    fmt("6K 17:9 FFc", area(33.6, 17.7, 6052, 3192)),
    fmt("3.8K 16:9 FFc", area(32.0, 18.0, 3840, 2160)),
    fmt("5.8K 6:5", (24.3, 20.3), "Anamorphic 2x"),
    fmt("5.8K 16:9 S35", area(24.0, 13.5, 5760, 3240)),
    fmt("5.8K 17:9 S35", area(24.0, 12.6, 5760, 3036)),
    fmt("4K 17:9 S35c", area(17.0, 9.0, 4096, 2160)),
]

FX9 = [
    fmt("6K FF 17:9", area(35.7, 18.8, 6008, 3168)),
    fmt("6K FF 16:9", (35.7, 20.1)),
    fmt("5K FF Crop 17:9", area(29.7, 15.7, 5008, 2640)),
    fmt("4K S35 17:9", area(24.3, 12.8, 4096, 2160)),
    fmt("4K S35 16:9", (24.3 * 3840 / 4096, 12.8)),
]

FX6 = [
    fmt("4K FF 17:9", (35.6, 18.8)),
    fmt("4K FF 16:9", (35.6, 20.0)),
    fmt("4K S35 16:9", (23.7, 13.3)),
]

FX3 = [
    fmt("4K FF 16:9", (35.6, 20.0)),
    fmt("4K FF 17:9", (35.6, 18.8)),
    fmt("4K APS-C 16:9", (23.3, 13.1)),
]

FX30 = [
    fmt("4K 16:9", (23.3, 13.1)),
    fmt("4K 17:9", (23.3, 12.3)),
]

F55 = [
    fmt("4K 17:9", (24.0, 12.7)),
    fmt("4K 16:9 UHD", (24.0 * 3840 / 4096, 12.7)),
    fmt("2K 17:9 S16", (12.0, 6.35)),
]

F65 = [
    fmt("8K 17:9", (24.7, 13.1)),
    fmt("4K 16:9 UHD", (23.2, 13.1)),
]

FS7 = [
    fmt("4K 17:9", (24.6, 13.0)),
    fmt("4K 16:9 UHD", (23.1, 13.0)),
    fmt("HD 16:9", (23.1, 13.0)),
]

CANON_C500II = [
    fmt("5.9K FF 17:9", (38.1, 20.1)),
    fmt("5.9K FF 2.39:1", (38.1, 15.9)),
    fmt("4K S35 17:9", (26.2, 13.8)),
    fmt("2K S16 17:9", (13.1, 6.9)),
]

CANON_C700FF = [
    fmt("5.9K FF 17:9", (38.1, 20.1)),
    fmt("5.9K FF 16:9", (35.7, 20.1)),
    fmt("4K S35 17:9", (26.2, 13.8)),
]

CANON_S35_DGO = [
    fmt("4K 17:9", (26.2, 13.8)),
    fmt("4K 16:9 UHD", (24.6, 13.8)),
    fmt("4K 6:5", (16.6, 13.8), "Anamorphic 2x"),
    fmt("2K S16 17:9", (13.1, 6.9)),
]

CANON_C700 = [
    fmt("Full Sensor", (24.0, 13.5)),
]

CANON_C300II = [
    fmt("4K 17:9", (26.2, 13.8)),
    fmt("4K 16:9 UHD", (24.6, 13.8)),
    fmt("2K S16 17:9", (13.1, 6.9)),
]

CANON_C200 = [
    fmt("4K 17:9", (26.2, 13.8)),
    fmt("4K 16:9 UHD", (24.6, 13.8)),
]

CANON_C300 = [
    fmt("HD 16:9", (24.6, 13.8)),
]

CANON_C400 = [
    fmt("6K FF 17:9", (36.0, 19.0)),
    fmt("6K FF 3:2 Open Gate", (36.0, 24.0)),
    fmt("4K S35 17:9", (26.2, 13.8)),
    fmt("2K S16 17:9", (13.1, 6.9)),
]

CANON_C80 = [
    fmt("6K FF 17:9", (36.0, 19.0)),
    fmt("4K S35 17:9", (26.2, 13.8)),
    fmt("2K S16 17:9", (13.1, 6.9)),
]

BM_12K = [
    fmt("12K 17:9", px(12288, 6480, 2.2)),
    fmt("12K 16:9", px(11520, 6480, 2.2)),
    fmt("12K 2.4:1", px(12288, 5112, 2.2)),
    fmt("8K 6:5", px(7680, 6408, 2.2), "Anamorphic 2x"),
    fmt("6K S16 17:9", px(6144, 3240, 2.2)),
]

BM_URSA_CINE_12K = [
    fmt("12K 3:2 Open Gate", px(12288, 8040, 2.9)),
    fmt("12K 17:9", px(12288, 6480, 2.9)),
    fmt("12K 2.4:1", px(12288, 5112, 2.9)),
    fmt("9K 3:2 Open Gate", px(12288, 8040, 2.9)),
    fmt("8K 6:5", px(7680, 6408, 2.9), "Anamorphic 2x"),
    fmt("8K S35 17:9", px(8192, 4320, 2.9)),
]

BM_46K = [
    fmt("4.6K 16:9", px(4608, 2592, 5.5)),
    fmt("4.6K 2.4:1", px(4608, 1920, 5.5)),
    fmt("4K 17:9", px(4096, 2160, 5.5)),
    fmt("4K 16:9 UHD", px(3840, 2160, 5.5)),
    fmt("HD 16:9", px(1920, 1080, 5.5)),
]

BM_POCKET_6K = [
    fmt("6K 16:9", px(6144, 3456, 3.76)),
    fmt("6K 2.4:1", px(6144, 2560, 3.76)),
    fmt("5.7K 17:9", px(5744, 3024, 3.76)),
    fmt("3.7K 6:5", px(3728, 3104, 3.76), "Anamorphic 2x"),
    fmt("4K 17:9", px(4096, 2160, 3.76)),
]

BM_POCKET_4K = [
    fmt("4K 17:9", px(4096, 2160, 4.63)),
    fmt("4K 16:9 UHD", px(3840, 2160, 4.63)),
    fmt("2.8K 4:3", px(2880, 2160, 4.63), "Anamorphic 2x"),
    fmt("HD 16:9", px(1920, 1080, 4.63)),
]

BM_FF_6K = 36.0 / 6048 * 1000.0    # Cinema Camera 6K, PYXIS 6K: 36 x 24 mm over 6048 x 4032
BM_CINEMA_6K = [
    fmt("6K 3:2 Open Gate", px(6048, 4032, BM_FF_6K)),
    fmt("6K 2.4:1", px(6048, 2520, BM_FF_6K)),
    fmt("6K 17:9", px(6048, 3200, BM_FF_6K)),
    fmt("4.8K 6:5", px(4832, 4032, BM_FF_6K), "Anamorphic 2x"),
    fmt("4K S35 4:3", px(4096, 3072, BM_FF_6K)),
    fmt("4K S35 17:9", px(4096, 2160, BM_FF_6K)),
]

BM_ORIGINAL_POCKET = [
    fmt("HD 16:9", (12.48, 7.02)),
]

BM_CINEMA_25K = [
    fmt("2.5K 16:9", (15.81, 8.88)),
    fmt("HD 16:9", (14.1, 7.94)),
]

BM_URSA_CINE_IMMERSIVE = [
    fmt("8K Per Eye", area(23.66, 20.88, 8160, 7200)),
]

BM_URSA_CINE_17K = [
    fmt("17K 65 Open Gate", px(17520, 8040, 2.9)),
    fmt("12K 3:2 LF Open Gate", px(12288, 8040, 2.9)),
]

CANON_C500 = [
    fmt("4K 17:9", (26.2, 13.8)),
    fmt("4K 16:9 UHD", (24.6, 13.8)),
]

CANON_C100 = [
    fmt("HD 16:9", (24.6, 13.8)),
]

SONY_TWO_THIRDS_HD = [
    fmt("HD 16:9 2/3-inch", (9.59, 5.39)),
]

PANA_VARICAM = [
    fmt("4K 17:9", (24.6, 12.97)),
    fmt("4K 16:9 UHD", (23.04, 12.96)),
    fmt("2K 17:9 S16", (12.3, 6.49)),
]

PANA_EVA1 = [
    fmt("5.7K 17:9", (24.6, 12.97)),
    fmt("4K 17:9", (24.6, 12.97)),
    fmt("4K 16:9 UHD", (23.04, 12.96)),
    fmt("2.8K S16 Crop", (12.52, 6.6)),
]

PANA_S1H = [
    fmt("6K 3:2", (35.6, 23.8)),
    fmt("5.9K 16:9", (35.6, 20.0)),
    fmt("4K 17:9", (35.6, 18.8)),
    fmt("4K 4:3", (31.7, 23.8), "Anamorphic 2x"),
    fmt("4K APS-C 16:9", (23.5, 13.2)),
]

PANA_GH = [
    fmt("5.7K 4:3 Open Gate", (17.3, 13.0)),
    fmt("4K 17:9", (17.3, 9.13)),
    fmt("4K 16:9 UHD", (17.3, 9.73)),
    fmt("4K 4:3", (17.3, 13.0), "Anamorphic 2x"),
]

PANA_GH5 = [
    fmt("4K 17:9", (17.3, 9.13)),
    fmt("4K 16:9 UHD", (17.3, 9.73)),
    fmt("4K 4:3", (17.3, 13.0), "Anamorphic 2x"),
]

DXL2 = [
    fmt("8K 17:9", px(8192, 4320, RED_VV)),
    fmt("8K 2.4:1", px(8192, 3456, RED_VV)),
    fmt("8K 16:9", px(7680, 4320, RED_VV)),
    fmt("8K 6:5", px(5184, 4320, RED_VV), "Anamorphic 2x"),
    fmt("6K 17:9 S35", px(6144, 3240, RED_VV)),
]

DJI_X9 = [
    fmt("8K FF 17:9", area(36.0, 19.0, 8192, 4320)),
    fmt("8K FF 16:9", area(33.8, 19.0, 7680, 4320)),
    fmt("8K FF 2.39:1", area(36.0, 15.1, 8192, 3424)),
    fmt("5.5K S35 17:9", area(24.5, 13.0, 5568, 2952)),
    fmt("5.2K S35 16:9", area(23.1, 13.0, 5248, 2952)),
]

DJI_X9_6K = [
    fmt("6K FF 17:9", area(35.7, 18.8, 6008, 3168)),
    fmt("6K FF 16:9", area(33.5, 18.8, 5632, 3168)),
    fmt("6K FF 2.39:1", area(35.7, 14.9, 6008, 2512)),
    fmt("4K S35 17:9", area(24.3, 12.8, 4096, 2160)),
    fmt("4K S35 16:9", area(22.8, 12.8, 3840, 2160)),
    fmt("4K S35 2.39:1", area(24.3, 10.2, 4096, 1712)),
]

DJI_X7 = [
    fmt("6K S35 17:9", area(23.5, 12.5, 6016, 3200)),
    fmt("4K S35 16:9", area(22.5, 12.7, 3840, 2160)),
]

KINEFINITY_EDGE_8K = [
    fmt("8K 3:2 Open Gate", (36.0, 24.0)),
    fmt("8K 17:9", (36.0, 19.0)),
    fmt("8K 2.4:1", (36.0, 15.0)),
    fmt("6K 6:5", (28.8, 24.0), "Anamorphic 2x"),
    fmt("5K S35 17:9", (24.3, 12.8)),
]

KINEFINITY_EDGE_6K = [
    fmt("6K 3:2 Open Gate", (35.8, 23.9)),
    fmt("6K 17:9", (35.8, 18.9)),
    fmt("4K S35 17:9", (24.3, 12.8)),
]

ZCAM_F6 = [
    fmt("6K 17:9", (24.9, 13.1)),
    fmt("6K 3:2 Open Gate", (24.9, 16.6)),
    fmt("4K 16:9 UHD", (23.3, 13.1)),
]

ZCAM_F8 = [
    fmt("8K 3:2 Open Gate", (36.0, 24.0)),
    fmt("8K 17:9", (36.0, 19.0)),
    fmt("4K S35 17:9", (24.3, 12.8)),
]

# (maker, camera, formats)
DIGITAL_CAMERAS = [
    ("ARRI", "ALEXA 35", ALEXA_35),
    ("ARRI", "ALEXA 265", [
        fmt("6.5K Open Gate", px(6560, 3100, ARRI_ALEV3)),
        fmt("5.1K 1.65:1", px(5120, 3100, ARRI_ALEV3)),
        fmt("4.5K 3:2 LF Open Gate", px(4448, 3096, ARRI_ALEV3)),
    ]),
    ("ARRI", "ALEXA 65", ALEXA_65),
    ("ARRI", "ALEXA LF", ALEXA_LF),
    ("ARRI", "ALEXA Mini LF", ALEXA_LF),
    ("ARRI", "ALEXA Mini", ALEXA_MINI),
    ("ARRI", "ALEXA SXT", ALEXA_SXT),
    ("ARRI", "ALEXA XT", ALEXA_XT),
    ("ARRI", "ALEXA Classic", ALEXA_CLASSIC),
    ("ARRI", "ALEXA Plus 4:3", ALEXA_CLASSIC),
    ("ARRI", "ALEXA Studio", ALEXA_CLASSIC),
    ("ARRI", "ALEXA M", ALEXA_CLASSIC),
    ("ARRI", "AMIRA", AMIRA),
    ("RED", "V-RAPTOR 8K VV", VRAPTOR_VV),
    ("RED", "V-RAPTOR [X] 8K VV", VRAPTOR_VV),
    ("RED", "V-RAPTOR 8K S35", VRAPTOR_S35),
    ("RED", "V-RAPTOR XL 8K VV", VRAPTOR_VV),
    ("RED", "V-RAPTOR XL [X] 8K VV", VRAPTOR_VV),
    ("RED", "V-RAPTOR XL 8K S35", VRAPTOR_S35),
    ("RED", "KOMODO 6K", KOMODO),
    ("RED", "KOMODO-X 6K", KOMODO),
    ("RED", "DSMC2 MONSTRO 8K VV", MONSTRO_VV),
    ("RED", "WEAPON MONSTRO 8K VV", MONSTRO_VV),
    ("RED", "DSMC2 HELIUM 8K S35", HELIUM_S35),
    ("RED", "WEAPON HELIUM 8K S35", HELIUM_S35),
    ("RED", "EPIC-W HELIUM 8K S35", HELIUM_S35),
    ("RED", "DSMC2 GEMINI 5K S35", GEMINI_S35),
    ("RED", "DSMC2 DRAGON-X 6K S35", DRAGON_S35),
    ("RED", "EPIC DRAGON 6K", DRAGON_S35),
    ("RED", "WEAPON DRAGON 6K S35", DRAGON_S35),
    ("RED", "EPIC MYSTERIUM-X 5K", MYSTERIUM_X),
    ("RED", "RAVEN 4.5K", RAVEN),
    ("Sony", "VENICE 2 8.6K", VENICE_86K),
    ("Sony", "VENICE 2 6K", VENICE_2_6K),
    ("Sony", "VENICE", VENICE_6K),
    ("Sony", "BURANO", BURANO),
    ("Sony", "FX9", FX9),
    ("Sony", "FX6", FX6),
    ("Sony", "FX3", FX3),
    ("Sony", "FX30", FX30),
    ("Sony", "F55", F55),
    ("Sony", "F5", F55),
    ("Sony", "F65", F65),
    ("Sony", "FS7 II", FS7),
    ("Sony", "FS7", FS7),
    ("Sony", "F23", SONY_TWO_THIRDS_HD),
    ("Sony", "HDW-F900R", SONY_TWO_THIRDS_HD),
    ("Canon", "EOS C500 Mark II", CANON_C500II),
    ("Canon", "EOS C700 FF", CANON_C700FF),
    ("Canon", "EOS C700", CANON_C700),
    ("Canon", "EOS C700 GS PL", CANON_C700),
    ("Canon", "EOS C400", CANON_C400),
    ("Canon", "EOS C80", CANON_C80),
    ("Canon", "EOS C300 Mark III", CANON_S35_DGO),
    ("Canon", "EOS C70", CANON_S35_DGO),
    ("Canon", "EOS C300 Mark II", CANON_C300II),
    ("Canon", "EOS C200", CANON_C200),
    ("Canon", "EOS C300", CANON_C300),
    ("Canon", "EOS C500", CANON_C500),
    ("Canon", "EOS C100 Mark II", CANON_C100),
    ("Canon", "EOS C100", CANON_C100),
    ("Blackmagic Design", "URSA Cine 17K 65", BM_URSA_CINE_17K),
    ("Blackmagic Design", "URSA Cine 12K LF", BM_URSA_CINE_12K),
    ("Blackmagic Design", "URSA Cine Immersive", BM_URSA_CINE_IMMERSIVE),
    ("Blackmagic Design", "URSA Mini Pro 12K", BM_12K),
    ("Blackmagic Design", "URSA Mini Pro 12K OLPF", BM_12K),
    ("Blackmagic Design", "URSA Mini Pro 4.6K G2", BM_46K),
    ("Blackmagic Design", "URSA Mini Pro 4.6K", BM_46K),
    ("Blackmagic Design", "URSA Mini 4.6K", BM_46K),
    ("Blackmagic Design", "Cinema Camera 6K", BM_CINEMA_6K),
    ("Blackmagic Design", "PYXIS 6K", BM_CINEMA_6K),
    ("Blackmagic Design", "Pocket Cinema Camera 6K Pro", BM_POCKET_6K),
    ("Blackmagic Design", "Pocket Cinema Camera 6K G2", BM_POCKET_6K),
    ("Blackmagic Design", "Pocket Cinema Camera 6K", BM_POCKET_6K),
    ("Blackmagic Design", "Pocket Cinema Camera 4K", BM_POCKET_4K),
    ("Blackmagic Design", "Pocket Cinema Camera", BM_ORIGINAL_POCKET),
    ("Blackmagic Design", "Micro Cinema Camera", BM_ORIGINAL_POCKET),
    ("Blackmagic Design", "Cinema Camera 2.5K", BM_CINEMA_25K),
    ("Panasonic", "VariCam 35", PANA_VARICAM),
    ("Panasonic", "VariCam Pure", PANA_VARICAM),
    ("Panasonic", "VariCam LT", PANA_VARICAM),
    ("Panasonic", "AU-EVA1", PANA_EVA1),
    ("Panasonic", "LUMIX S1H", PANA_S1H),
    ("Panasonic", "LUMIX BS1H", PANA_S1H),
    ("Panasonic", "LUMIX GH6", PANA_GH),
    ("Panasonic", "LUMIX GH7", PANA_GH),
    ("Panasonic", "LUMIX GH5S", PANA_GH5),
    ("Panavision", "Millennium DXL2", DXL2),
    ("Panavision", "Millennium DXL", DXL2),
    ("DJI", "Ronin 4D Zenmuse X9-8K", DJI_X9),
    ("DJI", "Ronin 4D Zenmuse X9-6K", DJI_X9_6K),
    ("DJI", "Zenmuse X7", DJI_X7),
    ("Kinefinity", "MAVO Edge 8K", KINEFINITY_EDGE_8K),
    ("Kinefinity", "MAVO Edge 6K", KINEFINITY_EDGE_6K),
    ("Z CAM", "E2-F8", ZCAM_F8),
    ("Z CAM", "E2-F6", ZCAM_F6),
]

# --- Film motion picture cameras (camera apertures after SMPTE and the makers' gate plates) --------

IN = 25.4

FILM_CAMERAS = [
    ("35mm Film", "Standard 35mm Film", [
        fmt("Full Aperture", (0.980 * IN, 0.735 * IN)),
        fmt("Academy Open Gate", (0.864 * IN, 0.630 * IN)),
        fmt("1.37:1 Academy Projection", (0.825 * IN, 0.602 * IN)),
        fmt("1.66:1 Academy", (0.825 * IN, 0.497 * IN)),
        fmt("1.78:1 Academy", (0.825 * IN, 0.464 * IN)),
        fmt("1.85:1 Academy", (0.825 * IN, 0.446 * IN)),
        fmt("Scope Camera Aperture", (0.864 * IN, 0.732 * IN), "Anamorphic 2x"),
        fmt("2.39:1 Scope Projection", (0.825 * IN, 0.690 * IN), "Anamorphic 2x"),
        fmt("Scope Aperture", (0.864 * IN, 0.732 * IN), "Anamorphic 1.3x"),
    ]),
    ("35mm Film", "Super 35 4-Perf", [
        fmt("Full Aperture", (0.980 * IN, 0.735 * IN)),
        fmt("1.33:1 Extraction", (0.945 * IN, 0.709 * IN)),
        fmt("1.78:1 Extraction", (0.945 * IN, 0.531 * IN)),
        fmt("1.85:1 Extraction", (0.945 * IN, 0.511 * IN)),
        fmt("2.20:1 Extraction", (24.0, 10.92)),
        fmt("2.39:1 Extraction", (0.945 * IN, 0.394 * IN)),
    ]),
    ("35mm Film", "Super 35 3-Perf", [
        fmt("Full Aperture", (0.980 * IN, 0.546 * IN)),
        fmt("1.78:1 Extraction", (0.945 * IN, 0.531 * IN)),
        fmt("1.85:1 Extraction", (0.945 * IN, 0.511 * IN)),
        fmt("2.39:1 Extraction", (0.945 * IN, 0.394 * IN)),
    ]),
    ("35mm Film", "Super 35 2-Perf (Techniscope)", [
        fmt("Full Aperture", (0.980 * IN, 0.373 * IN)),
        fmt("Techniscope Camera Aperture", (0.866 * IN, 0.373 * IN)),
        fmt("2.39:1 Extraction", (0.866 * IN, 0.362 * IN)),
    ]),
    ("35mm Film", "VistaVision 8-Perf", [
        fmt("Full Aperture", (1.485 * IN, 0.981 * IN)),
        fmt("1.66:1 Extraction", (1.485 * IN, 0.895 * IN)),
        fmt("1.85:1 Extraction", (1.485 * IN, 0.803 * IN)),
        fmt("2.39:1 Extraction", (1.485 * IN, 0.621 * IN)),
    ]),
    ("65mm Film", "65mm 5-Perf", [
        fmt("Full Aperture", (2.066 * IN, 0.906 * IN)),
        fmt("2.20:1 Todd-AO", (1.912 * IN, 0.870 * IN)),
        fmt("2.39:1 Extraction", (2.066 * IN, 2.066 / 2.39 * IN)),
        fmt("Ultra Panavision 70", (2.066 * IN, 0.906 * IN), "Anamorphic 1.25x"),
    ]),
    ("65mm Film", "65mm 8-Perf", [
        fmt("Full Aperture", (2.066 * IN, 1.485 * IN)),
    ]),
    ("65mm Film", "65mm 15-Perf (IMAX)", [
        fmt("Full Aperture", (2.772 * IN, 2.072 * IN)),
        fmt("1.90:1 Extraction", (2.772 * IN, 1.459 * IN)),
        fmt("2.39:1 Extraction", (2.772 * IN, 1.160 * IN)),
    ]),
    ("16mm Film", "Standard 16mm", [
        fmt("Full Aperture", (0.404 * IN, 0.295 * IN)),
        fmt("1.66:1 Extraction", (0.404 * IN, 0.243 * IN)),
        fmt("1.85:1 Extraction", (0.404 * IN, 0.218 * IN)),
        fmt("Projection Aperture", (0.380 * IN, 0.284 * IN)),
    ]),
    ("16mm Film", "Super 16mm", [
        fmt("Full Aperture", (0.488 * IN, 0.295 * IN)),
        fmt("1.78:1 Extraction", (0.486 * IN, 0.273 * IN)),
        fmt("1.85:1 Extraction", (0.486 * IN, 0.263 * IN)),
        fmt("2.39:1 Extraction", (0.486 * IN, 0.203 * IN)),
    ]),
    ("16mm Film", "Ultra 16mm", [
        fmt("Full Aperture", (0.459 * IN, 0.295 * IN)),
        fmt("1.85:1 Extraction", (0.459 * IN, 0.248 * IN)),
    ]),
    ("8mm Film", "Standard 8mm", [
        fmt("Full Aperture", (4.8, 3.5)),
        fmt("Projection Aperture", (0.172 * IN, 0.129 * IN)),
    ]),
    ("8mm Film", "Super 8mm", [
        fmt("Full Aperture", (0.224 * IN, 0.166 * IN)),
        fmt("1.78:1 Extraction", (0.224 * IN, 0.224 / 1.78 * IN)),
        fmt("Projection Aperture", (5.31, 4.01)),
    ]),
    ("ARRI Film", "ARRICAM LT / ST", [
        fmt("Super 35 4-Perf", (24.89, 18.66)),
        fmt("Super 35 3-Perf", (24.89, 13.87)),
        fmt("Academy 4-Perf", (21.95, 16.0)),
        fmt("Anamorphic 4-Perf", (21.95, 18.59), "Anamorphic 2x"),
    ]),
    ("ARRI Film", "ARRIFLEX 435", [
        fmt("Super 35 4-Perf", (24.89, 18.66)),
        fmt("Super 35 3-Perf", (24.89, 13.87)),
        fmt("Academy 4-Perf", (21.95, 16.0)),
    ]),
    ("ARRI Film", "ARRIFLEX 235", [
        fmt("Super 35 4-Perf", (24.89, 18.66)),
        fmt("Super 35 3-Perf", (24.89, 13.87)),
        fmt("Academy 4-Perf", (21.95, 16.0)),
    ]),
    ("ARRI Film", "ARRIFLEX 535B", [
        fmt("Super 35 4-Perf", (24.89, 18.66)),
        fmt("Super 35 3-Perf", (24.89, 13.87)),
        fmt("Academy 4-Perf", (21.95, 16.0)),
        fmt("Anamorphic 4-Perf", (21.95, 18.59), "Anamorphic 2x"),
    ]),
    ("ARRI Film", "ARRIFLEX 416", [
        fmt("Super 16", (12.52, 7.41)),
        fmt("Standard 16", (10.26, 7.49)),
    ]),
    ("ARRI Film", "ARRIFLEX 16SR3", [
        fmt("Super 16", (12.52, 7.41)),
        fmt("Standard 16", (10.26, 7.49)),
    ]),
    ("ARRI Film", "ARRIFLEX 765", [
        fmt("65mm 5-Perf", (52.48, 23.01)),
    ]),
    ("Panavision Film", "Millennium XL2", [
        fmt("Super 35 4-Perf", (24.89, 18.66)),
        fmt("Super 35 3-Perf", (24.89, 13.87)),
        fmt("Anamorphic 4-Perf", (21.95, 18.59), "Anamorphic 2x"),
    ]),
    ("Panavision Film", "Panaflex Millennium", [
        fmt("Super 35 4-Perf", (24.89, 18.66)),
        fmt("Super 35 3-Perf", (24.89, 13.87)),
        fmt("Academy 4-Perf", (21.95, 16.0)),
        fmt("Anamorphic 4-Perf", (21.95, 18.59), "Anamorphic 2x"),
    ]),
    ("Panavision Film", "Panaflex Platinum", [
        fmt("Super 35 4-Perf", (24.89, 18.66)),
        fmt("Academy 4-Perf", (21.95, 16.0)),
        fmt("Anamorphic 4-Perf", (21.95, 18.59), "Anamorphic 2x"),
    ]),
    ("Panavision Film", "Panaflex System 65", [
        fmt("65mm 5-Perf", (52.48, 23.01)),
    ]),
    ("Aaton", "XTR Prod", [
        fmt("Super 16", (12.52, 7.41)),
        fmt("Standard 16", (10.26, 7.49)),
    ]),
    ("Aaton", "A-Minima", [
        fmt("Super 16", (12.52, 7.41)),
    ]),
    ("Aaton", "Penelope", [
        fmt("Super 35 2-Perf", (24.89, 9.47)),
        fmt("Super 35 3-Perf", (24.89, 13.87)),
    ]),
    ("IMAX", "IMAX MSM 9802", [
        fmt("15-Perf 65mm", (70.41, 52.63)),
        fmt("1.90:1 Extraction", (70.41, 37.06)),
    ]),
]

# --- Stills cameras ----------------------------------------------------------------------------------

def stills(photo, video=None, extra=()):
    items = [fmt("3:2 Photo" if abs(photo[0] / photo[1] - 1.5) < 0.02 else "4:3 Photo", photo)]
    if video:
        items.append(fmt("17:9 Video" if video[0] / video[1] > 1.85 else "16:9 Video", video))
    items.extend(extra)
    return items


FF = (36.0, 24.0)
FF_VIDEO = (36.0, 20.25)
SONY_APSC = (23.5, 15.6)
SONY_APSC_NEW = (23.3, 15.5)    # Alpha 6700, FX30
CANON_APSC = (22.3, 14.8)
FUJI_APSC = (23.5, 15.6)
MFT = (17.3, 13.0)
MFT_VIDEO = (17.3, 9.73)
OLYMPUS_MFT = (17.4, 13.0)      # as OM System and Olympus publish the Four Thirds sensor
OLYMPUS_MFT_VIDEO = (17.4, 9.79)
GFX = (43.8, 32.9)
ONE_INCH = (13.2, 8.8)

STILLS_CAMERAS = [
    ("Canon Stills", "EOS R5", stills(FF, (36.0, 19.0))),
    ("Canon Stills", "EOS R5 Mark II", stills(FF, (36.0, 19.0))),
    ("Canon Stills", "EOS R6 Mark II", stills(FF, (36.0, 20.25))),
    ("Canon Stills", "EOS R3", stills(FF, (36.0, 20.25))),
    ("Canon Stills", "EOS R7", stills(CANON_APSC, (22.3, 12.5))),
    ("Canon Stills", "EOS 5D Mark IV", stills((36.0, 24.0), (36.0, 20.25), [fmt("4K 17:9 Crop", px(4096, 2160, 36.0 / 6720 * 1000.0))])),
    ("Canon Stills", "EOS 90D", stills(CANON_APSC, (22.3, 12.5))),
    ("Nikon", "Z9", stills((35.9, 23.9), (35.9, 20.2), [fmt("DX Crop 3:2", (23.5, 15.7))])),
    ("Nikon", "Z8", stills((35.9, 23.9), (35.9, 20.2), [fmt("DX Crop 3:2", (23.5, 15.7))])),
    ("Nikon", "Z7", stills((35.9, 23.9))),
    ("Nikon", "Z6 III", stills((35.9, 23.9), (35.9, 20.2))),
    ("Nikon", "Zf", stills((35.9, 23.9), (35.9, 20.2))),
    ("Nikon", "D850", stills((35.9, 23.9), (35.9, 20.2), [fmt("DX Crop 3:2", (23.5, 15.7))])),
    ("Nikon", "Z50", stills((23.5, 15.7), (23.5, 13.2))),
    ("Sony Stills", "Alpha 1", stills((35.9, 24.0), (35.9, 20.2), [fmt("APS-C Crop 3:2", SONY_APSC)])),
    ("Sony Stills", "Alpha 7R V", stills((35.7, 23.8), (35.7, 20.1), [fmt("APS-C Crop 3:2", SONY_APSC)])),
    ("Sony Stills", "Alpha 7R IV", stills((35.7, 23.8))),
    ("Sony Stills", "Alpha 7 IV", stills((35.6, 23.8), (35.6, 20.0), [fmt("APS-C Crop 3:2", SONY_APSC)])),
    ("Sony Stills", "Alpha 7S III", stills((35.6, 23.8), (35.6, 20.0))),
    ("Sony Stills", "Alpha 6700", stills(SONY_APSC_NEW, (23.3, 13.1))),
    ("Sony Stills", "RX100 VII", stills(ONE_INCH, (13.2, 7.4))),
    ("Fujifilm", "GFX100 II", stills(GFX, (43.8, 24.6), [fmt("35mm Crop 3:2", (36.0, 24.0))])),
    ("Fujifilm", "GFX100S", stills(GFX, (43.8, 24.6))),
    ("Fujifilm", "GFX 50S II", stills(GFX, (43.8, 24.6))),
    ("Fujifilm", "GFX 50S", stills(GFX)),
    ("Fujifilm", "X-H2S", stills(FUJI_APSC, (23.5, 13.2),
                                 [fmt("6.2K 3:2 Open Gate Video", area(23.5, 15.6, 6240, 4160))])),
    ("Fujifilm", "X-T5", stills(FUJI_APSC, (23.5, 13.2))),
    ("Fujifilm", "X100VI", stills(FUJI_APSC, (23.5, 13.2))),
    ("Panasonic Stills", "LUMIX S5 II", stills((35.6, 23.8), (35.6, 20.0), [fmt("APS-C Crop 3:2", (23.5, 15.7))])),
    ("Panasonic Stills", "LUMIX S1R", stills((36.0, 24.0), (36.0, 20.25))),
    ("Panasonic Stills", "LUMIX G9 II", stills(MFT, MFT_VIDEO)),
    ("OM System", "OM-1", stills(OLYMPUS_MFT, OLYMPUS_MFT_VIDEO)),
    ("OM System", "OM-5", stills(OLYMPUS_MFT, OLYMPUS_MFT_VIDEO)),
    ("Olympus", "OM-D E-M1 Mark III", stills(OLYMPUS_MFT, OLYMPUS_MFT_VIDEO)),
    ("Olympus", "OM-D E-M1 Mark II", stills(OLYMPUS_MFT)),
    ("Leica", "SL3", stills((36.0, 24.0), (36.0, 20.25))),
    ("Leica", "M11", stills((36.0, 24.0))),
    ("Leica", "Q3", stills((36.0, 24.0), (36.0, 20.25))),
    ("Leica", "S3", stills((45.0, 30.0), (45.0, 25.3))),
    ("Hasselblad", "X2D 100C", stills(GFX)),
    ("Hasselblad", "907X 50C", stills(GFX)),
    ("Hasselblad", "H6D-100c", stills((53.4, 40.0), (53.4, 30.0))),
    ("Hasselblad", "H6D-400c", stills((53.4, 40.0))),
    ("Phase One", "IQ4 150MP", stills((53.4, 40.0))),
    ("Phase One", "IQ3 100MP", stills((53.7, 40.4))),
    ("Pentax", "645Z", stills((43.8, 32.8), (43.8, 24.6))),
    ("Pentax", "K-1 Mark II", stills((35.9, 24.0), (35.9, 20.2))),
    ("Ricoh", "GR III", stills((23.5, 15.6))),
    ("Still Film Formats", "35mm Still Film", [
        fmt("3:2 Full Frame", (36.0, 24.0)),
        fmt("Half Frame", (18.0, 24.0)),
        fmt("XPan Panoramic", (65.0, 24.0)),
    ]),
    ("Still Film Formats", "120 Medium Format Film", [
        fmt("6x4.5", (56.0, 41.5)),
        fmt("6x6", (56.0, 56.0)),
        fmt("6x7", (70.0, 56.0)),
        fmt("6x9", (84.0, 56.0)),
    ]),
    ("Sensor Formats", "Full Frame", [fmt("3:2", (36.0, 24.0)), fmt("16:9", (36.0, 20.25))]),
    ("Sensor Formats", "APS-H", [fmt("3:2", (27.9, 18.6))]),
    ("Sensor Formats", "APS-C", [fmt("3:2", (23.5, 15.6)), fmt("16:9", (23.5, 13.2))]),
    ("Sensor Formats", "APS-C (Canon)", [fmt("3:2", CANON_APSC)]),
    ("Sensor Formats", "Micro Four Thirds", [fmt("4:3", MFT), fmt("16:9", MFT_VIDEO)]),
    ("Sensor Formats", "1-inch", [fmt("3:2", ONE_INCH)]),
    ("Sensor Formats", "Medium Format 44x33", [fmt("4:3", GFX)]),
    ("Sensor Formats", "Medium Format 54x40", [fmt("4:3", (53.4, 40.0))]),
]

# --- Lens series -------------------------------------------------------------------------------------
# (maker, series, squeeze, zoom, image circle mm, focal lengths, default selection)
# A zoom series lists its marked focal lengths; its range ends form the default selection.

GENERIC_PRIMES = [8, 10, 12, 14, 16, 18, 20, 21, 24, 25, 27, 28, 32, 35, 40, 50, 65, 75, 85, 100, 135,
                  150, 180, 200, 300, 400, 500, 600]

LENS_SERIES = [
    ("Generic", DEFAULT_LENS_SERIES, 1.0, False, 46.0, GENERIC_PRIMES, [18, 25, 32, 50, 75, 100, 135]),
    ("Generic", "Anamorphic Primes 2x", 2.0, False, 31.1,
     [25, 28, 32, 35, 40, 50, 60, 75, 100, 135, 180], [32, 40, 50, 75, 100]),
    ("Generic", "Anamorphic Primes 1.8x", 1.8, False, 46.0, [32, 40, 50, 75, 100, 135], [32, 50, 75]),
    ("Generic", "Anamorphic Primes 1.5x", 1.5, False, 46.0, [27, 35, 40, 50, 65, 80, 100], [35, 50, 80]),
    ("Generic", "Anamorphic Primes 1.33x", 1.33, False, 31.1, [24, 28, 35, 40, 50, 65, 85, 100], [28, 40, 65]),
    ("Generic", "Anamorphic Primes 1.25x", 1.25, False, 55.0, [40, 50, 65, 80, 100, 150], [50, 80]),
    ("Generic", "Spherical Zoom 16-35", 1.0, True, 46.0, [16, 20, 24, 28, 35], [16, 35]),
    ("Generic", "Spherical Zoom 24-70", 1.0, True, 46.0, [24, 28, 35, 50, 70], [24, 70]),
    ("Generic", "Spherical Zoom 70-200", 1.0, True, 46.0, [70, 85, 100, 135, 200], [70, 200]),
    ("Generic", "Spherical Zoom 25-250", 1.0, True, 31.1, [25, 35, 50, 100, 150, 250], [25, 250]),
    ("ARRI", "Signature Prime", 1.0, False, 46.3,
     [12, 15, 18, 21, 25, 29, 35, 40, 47, 58, 75, 95, 125, 150, 200, 280], [18, 25, 35, 47, 75, 125]),
    ("ARRI", "Master Prime", 1.0, False, 31.1,
     [12, 14, 16, 18, 21, 25, 27, 32, 35, 40, 50, 65, 75, 100, 135, 150], [18, 25, 32, 50, 75, 100]),
    ("ARRI", "Ultra Prime", 1.0, False, 31.1,
     [8, 10, 12, 14, 16, 20, 24, 28, 32, 40, 50, 65, 85, 100, 135, 180], [16, 24, 32, 50, 85]),
    ("ARRI", "Ultra 16", 1.0, False, 15.0, [6, 8, 9.5, 12, 14, 16, 25, 35, 50, 85], [8, 12, 16, 25, 50]),
    ("ARRI", "Master Anamorphic", 2.0, False, 31.1,
     [28, 35, 40, 50, 60, 75, 100, 135, 180], [35, 50, 75, 100]),
    ("ARRI", "Signature Zoom 16-32", 1.0, True, 46.3, [16, 20, 24, 28, 32], [16, 32]),
    ("ARRI", "Signature Zoom 24-75", 1.0, True, 46.3, [24, 35, 50, 75], [24, 75]),
    ("ARRI", "Signature Zoom 45-135", 1.0, True, 46.3, [45, 65, 85, 100, 135], [45, 135]),
    ("ARRI", "Signature Zoom 65-300", 1.0, True, 46.3, [65, 100, 150, 200, 300], [65, 300]),
    ("ARRI", "Alura Zoom 15.5-45", 1.0, True, 31.1, [15.5, 20, 25, 35, 45], [15.5, 45]),
    ("ARRI", "Alura Zoom 18-80", 1.0, True, 31.1, [18, 25, 35, 50, 80], [18, 80]),
    ("ARRI", "Alura Zoom 30-80", 1.0, True, 31.1, [30, 40, 50, 65, 80], [30, 80]),
    ("ARRI", "Alura Zoom 45-250", 1.0, True, 31.1, [45, 65, 100, 150, 250], [45, 250]),
    ("ARRI", "Ultra Wide Zoom 9.5-18", 1.0, True, 31.1, [9.5, 12, 15, 18], [9.5, 18]),
    ("Zeiss", "Supreme Prime", 1.0, False, 46.2,
     [15, 18, 21, 25, 29, 35, 40, 50, 65, 85, 100, 135, 150, 200], [18, 25, 35, 50, 85, 135]),
    ("Zeiss", "Supreme Prime Radiance", 1.0, False, 46.2,
     [18, 21, 25, 29, 35, 50, 65, 85, 100, 135], [21, 29, 50, 85]),
    ("Zeiss", "Compact Prime CP.3", 1.0, False, 46.3,
     [15, 18, 21, 25, 28, 35, 50, 85, 100, 135], [18, 25, 35, 50, 85]),
    ("Zeiss", "Super Speed", 1.0, False, 31.1, [18, 25, 35, 50, 65, 85], [18, 25, 35, 50, 85]),
    ("Zeiss", "Standard Speed", 1.0, False, 31.1,
     [10, 12, 14, 16, 20, 24, 28, 32, 40, 50, 85], [16, 24, 32, 50, 85]),
    ("Zeiss", "Nano Prime", 1.0, False, 43.3, [18, 24, 35, 50, 75, 100], [18, 24, 35, 50, 75, 100]),
    ("Zeiss", "Lightweight Zoom LWZ.3 21-100", 1.0, True, 31.1, [21, 35, 50, 70, 100], [21, 100]),
    ("Zeiss", "Lightweight Zoom LWZ.2 15.5-45", 1.0, True, 31.1, [15.5, 20, 28, 35, 45], [15.5, 45]),
    ("Zeiss", "Compact Zoom CZ.2 15-30", 1.0, True, 43.3, [15, 18, 21, 25, 30], [15, 30]),
    ("Zeiss", "Compact Zoom CZ.2 28-80", 1.0, True, 43.3, [28, 35, 50, 65, 80], [28, 80]),
    ("Zeiss", "Compact Zoom CZ.2 70-200", 1.0, True, 43.3, [70, 100, 135, 200], [70, 200]),
    ("Cooke", "S4/i", 1.0, False, 33.0,
     [12, 14, 16, 18, 21, 25, 27, 32, 35, 40, 50, 65, 75, 100, 135, 150, 180, 300], [18, 25, 32, 50, 75, 100]),
    ("Cooke", "S7/i Full Frame Plus", 1.0, False, 46.3,
     [16, 18, 21, 25, 27, 32, 40, 50, 65, 75, 100, 135, 180, 300], [18, 25, 32, 50, 75, 100]),
    ("Cooke", "S8/i Full Frame Plus", 1.0, False, 46.3,
     [18, 21, 25, 32, 40, 50, 65, 75, 100, 135], [21, 32, 50, 75]),
    ("Cooke", "5/i", 1.0, False, 33.0, [18, 25, 32, 40, 50, 65, 75, 100, 135], [18, 25, 32, 50, 75]),
    ("Cooke", "SP3", 1.0, False, 43.3, [25, 32, 50, 75, 100], [25, 32, 50, 75, 100]),
    ("Cooke", "Panchro/i Classic", 1.0, False, 31.1,
     [18, 25, 32, 40, 50, 65, 75, 100, 135, 152], [18, 25, 32, 50, 75]),
    ("Cooke", "miniS4/i", 1.0, False, 31.1, [18, 21, 25, 32, 40, 50, 65, 75, 100, 135], [18, 25, 32, 50, 75]),
    ("Cooke", "Anamorphic/i", 2.0, False, 31.1,
     [25, 28, 32, 40, 50, 65, 75, 100, 135, 180, 300], [32, 40, 50, 75, 100]),
    ("Cooke", "Anamorphic/i SF", 2.0, False, 31.1,
     [25, 28, 32, 40, 50, 65, 75, 100, 135, 180, 300], [32, 40, 50, 75, 100]),
    ("Cooke", "Anamorphic/i Full Frame Plus", 1.8, False, 46.3,
     [32, 40, 50, 75, 100, 135, 180, 300], [40, 50, 75, 100]),
    ("Cooke", "Anamorphic/i Full Frame Plus SF", 1.8, False, 46.3,
     [32, 40, 50, 75, 100, 135, 180, 300], [40, 50, 75, 100]),
    ("Cooke", "Anamorphic/i Zoom 35-140", 2.0, True, 31.1, [35, 50, 70, 100, 140], [35, 140]),
    ("Cooke", "Anamorphic/i Zoom 45-450", 2.0, True, 0.0, [45, 450], [45, 450]),
    ("Cooke", "18-100 T3.0", 1.0, True, 31.1, [18, 25, 35, 50, 75, 100], [18, 100]),
    ("Cooke", "25-250 T3.7 Mk III", 1.0, True, 31.1, [25, 50, 100, 150, 250], [25, 250]),
    ("Cooke", "Varotal/i Full Frame 19-40", 1.0, True, 46.3, [19, 25, 30, 40], [19, 40]),
    ("Cooke", "Varotal/i Full Frame 30-95", 1.0, True, 46.3, [30, 40, 50, 75, 95], [30, 95]),
    ("Cooke", "Varotal/i Full Frame 85-215", 1.0, True, 46.3, [85, 100, 135, 180, 215], [85, 215]),
    ("Leitz", "Summilux-C", 1.0, False, 33.0,
     [16, 18, 21, 25, 29, 35, 40, 50, 65, 75, 100, 135], [18, 25, 35, 50, 75, 100]),
    ("Leitz", "Summicron-C", 1.0, False, 33.0,
     [15, 18, 21, 25, 29, 35, 40, 50, 75, 100, 135], [18, 25, 35, 50, 75]),
    ("Leitz", "Thalia", 1.0, False, 60.0,
     [24, 30, 35, 45, 55, 70, 90, 100, 120, 180], [30, 45, 70, 100]),
    ("Leitz", "M 0.8", 1.0, False, 43.3, [21, 24, 28, 35, 50, 75, 90], [21, 28, 35, 50, 90]),
    ("Panavision", "Primo", 1.0, False, 31.1,
     [10, 14.5, 17.5, 21, 27, 35, 40, 50, 65, 75, 85, 100, 125, 150], [17.5, 27, 35, 50, 75, 100]),
    ("Panavision", "Primo 70", 1.0, False, 52.0,
     [24, 27, 35, 40, 50, 65, 80, 100, 125, 150, 200, 250], [27, 35, 50, 80, 125]),
    ("Panavision", "Panaspeed", 1.0, False, 46.3,
     [14, 17, 21, 24, 27, 29, 35, 40, 50, 65, 80, 100, 135, 150, 180, 200], [17, 24, 35, 50, 80, 100]),
    ("Panavision", "C Series Anamorphic", 2.0, False, 28.0,
     [30, 35, 40, 50, 60, 75, 100, 150, 180], [35, 40, 50, 75, 100]),
    ("Panavision", "E Series Anamorphic", 2.0, False, 28.0,
     [28, 35, 40, 50, 75, 85, 100, 135, 180], [35, 40, 50, 75, 100]),
    ("Panavision", "G Series Anamorphic", 2.0, False, 28.0, [25, 30, 35, 40, 50, 60, 75, 100], [30, 40, 50, 75]),
    ("Panavision", "T Series Anamorphic", 2.0, False, 28.0,
     [28, 35, 40, 50, 60, 75, 100, 135, 150, 180], [35, 50, 75, 100]),
    ("Panavision", "Ultra Panatar", 1.3, False, 46.0, [57, 75, 100, 150], [57, 75, 100]),
    ("Panavision", "Ultra Vista", 1.65, False, 46.0, [35, 40, 50, 65, 75, 100, 150], [40, 50, 75, 100]),
    ("Panavision", "Primo Zoom 17.5-75", 1.0, True, 31.1, [17.5, 25, 35, 50, 75], [17.5, 75]),
    ("Panavision", "Primo Zoom 24-275", 1.0, True, 31.1, [24, 50, 100, 150, 275], [24, 275]),
    ("Angenieux", "Optimo Prime", 1.0, False, 46.3,
     [18, 21, 24, 28, 32, 40, 50, 60, 75, 100, 135, 200], [21, 28, 40, 50, 75, 100]),
    ("Angenieux", "Optimo 24-290", 1.0, True, 31.4, [24, 35, 50, 100, 200, 290], [24, 290]),
    ("Angenieux", "Optimo 28-340", 1.0, True, 31.4, [28, 50, 100, 200, 340], [28, 340]),
    ("Angenieux", "Optimo 19.5-94", 1.0, True, 31.4, [19.5, 24, 35, 50, 75, 94], [19.5, 94]),
    ("Angenieux", "Optimo 17-80", 1.0, True, 31.4, [17, 24, 35, 50, 80], [17, 80]),
    ("Angenieux", "Optimo 28-76", 1.0, True, 31.4, [28, 35, 50, 76], [28, 76]),
    ("Angenieux", "Optimo 15-40", 1.0, True, 31.4, [15, 20, 28, 40], [15, 40]),
    ("Angenieux", "Optimo 45-120", 1.0, True, 31.4, [45, 60, 85, 120], [45, 120]),
    ("Angenieux", "Optimo Ultra 12x 36-435", 1.0, True, 46.3, [36, 50, 100, 200, 435], [36, 435]),
    ("Angenieux", "Optimo Style 25-250", 1.0, True, 31.4, [25, 50, 100, 150, 250], [25, 250]),
    ("Angenieux", "Optimo Style 16-40", 1.0, True, 31.4, [16, 24, 30, 40], [16, 40]),
    ("Angenieux", "Optimo Style 30-76", 1.0, True, 31.4, [30, 40, 55, 76], [30, 76]),
    ("Angenieux", "Optimo Style 48-130", 1.0, True, 31.4, [48, 65, 85, 130], [48, 130]),
    ("Angenieux", "Optimo Ultra Compact 21-56", 1.0, True, 46.3, [21, 28, 35, 56], [21, 56]),
    ("Angenieux", "Optimo Ultra Compact 37-102", 1.0, True, 46.3, [37, 50, 75, 102], [37, 102]),
    ("Angenieux", "EZ-1 30-90", 1.0, True, 30.0, [30, 45, 60, 90], [30, 90]),
    ("Angenieux", "EZ-2 15-40", 1.0, True, 30.0, [15, 22, 30, 40], [15, 40]),
    ("Angenieux", "Optimo Anamorphic 30-72 A2S", 2.0, True, 31.4, [30, 40, 50, 72], [30, 72]),
    ("Angenieux", "Optimo Anamorphic 56-152 A2S", 2.0, True, 31.4, [56, 75, 100, 152], [56, 152]),
    ("Angenieux", "Optimo Anamorphic 44-440 A2S", 2.0, True, 31.4, [44, 100, 200, 440], [44, 440]),
    ("Canon", "Sumire Prime", 1.0, False, 43.3, [14, 20, 24, 35, 50, 85, 135], [20, 24, 35, 50, 85]),
    ("Canon", "CN-E Prime", 1.0, False, 43.3, [14, 20, 24, 35, 50, 85, 135], [20, 24, 35, 50, 85]),
    ("Canon", "K-35", 1.0, False, 31.1, [18, 24, 35, 55, 85], [18, 24, 35, 55, 85]),
    ("Canon", "CN-E 14.5-60", 1.0, True, 31.1, [14.5, 24, 35, 60], [14.5, 60]),
    ("Canon", "CN-E 30-300", 1.0, True, 31.1, [30, 50, 100, 200, 300], [30, 300]),
    ("Canon", "CN-E 15.5-47", 1.0, True, 31.1, [15.5, 24, 35, 47], [15.5, 47]),
    ("Canon", "CN-E 30-105", 1.0, True, 31.1, [30, 50, 70, 105], [30, 105]),
    ("Canon", "CN-E 18-80 Compact Servo", 1.0, True, 31.1, [18, 24, 35, 50, 80], [18, 80]),
    ("Canon", "CN-E 70-200 Compact Servo", 1.0, True, 31.1, [70, 100, 135, 200], [70, 200]),
    ("Canon", "CN-E Flex Zoom 20-50 FF", 1.0, True, 43.3, [20, 24, 35, 50], [20, 50]),
    ("Canon", "CN-E Flex Zoom 45-135 FF", 1.0, True, 43.3, [45, 50, 85, 135], [45, 135]),
    ("Canon", "CN7x17 KAS S 17-120", 1.0, True, 31.1, [17, 35, 50, 85, 120], [17, 120]),
    ("Canon", "CN10x25 IAS S 25-250", 1.0, True, 43.3, [25, 50, 100, 150, 250], [25, 250]),
    ("Canon", "CN20x50 IAS H 50-1000", 1.0, True, 43.3, [50, 100, 200, 400, 700, 1000], [50, 1000]),
    ("Sigma", "Cine FF High Speed Prime", 1.0, False, 43.3,
     [14, 20, 24, 28, 35, 40, 50, 85, 105, 135], [20, 24, 35, 50, 85]),
    ("Sigma", "Cine FF Classic Prime", 1.0, False, 43.3,
     [14, 20, 24, 28, 35, 40, 50, 85, 105, 135], [20, 24, 35, 50, 85]),
    ("Sigma", "Cine 24-35 T2.2 FF", 1.0, True, 43.3, [24, 28, 35], [24, 35]),
    ("Sigma", "Cine 18-35 T2", 1.0, True, 28.4, [18, 24, 28, 35], [18, 35]),
    ("Sigma", "Cine 50-100 T2", 1.0, True, 28.4, [50, 70, 85, 100], [50, 100]),
    ("Fujinon", "Premista 19-45", 1.0, True, 46.3, [19, 25, 35, 45], [19, 45]),
    ("Fujinon", "Premista 28-100", 1.0, True, 46.3, [28, 35, 50, 75, 100], [28, 100]),
    ("Fujinon", "Premista 80-250", 1.0, True, 46.3, [80, 100, 150, 200, 250], [80, 250]),
    ("Fujinon", "Cabrio 19-90", 1.0, True, 31.5, [19, 28, 50, 90], [19, 90]),
    ("Fujinon", "Cabrio 25-300", 1.0, True, 31.5, [25, 50, 100, 200, 300], [25, 300]),
    ("Fujinon", "Cabrio 14-35", 1.0, True, 31.5, [14, 20, 24, 35], [14, 35]),
    ("Fujinon", "Cabrio 20-120", 1.0, True, 31.5, [20, 35, 50, 85, 120], [20, 120]),
    ("Fujinon", "Cabrio 85-300", 1.0, True, 31.5, [85, 100, 150, 200, 300], [85, 300]),
    ("Fujinon", "HK Premier 18-85", 1.0, True, 31.1, [18, 25, 35, 50, 85], [18, 85]),
    ("Fujinon", "HK Premier 24-180", 1.0, True, 31.1, [24, 50, 100, 180], [24, 180]),
    ("Fujinon", "HK Premier 25-300", 1.0, True, 31.1, [25, 50, 100, 200, 300], [25, 300]),
    ("Fujinon", "MK 18-55", 1.0, True, 28.5, [18, 25, 35, 55], [18, 55]),
    ("Fujinon", "MK 50-135", 1.0, True, 28.5, [50, 75, 100, 135], [50, 135]),
    ("Tokina", "Vista Prime", 1.0, False, 46.7,
     [18, 25, 29, 35, 40, 50, 65, 85, 105, 135], [25, 35, 50, 85, 105]),
    ("Tokina", "Cinema 11-20 T2.9", 1.0, True, 28.0, [11, 14, 16, 20], [11, 20]),
    ("Tokina", "Cinema 25-75 T2.9", 1.0, True, 31.1, [25, 35, 50, 75], [25, 75]),
    ("Atlas Lens Co", "Orion Anamorphic", 2.0, False, 31.1, [25, 32, 40, 50, 65, 80, 100], [32, 40, 50, 65, 80]),
    ("Atlas Lens Co", "Mercury Anamorphic", 1.5, False, 46.0, [36, 42, 54, 72, 95], [36, 54, 72, 95]),
    ("Vantage", "Hawk V-Lite Anamorphic", 2.0, False, 31.1,
     [28, 35, 45, 55, 65, 80, 110, 140], [35, 45, 55, 80]),
    ("Vantage", "Hawk V-Lite Vintage '74 Anamorphic", 2.0, False, 31.1,
     [28, 35, 45, 55, 65, 80, 110, 140], [35, 45, 55, 80]),
    ("Vantage", "Hawk V-Lite 1.3x Anamorphic", 1.3, False, 31.1,
     [20, 24, 28, 35, 45, 55, 65, 80, 110, 140], [24, 35, 55, 80]),
    ("Vantage", "Hawk65 Anamorphic", 1.3, False, 60.0,
     [40, 45, 50, 60, 70, 80, 95, 120, 150, 200, 280], [45, 60, 80, 120]),
    ("Vantage", "Hawk Vantage One", 1.0, False, 31.1,
     [17.5, 21, 25, 32, 40, 50, 65, 90, 120], [21, 32, 50, 65, 90]),
    ("Servicevision", "Scorpio Anamorphic", 2.0, False, 31.1,
     [20, 25, 30, 35, 40, 50, 60, 75, 100, 150], [30, 40, 50, 75]),
    ("Kowa", "Cine Prominar Anamorphic", 2.0, False, 28.0, [40, 50, 75, 100], [40, 50, 75, 100]),
    ("Lomo", "Roundfront Anamorphic", 2.0, False, 28.0, [35, 50, 75, 100], [35, 50, 75, 100]),
    ("Laowa", "Nanomorph", 1.5, False, 28.0, [27, 35, 50, 65, 80], [27, 35, 50, 65, 80]),
    ("Sirui", "Saturn Anamorphic", 1.6, False, 43.3, [35, 50, 75], [35, 50, 75]),
    ("Blazar", "Remus Anamorphic", 1.5, False, 43.3, [33, 45, 65], [33, 45, 65]),
    ("DZOFilm", "Pavo Anamorphic", 2.0, False, 31.1, [28, 32, 40, 55, 75, 100], [32, 40, 55, 75]),
    ("DZOFilm", "Vespid Prime", 1.0, False, 46.3,
     [12, 16, 21, 25, 35, 40, 50, 75, 90, 100, 125], [21, 25, 35, 50, 75]),
    ("DZOFilm", "Catta Zoom 35-80", 1.0, True, 43.3, [35, 50, 65, 80], [35, 80]),
    ("DZOFilm", "Pictor Zoom 20-55", 1.0, True, 31.1, [20, 28, 35, 55], [20, 55]),
    ("Samyang", "Xeen", 1.0, False, 43.3, [14, 16, 20, 24, 35, 50, 85, 135], [24, 35, 50, 85]),
    ("Samyang", "Xeen CF", 1.0, False, 43.3, [16, 24, 35, 50, 85], [16, 24, 35, 50, 85]),
    ("Tribe7", "Blackwing7", 1.0, False, 46.3,
     [20.7, 27, 37, 47, 57, 77, 107, 137], [27, 37, 47, 77]),
    ("P+S Technik", "Technovision Classic 1.5x", 1.5, False, 46.3, [40, 50, 75, 100, 135], [40, 50, 75, 100]),
    ("P+S Technik", "Evolution 2x", 2.0, False, 31.1, [32, 40, 50, 75, 100, 135], [40, 50, 75, 100]),
]

# --- Range extenders ---------------------------------------------------------------------------------
# (maker, model, magnification, squeeze)
RANGE_EXTENDERS = [
    ("Generic", "1.4x Extender", 1.4, 1.0),
    ("Generic", "2x Extender", 2.0, 1.0),
    ("Generic", "0.71x Focal Reducer", 0.71, 1.0),
    ("Generic", "1.33x Anamorphic Adapter", 1.0, 1.33),
    ("Generic", "1.5x Anamorphic Adapter", 1.0, 1.5),
    ("Generic", "2x Anamorphic Adapter", 1.0, 2.0),
    ("Canon", "EF Extender 1.4x III", 1.4, 1.0),
    ("Canon", "EF Extender 2x III", 2.0, 1.0),
    ("Canon", "Built-in Extender 1.5x", 1.5, 1.0),
    ("Nikon", "AF-S TC-14E III", 1.4, 1.0),
    ("Nikon", "AF-S TC-20E III", 2.0, 1.0),
    ("Sony", "SEL14TC", 1.4, 1.0),
    ("Sony", "SEL20TC", 2.0, 1.0),
    ("Angenieux", "Optimo 2x Extender", 2.0, 1.0),
    ("Angenieux", "Optimo 1.4x Extender", 1.4, 1.0),
    ("Metabones", "Speed Booster Ultra 0.71x", 0.71, 1.0),
    ("Metabones", "Speed Booster XL 0.64x", 0.64, 1.0),
    ("Metabones", "Expander 1.26x", 1.26, 1.0),
    ("SLR Magic", "Anamorphot-CINE 1.33x", 1.0, 1.33),
    ("SLR Magic", "Anamorphot-CINE 1.5x", 1.0, 1.5),
    ("Iscorama", "Iscorama 36", 1.0, 1.5),
    ("Iscorama", "Iscorama 54", 1.0, 1.5),
    ("Century Optics", "WS-13 1.33x Anamorphic", 1.0, 1.33),
    ("Kowa", "Anamorphic-16H 2x", 1.0, 2.0),
    ("Moment", "1.33x Anamorphic", 1.0, 1.33),
    ("Vantage", "Hawk 1.3x Rear Anamorphic", 1.0, 1.3),
]


# --- Sensors -----------------------------------------------------------------------------------------
# The whole sensor (or camera aperture) of each camera, which none of its formats may exceed: the digital cameras
# and the 35 mm film camera bodies are listed here, a photosite array times its pitch where the formats are so; a
# stills camera's sensor is its photo format and a film format's its full aperture (sensor_areas below).

ALEV3_S35 = px(3424, 2202, ARRI_ALEV3)
RED_VV_SENSOR = px(8192, 4320, RED_VV)
FILM_35_FULL = (0.980 * IN, 0.735 * IN)

SENSOR_FAMILIES = [
    (px(4608, 3164, ARRI_ALEV4), ["ALEXA 35"]),
    (ALEV3_S35, ["ALEXA Mini", "ALEXA SXT", "ALEXA XT", "ALEXA Classic", "ALEXA Plus 4:3", "ALEXA Studio", "ALEXA M",
                 "AMIRA"]),
    (px(4448, 3096, ARRI_ALEV3), ["ALEXA LF", "ALEXA Mini LF"]),
    (px(6560, 3100, ARRI_ALEV3), ["ALEXA 65", "ALEXA 265"]),
    (RED_VV_SENSOR, ["V-RAPTOR 8K VV", "V-RAPTOR [X] 8K VV", "V-RAPTOR XL 8K VV", "V-RAPTOR XL [X] 8K VV",
                     "DSMC2 MONSTRO 8K VV", "WEAPON MONSTRO 8K VV", "Millennium DXL2", "Millennium DXL"]),
    (px(8192, 4320, 3.2), ["V-RAPTOR 8K S35", "V-RAPTOR XL 8K S35"]),
    (px(8192, 4320, 3.65), ["DSMC2 HELIUM 8K S35", "WEAPON HELIUM 8K S35", "EPIC-W HELIUM 8K S35"]),
    (px(5120, 3000, 6.0), ["DSMC2 GEMINI 5K S35"]),
    (px(6144, 3160, 5.0), ["DSMC2 DRAGON-X 6K S35", "EPIC DRAGON 6K", "WEAPON DRAGON 6K S35"]),
    (px(6144, 3240, 4.4), ["KOMODO 6K", "KOMODO-X 6K"]),
    (px(5120, 2700, 5.4), ["EPIC MYSTERIUM-X 5K"]),
    (px(4608, 2160, 5.0), ["RAVEN 4.5K"]),
    ((36.2, 24.1), ["VENICE 2 8.6K", "VENICE 2 6K", "VENICE"]),
    ((35.9, 24.0), ["BURANO"]),
    ((35.7, 23.8), ["FX9", "Ronin 4D Zenmuse X9-6K"]),
    ((35.6, 23.8), ["FX6", "FX3"]),
    ((23.3, 15.5), ["FX30"]),
    ((24.0, 12.7), ["F55", "F5"]),
    ((24.7, 13.1), ["F65"]),
    ((24.6, 13.0), ["FS7 II", "FS7"]),
    ((9.59, 5.39), ["F23", "HDW-F900R"]),
    ((38.1, 20.1), ["EOS C500 Mark II", "EOS C700 FF"]),
    ((24.0, 13.5), ["EOS C700", "EOS C700 GS PL"]),
    ((36.0, 24.0), ["EOS C400", "EOS C80", "Ronin 4D Zenmuse X9-8K", "MAVO Edge 8K", "E2-F8"]),
    ((26.2, 13.8), ["EOS C300 Mark III", "EOS C70", "EOS C300 Mark II", "EOS C200", "EOS C500"]),
    ((24.6, 13.8), ["EOS C300", "EOS C100 Mark II", "EOS C100"]),
    (px(17520, 8040, 2.9), ["URSA Cine 17K 65"]),
    (px(12288, 8040, 2.9), ["URSA Cine 12K LF"]),
    ((23.66, 20.88), ["URSA Cine Immersive"]),
    (px(12288, 6480, 2.2), ["URSA Mini Pro 12K", "URSA Mini Pro 12K OLPF"]),
    (px(4608, 2592, 5.5), ["URSA Mini Pro 4.6K G2", "URSA Mini Pro 4.6K", "URSA Mini 4.6K"]),
    (px(6048, 4032, BM_FF_6K), ["Cinema Camera 6K", "PYXIS 6K"]),
    (px(6144, 3456, 3.76), ["Pocket Cinema Camera 6K Pro", "Pocket Cinema Camera 6K G2", "Pocket Cinema Camera 6K"]),
    (px(4096, 2160, 4.63), ["Pocket Cinema Camera 4K"]),
    ((12.48, 7.02), ["Pocket Cinema Camera", "Micro Cinema Camera"]),
    ((15.81, 8.88), ["Cinema Camera 2.5K"]),
    ((24.6, 12.97), ["VariCam 35", "VariCam Pure", "VariCam LT", "AU-EVA1"]),
    ((35.6, 23.8), ["LUMIX S1H", "LUMIX BS1H"]),
    ((17.3, 13.0), ["LUMIX GH6", "LUMIX GH7", "LUMIX GH5S"]),
    ((23.5, 15.7), ["Zenmuse X7"]),
    ((35.8, 23.9), ["MAVO Edge 6K"]),
    ((24.9, 16.6), ["E2-F6"]),
    (FILM_35_FULL, ["ARRICAM LT / ST", "ARRIFLEX 435", "ARRIFLEX 235", "ARRIFLEX 535B", "Millennium XL2",
                    "Panaflex Millennium", "Panaflex Platinum", "Penelope"]),
]


def sensor_areas():
    """The sensor of every camera: the list above, a stills camera's photo format, a film format's full aperture,
    and for the other film camera bodies and the film and sensor formats of the stills group, the largest of their
    formats."""
    areas = {}
    for size, sensors in SENSOR_FAMILIES:
        for sensor in sensors:
            if sensor in areas:
                raise SystemExit(f"{sensor}: two sensors")
            areas[sensor] = (mm(size[0]), mm(size[1]))
    for _, sensor, formats in FILM_CAMERAS + STILLS_CAMERAS:
        if sensor in areas:
            continue
        first = formats[0]
        if first[0] in ("Full Aperture", "3:2 Photo", "4:3 Photo"):
            areas[sensor] = (mm(first[1]), mm(first[2]))
        else:
            areas[sensor] = (mm(max(f[1] for f in formats)), mm(max(f[2] for f in formats)))
    return areas


# Formats whose label changed with a corrected area keep the id they had, so that a saved current camera
# still finds them: (sensor, label now) -> the label the id was made from.
KEPT_IDS = {
    ("Cinema Camera 6K", "2.40:1 (6K 2.4:1)"): "2.41:1 (6K 2.4:1)",
    ("PYXIS 6K", "2.40:1 (6K 2.4:1)"): "2.41:1 (6K 2.4:1)",
    ("Standard 35mm Film", "1.18:1 (Scope Aperture, Anamorphic 1.3x)"): "1.85:1 (Scope Aperture, Anamorphic 1.3x)",
    ("65mm 5-Perf", "2.28:1 (Full Aperture)"): "2.29:1 (Full Aperture)",
    ("65mm 5-Perf", "2.28:1 (Ultra Panavision 70, Anamorphic 1.25x)"): "2.29:1 (Ultra Panavision 70, Anamorphic 1.25x)",
    ("65mm 8-Perf", "1.39:1 (Full Aperture)"): "1.40:1 (Full Aperture)",
    ("EOS R7", "1.51:1 (3:2 Photo)"): "1.50:1 (3:2 Photo)",
    ("EOS 90D", "1.51:1 (3:2 Photo)"): "1.50:1 (3:2 Photo)",
    ("Alpha 6700", "1.50:1 (3:2 Photo)"): "1.51:1 (3:2 Photo)",
    ("OM-1", "1.34:1 (4:3 Photo)"): "1.33:1 (4:3 Photo)",
    ("OM-5", "1.34:1 (4:3 Photo)"): "1.33:1 (4:3 Photo)",
    ("OM-D E-M1 Mark III", "1.34:1 (4:3 Photo)"): "1.33:1 (4:3 Photo)",
    ("APS-H", "1.50:1 (3:2)"): "1.51:1 (3:2)",
    ("APS-C (Canon)", "1.51:1 (3:2)"): "1.50:1 (3:2)",
    ("EPIC MYSTERIUM-X 5K", "2.37:1 (5K 2.4:1)"): "2.40:1 (5K 2.4:1)",
    ("RAVEN 4.5K", "2.37:1 (3K 2.4:1)"): "2.40:1 (3K 2.4:1)",
    ("VENICE 2 8.6K", "2.39:1 (8.2K 2.39:1)"): "2.38:1 (8.2K 2.39:1)",
    ("VENICE 2 8.6K", "1.78:1 (7.6K 16:9)"): "1.77:1 (7.6K 16:9)",
    ("VENICE 2 8.6K", "1.19:1 (5.8K 6:5, Anamorphic 2x)"): "1.20:1 (5.8K 6:5, Anamorphic 2x)",
    ("VENICE 2 8.6K", "1.35:1 (5.8K 4:3, Anamorphic 2x)"): "1.34:1 (5.8K 4:3, Anamorphic 2x)",
    ("VENICE 2 8.6K", "2.39:1 (5.5K 2.39:1)"): "2.40:1 (5.5K 2.39:1)",
    ("VENICE 2 6K", "1.90:1 (6K 17:9)"): "1.89:1 (6K 17:9)",
    ("VENICE 2 6K", "2.39:1 (6K 2.39:1)"): "2.38:1 (6K 2.39:1)",
    ("VENICE", "1.90:1 (6K 17:9)"): "1.89:1 (6K 17:9)",
    ("VENICE", "2.39:1 (6K 2.39:1)"): "2.38:1 (6K 2.39:1)",
    ("BURANO", "1.78:1 (5.8K 16:9 S35)"): "1.77:1 (6K 16:9 S35)",
    ("FX9", "1.90:1 (4K S35 17:9)"): "1.90:1 (5K S35 17:9)",
    ("FX9", "1.78:1 (4K S35 16:9)"): "1.78:1 (5K S35 16:9)",
    ("F55", "1.89:1 (4K 17:9)"): "1.90:1 (4K 17:9)",
    ("F55", "1.77:1 (4K 16:9 UHD)"): "1.78:1 (4K 16:9 UHD)",
    ("F55", "1.89:1 (2K 17:9 S16)"): "1.90:1 (2K 17:9 S16)",
    ("F5", "1.89:1 (4K 17:9)"): "1.90:1 (4K 17:9)",
    ("F5", "1.77:1 (4K 16:9 UHD)"): "1.78:1 (4K 16:9 UHD)",
    ("F5", "1.89:1 (2K 17:9 S16)"): "1.90:1 (2K 17:9 S16)",
    ("Ronin 4D Zenmuse X9-8K", "1.88:1 (5.5K S35 17:9)"): "1.89:1 (4K S35 17:9)",
    ("Zenmuse X7", "1.77:1 (4K S35 16:9)"): "1.78:1 (4K S35 16:9)",
    ("VistaVision 8-Perf", "1.51:1 (Full Aperture)"): "1.50:1 (Full Aperture)",
    ("Super 16mm", "1.66:1 (Full Aperture)"): "1.69:1 (Full Aperture)",
    ("Standard 8mm", "1.37:1 (Full Aperture)"): "1.33:1 (Full Aperture)",
    ("Super 8mm", "1.35:1 (Full Aperture)"): "1.44:1 (Full Aperture)",
    ("120 Medium Format Film", "1.25:1 (6x7)"): "1.24:1 (6x7)",
    ("KOMODO 6K", "1.20:1 (6K 6:5, Anamorphic 2x)"): "1.33:1 (6K 6:5, Anamorphic 2x)",
    ("KOMODO-X 6K", "1.20:1 (6K 6:5, Anamorphic 2x)"): "1.33:1 (6K 6:5, Anamorphic 2x)",
    ("X-H2S", "1.51:1 (6.2K 3:2 Open Gate Video)"): "1.34:1 (4:3 Open Gate Video)",
    ("Millennium DXL2", "1.20:1 (8K 6:5, Anamorphic 2x)"): "1.20:1 (7K 6:5, Anamorphic 2x)",
    ("Millennium DXL", "1.20:1 (8K 6:5, Anamorphic 2x)"): "1.20:1 (7K 6:5, Anamorphic 2x)",
}


# Rows a published figure differs from that stand as they are, and why: (sensor, format) for a camera format,
# the name of a lens series or extender. generate.py refuses a row that differs from a figure without one.
KEPT_OVER_PUBLISHED = {
    ("ALEXA SXT", "2.6K 6:5"): "the collection's 21.38 mm is not 2578 photosites x 8.25 um; its own ALEXA XT entry "
                               "gives 21.27 mm",
    ("AMIRA", "2.8K 16:9 HD"): "the collection gives the 4:3 area (17.82 mm high) for the 16:9 2880 x 1620 mode; its "
                               "HD entry gives 23.76 x 13.37 mm",
    ("V-RAPTOR 8K VV", "6K 2.4:1 S35"): "the collection's 12.87 mm is not its own 2592 photosites x 5 um (12.96 mm)",
    ("V-RAPTOR XL 8K VV", "6K 2.4:1 S35"): "as for the V-RAPTOR 8K VV, the same sensor: the collection's 12.87 mm is "
                                           "not its own 2592 photosites x 5 um (12.96 mm)",
    ("VENICE", "5.7K 16:9"): "the collection gives the first VENICE's mode rounded to 0.1 mm (18.9); the VENICE 2 6K, "
                             "the same sensor, to 0.01 mm (18.96)",
    ("FS7", "4K 16:9 UHD"): "the collection's 23.6 x 13.3 mm is the size it gives every older Super 35 camera (F35, FS5, "
                            "FS7, VariCam, Genesis), a class figure rather than this camera's",
    ("VariCam 35", "4K 16:9 UHD"): "as for the FS7: the collection's Super 35 class figure 23.6 x 13.3 mm",
    ("VariCam Pure", "4K 16:9 UHD"): "as for the FS7: the collection's Super 35 class figure 23.6 x 13.3 mm",
    ("VariCam LT", "4K 16:9 UHD"): "as for the FS7: the collection's Super 35 class figure 23.6 x 13.3 mm",
    # The collection's one figure for every mode of a camera is taken as its sensor's whole area, so a mode larger
    # than it is contradicted by it; these are not the whole area.
    ("FS7", "4K 17:9"): "as for its 4K 16:9 UHD: the collection's Super 35 class figure 23.6 x 13.3 mm",
    ("VariCam 35", "4K 17:9"): "as for its 4K 16:9 UHD: the collection's Super 35 class figure 23.6 x 13.3 mm",
    ("VariCam Pure", "4K 17:9"): "as for its 4K 16:9 UHD: the collection's Super 35 class figure 23.6 x 13.3 mm",
    ("VariCam LT", "4K 17:9"): "as for its 4K 16:9 UHD: the collection's Super 35 class figure 23.6 x 13.3 mm",
    ("EOS C300 Mark II", "4K 17:9"): "the collection's one figure, 24.6 x 13.8 mm, is the 16:9 area: its own EOS C500 "
                                     "entry gives the 4096 x 2160 17:9 mode of Canon's 4K Super 35 sensor 26.21 x "
                                     "13.82 mm and the 16:9 one 24.58 x 13.82 mm",
    ("ALEXA Classic", "2.8K 4:3"): "the collection's one figure, 23.76 x 13.37 mm, is the 16:9 area: its ALEXA XT "
                                   "entry gives the same sensor's 2880 x 2160 4:3 mode 23.76 x 17.82 mm",
    ("ALEXA M", "2.8K 4:3"): "the collection's one figure, 23.76 x 13.37 mm, is the 16:9 area: its ALEXA XT entry "
                             "gives the same sensor's 2880 x 2160 4:3 mode 23.76 x 17.82 mm",
    ("Standard 35mm Film", "Scope Camera Aperture"): "SMPTE's 0.864 x 0.732 in (21.95 x 18.59 mm), as one copy of the "
                                                     "encyclopaedia gives it; the 22.05 x 18.67 of a German lexicon is "
                                                     "not a standard aperture",
    ("Super 35 2-Perf (Techniscope)", "Techniscope Camera Aperture"):
        "0.866 x 0.373 in is 22.0 x 9.47 mm, as the 2-perf FAQ gives it; the conversion maker's page cuts the height "
        "to 9.4, which no rounding of 9.47 gives",
    ("65mm 5-Perf", "Full Aperture"): "no stored source settles it: a copy of a forum post gives 2.072 in (52.63 mm); "
                                      "the row keeps the makers' 2.066 in (52.48 mm), as recalled (SOURCES.md), "
                                      "which the ARRIFLEX 765 and System 65 rows share",
    ("65mm 5-Perf", "2.20:1 Todd-AO"): "1.912 in is 48.56 mm; the pages quote it cut to 48.5",
    ("65mm 15-Perf (IMAX)", "Full Aperture"): "69.6 x 48.5 mm is IMAX's projected area; the camera aperture is 70.4 x "
                                              "52.6 mm, as another page gives it",
    ("Standard 16mm", "Full Aperture"): "SMPTE's 0.404 x 0.295 in, which a glossary gives as 10.3 x 7.5 mm; one lab's "
                                        "10.4 mm is rounded up",
    ("Standard 16mm", "1.85:1 Extraction"): "the lab's 9.6 x 5.21 mm is its own ground glass's safe area, not the "
                                            "full-width extraction",
    ("Super 16mm", "Full Aperture"): "two of three sources give 12.40 x 7.49 to 7.5 mm (0.488 x 0.295 in); the "
                                     "lexicon's 12.35 x 7.42 is the odd one",
    ("Super 16mm", "1.78:1 Extraction"): "the lab's 11.95 mm wide extractions are its own ground glass's safe area; "
                                         "the lexicon gives the full-width 12.35 x 6.94 mm",
    ("Super 16mm", "1.85:1 Extraction"): "as the 1.78:1 extraction: the lab's safe area",
    ("Ultra 16mm", "1.85:1 Extraction"): "a single lab page, of its own ground glass",
    ("Standard 8mm", "Full Aperture"): "the encyclopaedia's 4.8 x 3.5 mm over a genealogy page's 4.5 x 3.3",
    ("Super 8mm", "Full Aperture"): "the camera aperture 0.224 x 0.166 in (5.69 x 4.22 mm) as a Super 8 maker gives "
                                    "it; 5.79 x 4.01 is the frame as projected, 6.22 mm the pitch of the frame",
    ("EOS 5D Mark IV", "3:2 Photo"): "the blog's 35.0 mm is a slip: the collection gives the camera's video area the "
                                     "whole 36.0 mm width",
    ("X-T5", "3:2 Photo"): "the specifications site's 15.7 mm stands alone: the collection gives the X-H2S, of the "
                           "same APS-C size, 23.5 x 15.6 mm for its 6240 x 4160 photosites; no maker's page is in "
                           "the sources",
    ("120 Medium Format Film", "6x4.5"): "the frame-size table gives 56 x 41.5 mm; 42 is the nominal rounding",
    ("120 Medium Format Film", "6x7"): "two of three sources give 70 x 56 mm; 67 mm is one camera's frame",
    ("APS-C", "3:2"): "a page of Fujifilm's sensor sizes gives 23.5 x 15.6 mm, as the collection gives the X-H2S; "
                      "23.7 is the older Nikon DX size",
    ("APS-C (Canon)", "3:2"): "no stored source settles it: the two pages give 22.2 x 14.8 and 22.3 x 14.9 mm; the "
                              "row keeps Canon's 22.3 x 14.8 mm, as recalled (SOURCES.md)",
    ("Medium Format 44x33", "4:3"): "Fujifilm's 43.8 x 32.9 mm, as the other page gives it",
    "Master Prime": "the overview gives the range as 14-150 mm; ARRI's line-up has had a 12 mm Master Prime since 2009",
    "Ultra Prime": "the overview gives the range as 16-135 mm, leaving out the 8R, 10, 12, 14 and 180 mm of ARRI's "
                   "line-up",
    "Ultra Panatar": "1.25x is the squeeze of the 1950s Ultra Panavision 70 lenses the two pages are about; Panavision's "
                     "Ultra Panatar series for digital cameras squeezes 1.3x, as a trade interview gives it",
}


# --- Writing -----------------------------------------------------------------------------------------

def name_id(*parts):
    return str(uuid.uuid5(NAMESPACE, "|".join(parts)))


def mm(value):
    """Millimetres rounded to 2 places, always with a fractional part when written."""
    return float(round(value + 0.0, 2))


def number_text(value):
    text = f"{value:g}"
    return text


def label_for(desc, width, height, anamorphic):
    """"1.85:1 (Academy)": a named ratio at the front of the description wins over the area's own."""
    match = re.match(r"^(\d\.\d\d:1) (.+)$", desc)
    if match:
        ratio, desc = match.group(1), match.group(2)
    else:
        ratio = f"{width / height:.2f}:1"
    text = f"{ratio} ({desc}"
    if anamorphic:
        text += f", {anamorphic}"
    return text + ")"


def camera_rows():
    """Every camera format as the tables give it, with its id, label, area and photosites."""
    order = 0
    sensor_order = 0
    seen_sensors = {}
    maker_group = {}
    ids = set()
    for group, table in ((DIGITAL, DIGITAL_CAMERAS), (FILM, FILM_CAMERAS), (STILLS, STILLS_CAMERAS)):
        for maker, sensor, formats in table:
            if sensor in seen_sensors:
                raise SystemExit(f"sensor name used twice: {sensor}")
            if maker_group.setdefault(maker, group) != group:
                raise SystemExit(f"maker {maker} appears in two camera groups")
            sensor_order += 1
            seen_sensors[sensor] = (maker, group)
            for desc, width, height, anamorphic, photosites, pitch in formats:
                order += 1
                width, height = mm(width), mm(height)
                label = label_for(desc, width, height, anamorphic)
                if (sensor, desc) == STARTUP_CAMERA and not anamorphic:
                    camera_id = STARTUP_CAMERA_ID
                else:
                    camera_id = name_id("camera", maker, sensor, KEPT_IDS.get((sensor, label), label))
                if camera_id in ids:
                    raise SystemExit(f"{sensor} {label}: the format is listed twice")
                ids.add(camera_id)
                yield {"uuid": camera_id, "group": group, "maker": maker, "sensor": sensor, "desc": desc,
                       "label": label, "width": width, "height": height, "anamorphic": anamorphic,
                       "photosites": photosites, "pitch": pitch, "order": order, "sensorOrder": sensor_order}


# --- Published figures -------------------------------------------------------------------------------
# published/Figures.json holds the published figures that bear on a row (compare.py writes it from the shared
# sources, stored in published/sources), each with the rank of its page. A row is confirmed by a figure of the upper
# ranks that agrees with it, and takes that page as its source; one that only pages of the lower ranks bear out is
# weak; a derived row's photosite pitch is borne out by a confirmed figure of another format of the camera with
# the same pitch; a row no published page bears out says so.

AGREE_MM = 0.05
STATUSES = ("confirmed", "derived", "weak", "unconfirmed")
RANKS = {1: "maker or standard", 2: "compilation of makers' figures", 3: "review, trade press or book",
         4: "forum, blog or copy"}
UPPER_RANK = 2
NO_PUBLISHED_SOURCE = "unconfirmed, no published source"


def load_published():
    path = os.path.join(HERE, "published", "Figures.json")
    with open(path, encoding="utf-8") as stream:
        figures = json.load(stream)["figures"]
    published = {}
    for figure in figures:
        if figure.get("rank") not in RANKS or not str(figure.get("address", "")).startswith("http"):
            raise SystemExit(f"published/Figures.json: a figure without a rank or an address: {figure}")
        if figure.get("record"):
            published.setdefault((figure["entity"], figure["record"]), []).append(figure)
    return published


def figure_agrees(figure, width, height):
    """True when every dimension the figure gives is within AGREE_MM of the row, False when one is not, None
    when it gives no area (it then neither confirms nor contradicts)."""
    given = [(figure.get("width"), width), (figure.get("height"), height)]
    given = [(theirs, ours) for theirs, ours in given if theirs is not None]
    if not given:
        return None
    if any(abs(theirs - ours) > AGREE_MM + 1e-9 for theirs, ours in given):
        return False
    return True if len(given) == 2 else None


PHOTOSITE_SLACK = 0.05    # a recorded resolution is the photosites scaled well past this; a count this near is a count


def photosites_disagree(figure, row):
    """True when the figure gives another count of the row's own photosites (within PHOTOSITE_SLACK of them on each
    side, but not them): it is then of another mode or wrong, and an area it gives that agrees does not confirm the
row (one that differs still contradicts it).
    A count far from the row's is the resolution the mode records (a 3840 x 2160 recording of 3200 x 1800
    photosites) and leaves the area to speak."""
    theirs = figure.get("photosites")
    match = re.match(r"^(\d+)x(\d+)$", theirs or "")
    if not match or not row.get("photosites"):
        return False
    given = (int(match.group(1)), int(match.group(2)))
    ours = tuple(row["photosites"])
    near = all(abs(g / o - 1.0) <= PHOTOSITE_SLACK for g, o in zip(given, ours))
    return near and given != ours


def published_source_key(figure):
    """A readable key for a page: its host and the end of its path."""
    address = re.sub(r"^https?://(www\.)?", "", figure["address"].lower())
    host, _, path = address.partition("/")
    slug = lambda text: re.sub(r"[^a-z0-9]+", "-", text).strip("-")
    return f"web-{slug(host.split(':')[0])[:24]}-{slug(path)[-40:].strip('-')}".strip("-")


PUBLISHED_SOURCES = {}


def source_entry(figure, status, where=None):
    key = published_source_key(figure)
    if PUBLISHED_SOURCES.setdefault(key, (figure["title"], figure["address"], figure["rank"]))[1] != figure["address"]:
        raise SystemExit(f"two addresses give the source key {key}")
    return {"source": key, "status": status, "rank": figure["rank"], "where": where or figure["where"]}


def status_of(agreeing, pitch_figure=None, distance=lambda figure: 0.0):
    """The source and status of a record from the figures that agree with it: the best of the upper ranks confirms
    it; else a figure bearing out its photosite pitch makes it derived; else the best of the lower ranks makes it
    weak. The best is the best ranked, then the closest, then the first in published/Figures.json."""
    def best(figures):
        return min(enumerate(figures), key=lambda item: (item[1]["rank"], distance(item[1]), item[0]))[1]

    upper = [figure for figure in agreeing if figure["rank"] <= UPPER_RANK]
    if upper:
        return source_entry(best(upper), "confirmed")
    if pitch_figure:
        where = (f"photosite pitch: {pitch_figure['where']}, {pitch_figure['photosites']} photosites in "
                 f"{pitch_figure['width']} x {pitch_figure['height']} mm")
        return source_entry(pitch_figure, "derived", where)
    if agreeing:
        return source_entry(best(agreeing), "weak")
    return {"source": None, "status": "unconfirmed", "note": NO_PUBLISHED_SOURCE}


def pitch_figures(rows, published):
    """(sensor, pitch) -> the best figure of the upper ranks that gives a format of that sensor with the same
    photosites as the row, and agrees with them times the pitch."""
    found = {}
    for row in rows:
        if not row["pitch"] or not row["photosites"]:
            continue
        photosites = f"{row['photosites'][0]}x{row['photosites'][1]}"
        for figure in published.get(("Camera", row["uuid"]), []):
            if (figure["rank"] <= UPPER_RANK and figure.get("photosites") == photosites
                    and figure_agrees(figure, row["width"], row["height"])):
                key = (row["sensor"], row["pitch"])
                if key not in found or figure["rank"] < found[key]["rank"]:
                    found[key] = figure
    return found


# --- Invariants ----------------------------------------------------------------------------------------------

NOMINAL_RATIO_SLACK = 0.05    # "3:2 Open Gate" of 4448 x 3096 photosites is 1.44:1
ROUNDING_MM = 0.05            # half of the 0.1 mm a published size is often given to


def nominal_ratios(desc):
    """The ratios a format's name states: "16:9", "2.39:1", and the "1.85:1" a name starts with."""
    ratios = []
    for first, second in re.findall(r"(?<![\d.])(\d+(?:\.\d+)?):(\d+(?:\.\d+)?)(?![\d.])", desc):
        ratios.append((f"{first}:{second}", float(first) / float(second)))
    return ratios


def invariant_problems(rows):
    """What no row may be, whatever a page says: larger than its camera's sensor; of a size its photosites and
    pitch, or its photosites' shape, do not give; labelled with a ratio or a squeeze its size does not give."""
    problems = []
    sensors = sensor_areas()
    for row in rows:
        name = f"{row['sensor']} | {row['label']} ({row['width']} x {row['height']} mm)"
        sensor = sensors[row["sensor"]]
        if row["width"] > sensor[0] + 0.005 or row["height"] > sensor[1] + 0.005:
            problems.append(f"{name} is larger than the camera's sensor, {sensor[0]} x {sensor[1]} mm")
        if row["photosites"]:
            w, h = row["photosites"]
            if row["pitch"]:
                expected = (mm(w * row["pitch"] / 1000.0), mm(h * row["pitch"] / 1000.0))
                if abs(expected[0] - row["width"]) > 0.005 or abs(expected[1] - row["height"]) > 0.005:
                    problems.append(f"{name} is not {w} x {h} photosites of {row['pitch']} um")
            elif abs(h * row["width"] / w - row["height"]) > ROUNDING_MM * (1.0 + h / w) + 1e-9:
                problems.append(f"{name}: {w} x {h} square photosites over {row['width']} mm are "
                                f"{h * row['width'] / w:.2f} mm high")
        squeeze = 1.0
        if row["anamorphic"]:
            match = re.match(r"^Anamorphic (\d+(?:\.\d+)?)x$", row["anamorphic"])
            if not match or float(match.group(1)) <= 1.0:
                problems.append(f"{name}: \"{row['anamorphic']}\" names no squeeze")
                continue
            squeeze = float(match.group(1))
        shape = row["width"] / row["height"]
        labelled = float(row["label"].split(":", 1)[0])
        if abs(labelled / shape - 1.0) >= 0.01 and abs(labelled / (shape * squeeze) - 1.0) >= 0.01:
            problems.append(f"{name}: the label's {labelled:.2f}:1 is neither the area's {shape:.3f}:1 nor, "
                            f"unsqueezed, {shape * squeeze:.3f}:1")
        for text, ratio in nominal_ratios(row["desc"]):
            if abs(ratio / shape - 1.0) > NOMINAL_RATIO_SLACK and abs(ratio / (shape * squeeze) - 1.0) > 0.01:
                problems.append(f"{name}: the name's {text} is not the area's {shape:.3f}:1")
    return problems


KEPT_USED = set()


def build_cameras(published):
    """The camera records, and the source and status of each (by the record's uuid)."""
    cameras = []
    camera_source = {}
    format_keys = set()
    rows = list(camera_rows())
    problems = invariant_problems(rows)
    if problems:
        raise SystemExit("\n".join(problems))
    pitches = pitch_figures(rows, published)
    contradicted = []
    for row in rows:
        sensor, desc, label, camera_id = row["sensor"], row["desc"], row["label"], row["uuid"]
        width, height = row["width"], row["height"]
        figures = published.get(("Camera", camera_id), [])
        verdicts = [(figure_agrees(figure, width, height), figure) for figure in figures]
        verdicts = [(None if agrees and photosites_disagree(figure, row) else agrees, figure)
                    for agrees, figure in verdicts]
        differing = [figure for agrees, figure in verdicts if agrees is False]
        if differing and (sensor, desc) not in KEPT_OVER_PUBLISHED:
            shown = "; ".join(f"{f['width']} x {f['height']} ({f['title']})" for f in differing)
            contradicted.append(f"{sensor} {label} is {width} x {height}, published {shown}: correct the row or say "
                                "in KEPT_OVER_PUBLISHED why it stands")
        distance = lambda figure: max(abs(figure[side] - ours) for side, ours in (("width", width), ("height", height)))
        camera_source[camera_id] = status_of([f for agrees, f in verdicts if agrees],
                                             pitches.get((sensor, row["pitch"])) if row["pitch"] else None, distance)
        if differing and (sensor, desc) in KEPT_OVER_PUBLISHED:
            camera_source[camera_id]["kept"] = KEPT_OVER_PUBLISHED[(sensor, desc)]
            KEPT_USED.add((sensor, desc))
        format_keys.add((sensor, desc))
        cameras.append({
            "uuid": camera_id,
            "defaultCamera": camera_id == STARTUP_CAMERA_ID,
            "cameraManufacturer": row["maker"],
            "formatName": row["group"],
            "sensorName": sensor,
            "aspectRatio": label,
            "verticalSize": height,
            "horozontalSize": width,
            "sensorOrder": row["sensorOrder"],
            "order": row["order"],
            "showInImax": width >= 52.0,
            "showInTessel": width <= TESSEL_WIDTH,
            "showInPro": True,
            "showInTesselXL": width <= TESSEL_XL_WIDTH,
        })
    if contradicted:
        raise SystemExit("\n".join(contradicted))
    stray = set(KEPT_IDS) - {(c["sensorName"], c["aspectRatio"]) for c in cameras}
    stray |= {key for key in KEPT_OVER_PUBLISHED if isinstance(key, tuple)} - format_keys
    if stray:
        raise SystemExit(f"kept ids or kept figures named for formats that do not exist: {sorted(stray)}")
    return cameras, camera_source


def build_extenders():
    extenders = []
    for order, (maker, model, magnification, squeeze) in enumerate(RANGE_EXTENDERS, start=1):
        extenders.append({
            "manufacturer": maker,
            "model": model,
            "uuid": name_id("extender", maker, model),
            "magnification": float(magnification),
            "squeeze": float(squeeze),
            "order": order,
        })
    return extenders


def build_lenses():
    collections = []
    lenses = []
    maker_rank = {}
    for maker, series, squeeze, zoom, circle, focals, checked in LENS_SERIES:
        maker_rank.setdefault(maker, len(maker_rank))
        focals = sorted(float(f) for f in focals)
        checked = {float(c) for c in checked}
        if not checked.issubset(focals):
            raise SystemExit(f"{series}: default selection {sorted(checked - set(focals))} not in the series")
        if len(set(focals)) != len(focals):
            raise SystemExit(f"{series}: a focal length is listed twice")
        zoom_range = f"{number_text(focals[0])}-{number_text(focals[-1])}mm" if zoom else None
        series_lenses = []
        for focal in focals:
            is_set = focal in checked
            series_lenses.append({
                "uuid": name_id("lens", maker, series, number_text(focal)),
                "lensSeries": series,
                "lensSet": is_set,
                "manufacturer": maker,
                "squeezeRatio": float(squeeze),
                "lensMM": focal,
                "zoom": zoom,
                "defaultLens": is_set and series == DEFAULT_LENS_SERIES,
                "zoomRange": zoom_range,
                "order": maker_rank[maker],
                "minImageCircle": float(circle),
                "maxImageCircle": float(circle),
                "lensCollection": series,
            })
        collections.append({
            "lensSeries": series,
            "squeezeRatio": float(squeeze),
            "uuid": series_lenses[0]["uuid"],
        })
        lenses.extend(series_lenses)
    return collections, lenses


def render(records):
    lines = ["  " + json.dumps(record, ensure_ascii=False, separators=(", ", ": ")) for record in records]
    return "[\n" + ",\n".join(lines) + "\n]\n"


STALE = []


def write(name, records, renderer=render):
    path = os.path.join(HERE, name)
    text = renderer(records)
    if "--check" in sys.argv:
        try:
            with open(path, encoding="utf-8") as current:
                if current.read() == text:
                    return
        except OSError:
            pass
        STALE.append(name)
        return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def lens_verdict(figure, focals, squeeze, zoom):
    """As figure_agrees, for a lens series: a figure confirms the series when it gives all its focal lengths
    (or a zoom's range ends) and the squeeze, where it gives one, agrees."""
    if figure.get("squeeze") is not None and abs(figure["squeeze"] - squeeze) > 1e-6:
        return False
    given = sorted(float(f) for f in figure.get("focalLengths") or [])
    if not given:
        return None
    how = figure.get("focalLengthsGiven")
    if how == "some":
        return None if set(given) <= set(focals) else False
    if how == "range ends":
        if [given[0], given[-1]] != [focals[0], focals[-1]]:
            return False
        return True if zoom else None
    return True if given == focals else False


def extender_verdict(figure, magnification, squeeze):
    given = [(figure.get("magnification"), magnification), (figure.get("squeeze"), squeeze)]
    given = [(theirs, ours) for theirs, ours in given if theirs is not None]
    if not given:
        return None
    return all(abs(theirs - ours) < 1e-6 for theirs, ours in given)


def checked_status(name, verdicts, kept):
    differing = [figure for agrees, figure in verdicts if agrees is False]
    if differing and name not in kept:
        shown = "; ".join(figure["title"] for figure in differing)
        raise SystemExit(f"{name} differs from the published figure of {shown}: correct it or say in "
                         "KEPT_OVER_PUBLISHED why it stands")
    entry = status_of([figure for agrees, figure in verdicts if agrees])
    if differing:
        entry["kept"] = kept[name]
        KEPT_USED.add(name)
    return entry


def lens_and_extender_sources(extenders, published):
    series_status = {}
    for maker, series, squeeze, zoom, circle, focals, checked in LENS_SERIES:
        focals = sorted(float(f) for f in focals)
        verdicts = [(lens_verdict(figure, focals, squeeze, zoom), figure)
                    for figure in published.get(("LensCollection", series), [])]
        series_status[series] = checked_status(series, verdicts, KEPT_OVER_PUBLISHED)
    extender_status = {}
    for extender in extenders:
        verdicts = [(extender_verdict(figure, extender["magnification"], extender["squeeze"]), figure)
                    for figure in published.get(("RangeExtender", extender["uuid"]), [])]
        extender_status[extender["uuid"]] = checked_status(extender["model"], verdicts, KEPT_OVER_PUBLISHED)
    return series_status, extender_status


def build_sources(camera_status, series_status, extender_status):
    """Sources.json: the published pages used once, then the source and status of every camera format, lens
    series and extender."""
    used = {entry["source"] for table in (camera_status, series_status, extender_status) for entry in table.values()}
    return {
        "sources": [{"key": key, "title": title, "where": "the table or passage named with each record",
                     "address": address, "rank": rank}
                    for key, (title, address, rank) in PUBLISHED_SOURCES.items() if key in used],
        "Camera": camera_status,
        "LensCollection": series_status,
        "RangeExtender": extender_status,
    }


def render_sources(table):
    parts = ['{\n  "sources": [\n']
    parts.append(",\n".join("    " + json.dumps(entry, ensure_ascii=False, separators=(", ", ": "))
                             for entry in table["sources"]))
    parts.append("\n  ]")
    for entity in ("Camera", "LensCollection", "RangeExtender"):
        parts.append(f',\n  "{entity}": {{\n')
        parts.append(",\n".join(f"    {json.dumps(name, ensure_ascii=False)}: "
                                 f"{json.dumps(entry, ensure_ascii=False, separators=(', ', ': '))}"
                                 for name, entry in table[entity].items()))
        parts.append("\n  }")
    return "".join(parts) + "\n}\n"


COUNTS_BEGIN = "<!-- counts: written by generate.py -->"
COUNTS_END = "<!-- end of counts -->"


def counts_text(table):
    groups = [("Camera formats", list(table["Camera"].values())),
              ("Lens series", list(table["LensCollection"].values())),
              ("Range extenders", list(table["RangeExtender"].values()))]
    groups.append(("All", [entry for _, entries in groups for entry in entries]))
    lines = [COUNTS_BEGIN, "", "By status:", "", "| Records | " + " | ".join(STATUSES) + " |",
             "|---|" + "---|" * len(STATUSES)]
    for name, entries in groups:
        lines.append(f"| {name} | " + " | ".join(str(sum(1 for e in entries if e["status"] == status))
                                               for status in STATUSES) + " |")
    columns = [RANKS[rank] for rank in sorted(RANKS)] + ["no published source"]
    lines += ["", "By the rank of the source:", "", "| Records | " + " | ".join(columns) + " |",
              "|---|" + "---|" * len(columns)]
    for name, entries in groups:
        counts = [sum(1 for e in entries if e.get("rank") == rank) for rank in sorted(RANKS)]
        counts.append(sum(1 for e in entries if e["source"] is None))
        lines.append(f"| {name} | " + " | ".join(str(count) for count in counts) + " |")
    return "\n".join(lines + ["", COUNTS_END])


def with_counts(markdown, table):
    begin, end = markdown.find(COUNTS_BEGIN), markdown.find(COUNTS_END)
    if begin < 0 or end < begin:
        raise SystemExit("SOURCES.md lacks the counts markers")
    return markdown[:begin] + counts_text(table) + markdown[end + len(COUNTS_END):]


def main():
    published = load_published()
    cameras, camera_status = build_cameras(published)
    if STARTUP_CAMERA_ID not in {c["uuid"] for c in cameras}:
        raise SystemExit("the start-up camera is missing")
    collections, lenses = build_lenses()
    extenders = build_extenders()
    if len({e["model"] for e in extenders}) != len(extenders):
        raise SystemExit("an extender model is listed twice")
    series_status, extender_status = lens_and_extender_sources(extenders, published)
    names = {series for _, series, *_ in LENS_SERIES} | {extender["model"] for extender in extenders}
    stray = {key for key in KEPT_OVER_PUBLISHED if isinstance(key, str)} - names
    if stray:
        raise SystemExit(f"kept figures named for series or extenders that do not exist: {sorted(stray)}")
    unused = set(KEPT_OVER_PUBLISHED) - KEPT_USED
    if unused:
        raise SystemExit(f"KEPT_OVER_PUBLISHED gives reasons for rows no published figure contradicts: "
                         f"{sorted(map(str, unused))}")
    write("Camera.json", cameras)
    write("RangeExtender.json", extenders)
    write("LensCollection.json", collections)
    write("LensObject.json", lenses)
    write("LastUpdate.json", [{"lastUpdate": LAST_UPDATE}])
    table = build_sources(camera_status, series_status, extender_status)
    write("Sources.json", table, render_sources)
    with open(os.path.join(HERE, "SOURCES.md"), encoding="utf-8") as stream:
        write("SOURCES.md", with_counts(stream.read(), table), lambda text: text)
    if STALE:
        raise SystemExit(f"out of date with generate.py: {', '.join(STALE)}")
    print(f"{len(cameras)} camera formats, {len(collections)} lens series, {len(lenses)} lenses, "
          f"{len(RANGE_EXTENDERS)} range extenders")
    print(counts_text(table))


if __name__ == "__main__":
    main()
