// Arbitrary input as a legacy rectangular map, converted over a copy of the
// sample package in a temporary folder by both variants: the bytes before
// the first zero byte are the INI text, those after it the tile file beside
// it. Each conversion either writes the package named after the file
// (status 0) or ends with status 1 and a line giving the error, leaving
// neither a package nor a partial one behind.

#include "Veltor.Mods.Tesk/UtilityCommands/PackedSectionMapConverter.h"
#include "Veltor.Mods.Tesk/UtilityCommands/TileFileMapConverter.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace Veltor;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

struct LegacyMapConvertFixture {
    LegacyMapConvertFixture() {
        std::filesystem::create_directories(temp / "packages" / "sample");
        std::filesystem::copy(std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample",
                              temp / "packages" / "sample", std::filesystem::copy_options::recursive);
        // Legacy maps name their tile set in upper case.
        const std::filesystem::path tilesets = temp / "packages" / "sample" / "tilesets";
        std::string tileset = ReadText(tilesets / "sample.yaml");
        tileset.replace(tileset.find("TileSetId: sample"), 17, "TileSetId: SAMPLE");
        WriteText(tilesets / "legacy.yaml", tileset);
        const std::filesystem::path manifestPath = temp / "packages" / "sample" / "manifest.yaml";
        std::string manifest = ReadText(manifestPath);
        const std::string line = "    tilesets/sample.yaml\n";
        manifest.replace(manifest.find(line), line.size(), line + "    tilesets/legacy.yaml\n");
        WriteText(manifestPath, manifest);
        std::filesystem::create_directories(temp / "work");
        std::filesystem::current_path(temp / "work");
        sample.Open(temp / "packages", "sample", nullptr);
        sample.utility->SetLineSink([](std::string_view) {});
    }

    Testing::TempDirectory temp;
    Common::Testing::SampleContentCopy sample;
};

LegacyMapConvertFixture& Fixture() {
    static LegacyMapConvertFixture fixture;
    return fixture;
}

void WriteBytes(const std::filesystem::path& path, const uint8_t* data, std::size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ConvertOnce(Tesk::TeskLegacyMapConverter& converter, const std::filesystem::path& input) {
    LegacyMapConvertFixture& fixture = Fixture();
    const std::vector<std::string> arguments{std::string(converter.Name()), input.string()};
    Fuzzing::Check(converter.ValidateArguments(arguments));
    const int status = converter.Run(*fixture.sample.utility, arguments);
    const std::filesystem::path output = fixture.temp / "work" / "fuzzed.zip";
    Fuzzing::Check(status == 0 || status == 1);
    Fuzzing::Check(std::filesystem::exists(output) == (status == 0));
    Fuzzing::Check(!std::filesystem::exists(output.string() + ".partial"));
    std::filesystem::remove(output);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::AllowInputsUpTo(argc, argv, Fuzzing::LargeInput);
    Fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LegacyMapConvertFixture& fixture = Fixture();
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(data, end, uint8_t{0});
    const std::filesystem::path input = fixture.temp / "work" / "fuzzed.ini";
    WriteBytes(input, data, static_cast<std::size_t>(split - data));
    const uint8_t* tiles = split == end ? end : split + 1;
    WriteBytes(fixture.temp / "work" / "fuzzed.tiles", tiles, static_cast<std::size_t>(end - tiles));

    Tesk::PackedSectionMapConverter packed;
    ConvertOnce(packed, input);
    Tesk::TileFileMapConverter tileFile;
    ConvertOnce(tileFile, input);
    return 0;
}
