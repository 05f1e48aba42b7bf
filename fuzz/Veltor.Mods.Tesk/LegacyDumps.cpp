// Arbitrary text as a legacy rules, art and theater file, and arbitrary
// bytes as the one template file the theater may name ("fuzz01.tem" of a
// set with FileName=fuzz), dumped over a copy of the sample package: each
// dump either prints its text or ends with a documented error, and no
// printed line holds a control character.
//
// Input: the INI text, a zero byte, the template bytes.

#include "Veltor.Mods.Tesk/UtilityCommands/IsoTilesetDumpCommand.h"
#include "Veltor.Mods.Tesk/UtilityCommands/LegacyArtDumpCommand.h"
#include "Veltor.Mods.Tesk/UtilityCommands/LegacyRulesDumpCommand.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;

using DumpErrors = Fuzzing::ErrorKinds<FormatError, InvalidOperationError, InvalidDataError, ContentError>;

struct LegacyDumpsFixture {
    LegacyDumpsFixture() {
        Fuzzing::SilenceLogs();
        std::filesystem::create_directories(temp / "packages" / "sample");
        std::filesystem::copy(std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample",
                              temp / "packages" / "sample", std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(temp / "work");
        std::filesystem::current_path(temp / "work");
        Write(temp / "packages" / "sample" / "fuzz01.tem", {});
        sample.Open(temp / "packages", "sample", nullptr);
        sample.utility->SetLineSink([](std::string_view line) {
            for (const char c : line) {
                const auto byte = static_cast<unsigned char>(c);
                Fuzzing::Check((byte >= 0x20 || c == '\t') && byte != 0x7F);
            }
        });
    }

    static void Write(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    Veltor::Testing::TempDirectory temp;
    Common::Testing::SampleContentCopy sample;
};

LegacyDumpsFixture& Fixture() {
    static LegacyDumpsFixture fixture;
    return fixture;
}

// Counts of many digits would only make the set loop long.
bool HasLongNumber(std::string_view text) {
    int run = 0;
    for (const char c : text) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        if (run > 4) return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::PreferMemoryTempFolder();
    Fuzzing::AllowInputsUpTo(argc, argv, Fuzzing::LargeInput);
    Fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LegacyDumpsFixture& fixture = Fixture();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view ini = Fuzzing::TakePart(rest);
    if (HasLongNumber(ini)) return 0;
    const std::filesystem::path input = fixture.temp / "work" / "fuzzed.ini";
    LegacyDumpsFixture::Write(input, ini);
    LegacyDumpsFixture::Write(fixture.temp / "packages" / "sample" / "fuzz01.tem", rest);
    Common::UtilityContext& utility = *fixture.sample.utility;

    Fuzzing::Attempt<DumpErrors>([&] {
        Tesk::LegacyRulesDumpCommand command;
        const std::vector<std::string> arguments{"rules", input.string(), input.string()};
        Fuzzing::Check(command.Run(utility, arguments) == 0);
    });
    Fuzzing::Attempt<DumpErrors>([&] {
        Tesk::LegacyArtDumpCommand command;
        const std::vector<std::string> arguments{"art", input.string()};
        Fuzzing::Check(command.Run(utility, arguments) == 0);
    });
    Fuzzing::Attempt<DumpErrors>([&] {
        Tesk::IsoTilesetDumpCommand command;
        const std::vector<std::string> arguments{"tileset", input.string(), "tem"};
        Fuzzing::Check(command.Run(utility, arguments) == 0);
    });
    return 0;
}
