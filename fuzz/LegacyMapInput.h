#pragma once

// What the legacy rectangular map fuzz targets share: arbitrary input as a
// legacy map, converted over a copy of the sample package in a temporary
// folder: the bytes before the first zero byte are the INI text, those
// after it the tile file beside it. A conversion either writes the package
// named after the file (status 0) or ends with status 1 and a line giving
// the error, leaving neither a package nor a partial one behind. Each
// converter variant is a target of its own.

#include "SampleWorkFolder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Veltor::Fuzzing::LegacyMaps {

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// Legacy maps name their tile set in upper case.
inline void AddUpperCaseTileSet(const std::filesystem::path& package) {
    const std::filesystem::path tilesets = package / "tilesets";
    std::string tileset = ReadText(tilesets / "sample.yaml");
    tileset.replace(tileset.find("TileSetId: sample"), 17, "TileSetId: SAMPLE");
    WriteText(tilesets / "legacy.yaml", tileset);
    const std::filesystem::path manifestPath = package / "manifest.yaml";
    std::string manifest = ReadText(manifestPath);
    const std::string line = "    tilesets/sample.yaml\n";
    manifest.replace(manifest.find(line), line.size(), line + "    tilesets/legacy.yaml\n");
    WriteText(manifestPath, manifest);
}

inline SampleWorkFolder& Fixture() {
    static SampleWorkFolder fixture(&AddUpperCaseTileSet);
    return fixture;
}

// The input's two files in the work folder; the INI file's path.
inline std::filesystem::path WriteInput(const uint8_t* data, std::size_t size) {
    SampleWorkFolder& fixture = Fixture();
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(data, end, uint8_t{0});
    const std::filesystem::path input = fixture.Work() / "fuzzed.ini";
    SampleWorkFolder::WriteBytes(input, data, static_cast<std::size_t>(split - data));
    const uint8_t* tiles = split == end ? end : split + 1;
    SampleWorkFolder::WriteBytes(fixture.Work() / "fuzzed.tiles", tiles, static_cast<std::size_t>(end - tiles));
    return input;
}

inline void Prepare(int* argc, char*** argv) {
    AllowInputsUpTo(argc, argv, LargeInput);
    Fixture();
}

} // namespace Veltor::Fuzzing::LegacyMaps
