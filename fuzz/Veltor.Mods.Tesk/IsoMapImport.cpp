// Arbitrary text as a legacy isometric map file, imported over a copy of
// the sample package in a temporary folder: the import either writes the
// package named after the file (status 0) or ends with status 1 and a line
// giving the error, leaving neither a package nor a partial one behind.

#include "Veltor.Mods.Tesk/UtilityCommands/TeskIsoMapImportCommand.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;

struct IsoMapImportFixture {
    IsoMapImportFixture() {
        std::filesystem::create_directories(temp / "packages" / "sample");
        std::filesystem::copy(std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample",
                              temp / "packages" / "sample", std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(temp / "work");
        std::filesystem::current_path(temp / "work");
        sample.Open(temp / "packages", "sample", nullptr);
        sample.utility->SetLineSink([](std::string_view) {});
    }

    Testing::TempDirectory temp;
    Common::Testing::SampleContentCopy sample;
};

IsoMapImportFixture& Fixture() {
    static IsoMapImportFixture fixture;
    return fixture;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IsoMapImportFixture& fixture = Fixture();
    const std::filesystem::path input = fixture.temp / "work" / "fuzzed.map";
    {
        std::ofstream file(input, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Tesk::TeskIsoMapImportCommand command;
    const std::vector<std::string> arguments{std::string(Tesk::TeskIsoMapImportCommand::CommandName), input.string()};
    const int status = command.Run(*fixture.sample.utility, arguments);
    const std::filesystem::path output = fixture.temp / "work" / "fuzzed.zip";
    Fuzzing::Check(status == 0 || status == 1);
    Fuzzing::Check(std::filesystem::exists(output) == (status == 0));
    Fuzzing::Check(!std::filesystem::exists(output.string() + ".partial"));
    std::filesystem::remove(output);
    return 0;
}
