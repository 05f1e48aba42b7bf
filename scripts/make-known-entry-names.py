#!/usr/bin/env python3
"""Writes the storage library's built-in table of known archive entry names
(Veltor.Mods.Yarv2/StorageFiles/Probing/KnownEntryNameLines.cpp) with the
digest the library checks it against, after checking that no two names
share a hash under either of the archive index's two name hashes.

Each line is "<archive>\t<kind>\t<name>"; the lines are lower-case ASCII in
ascending byte order. Names starting with "." are kept out of the indexes.
Run it again after changing the names below, then scripts/format.py --fix."""

import hashlib
import pathlib
import sys
import zlib

HEADER = "known-entry-names v"
LINE_END = "\n"
VERSION = 1
SKIPPED_PREFIX = "."

# (archive, kind, name): 54 distinct names, three names listed twice and
# three skipped ones, 60 lines in all.
ENTRIES = [
    ("base", "data", "art.dat"), ("base", "data", "cameo.dat"), ("base", "data", "cursors.dat"),
    ("base", "data", "effects.dat"), ("base", "data", "fonts.dat"), ("base", "data", "loading.dat"),
    ("base", "data", "menu.dat"), ("base", "data", "rules.dat"), ("base", "data", "sidebar.dat"),
    ("base", "data", "text.dat"), ("base", "data", "tiles.dat"), ("base", "hidden", ".index"),
    ("base", "palette", "interface.pal"), ("base", "palette", "terrain.pal"), ("base", "palette", "units.pal"),
    ("base", "sound", "sound.snd"), ("base", "sound", "speech.snd"), ("base", "sound", "theme.snd"),
    ("desert", "data", "desert-tiles.dat"), ("desert", "data", "desert.dat"), ("desert", "map", "dunes.map"),
    ("desert", "map", "oasis.map"), ("desert", "palette", "desert.pal"), ("desert", "palette", "units.pal"),
    ("maps", "data", "maps.dat"), ("maps", "data", "missions.dat"), ("maps", "hidden", ".order"),
    ("maps", "map", "bridge.map"), ("maps", "map", "canyon.map"), ("maps", "map", "coast.map"),
    ("maps", "map", "crossing.map"), ("maps", "map", "delta.map"), ("maps", "map", "fjord.map"),
    ("maps", "map", "highland.map"), ("maps", "map", "island.map"), ("maps", "map", "lagoon.map"),
    ("maps", "map", "marsh.map"), ("maps", "map", "plateau.map"), ("maps", "map", "ridge.map"),
    ("maps", "map", "valley.map"), ("snow", "data", "snow-tiles.dat"), ("snow", "data", "snow.dat"),
    ("snow", "map", "glacier.map"), ("snow", "map", "tundra.map"), ("snow", "palette", "snow.pal"),
    ("snow", "palette", "terrain.pal"), ("sound", "hidden", ".cues"), ("sound", "sound", "alarm.snd"),
    ("sound", "sound", "ambient.snd"), ("sound", "sound", "battle.snd"), ("sound", "sound", "menu.snd"),
    ("sound", "sound", "score.snd"), ("sound", "sound", "speech.snd"), ("sound", "sound", "victory.snd"),
    ("urban", "data", "urban-tiles.dat"), ("urban", "data", "urban.dat"), ("urban", "map", "downtown.map"),
    ("urban", "map", "harbour.map"), ("urban", "map", "suburb.map"), ("urban", "palette", "urban.pal"),
]


def hash0(name: bytes) -> int:
    value = 0
    for byte in name:
        value = (((value << 5) | (value >> 27)) & 0xFFFFFFFF)
        value = (value + byte) & 0xFFFFFFFF
    return value


def hash1(name: bytes) -> int:
    return zlib.crc32(name) & 0xFFFFFFFF


def main() -> int:
    lines = ["\t".join(entry) for entry in ENTRIES]
    assert len(lines) == 60, len(lines)
    for line in lines:
        assert line.isascii() and line == line.lower() and line.count("\t") == 2, line
    encoded = [line.encode() for line in lines]
    assert all(a < b for a, b in zip(encoded, encoded[1:])), "lines out of order"
    names = []
    for line in lines:
        name = line.rsplit("\t", 1)[1]
        if not name.startswith(SKIPPED_PREFIX) and name not in names:
            names.append(name)
    assert len(names) == 54, len(names)
    for hash_of in (hash0, hash1):
        seen = {}
        for name in names:
            value = hash_of(name.encode())
            assert value not in seen, f"{name} and {seen.get(value)} share a hash"
            seen[value] = name
    text = HEADER + str(VERSION) + LINE_END + "".join(line + LINE_END for line in lines)
    digest = hashlib.sha256(text.encode()).hexdigest()

    out = pathlib.Path(__file__).resolve().parent.parent / "Veltor.Mods.Yarv2/StorageFiles/Probing/KnownEntryNameLines.cpp"
    body = ",\n".join('    "' + line.replace("\t", "\\t") + '"' for line in lines)
    out.write_text(
        "// Written by scripts/make-known-entry-names.py; change the names there.\n"
        "#include \"Veltor.Mods.Yarv2/StorageFiles/Probing/KnownEntryNames.h\"\n\n"
        "namespace Veltor::Yarv2 {\n\n"
        "const std::array<std::string_view, 60> KnownEntryNames::BuiltInLines{\n"
        f"{body},\n"
        "};\n\n"
        f"const std::string_view KnownEntryNames::ExpectedDigest = \"{digest}\";\n\n"
        "} // namespace Veltor::Yarv2\n")
    print(out, digest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
