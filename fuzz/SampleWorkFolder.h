#pragma once

// What the map importers' and converters' fuzz targets run in: a copy of
// the sample package in a temporary folder, opened for utility commands
// (their lines dropped), with the current directory a work folder beside
// it, where the commands write their packages. `prepare` may change the
// copy (given its folder) before it is opened. RunImport runs a command on
// the input file and checks its promise: status 0 with the package named
// after the file, or status 1 with neither a package nor a partial one.

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace Veltor::Fuzzing {

struct SampleWorkFolder {
    explicit SampleWorkFolder(const std::function<void(const std::filesystem::path&)>& prepare = {}) {
        const std::filesystem::path package = temp / "packages" / "sample";
        std::filesystem::create_directories(package);
        std::filesystem::copy(std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample", package,
                              std::filesystem::copy_options::recursive);
        if (prepare) prepare(package);
        std::filesystem::create_directories(Work());
        std::filesystem::current_path(Work());
        sample.Open(temp / "packages", "sample", nullptr);
        sample.utility->SetLineSink([](std::string_view) {});
    }

    std::filesystem::path Work() const { return temp / "work"; }

    static void WriteBytes(const std::filesystem::path& path, const uint8_t* data, std::size_t size) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // The command on the input with the further arguments; the written
    // package (work/fuzzed.zip) is handed to `check` and then removed.
    void RunImport(Common::UtilityCommand& command, const std::filesystem::path& input,
                   const std::vector<std::string>& more = {},
                   const std::function<void(const std::filesystem::path&)>& check = {}) {
        std::vector<std::string> arguments{std::string(command.Name()), input.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        Check(command.ValidateArguments(arguments));
        const int status = command.Run(*sample.utility, arguments);
        const std::filesystem::path output = Work() / "fuzzed.zip";
        Check(status == 0 || status == 1);
        Check(std::filesystem::exists(output) == (status == 0));
        Check(!std::filesystem::exists(output.string() + ".partial"));
        if (status == 0 && check) check(output);
        std::filesystem::remove(output);
    }

    // Set before the folder is made: the package copy and what the commands
    // write go to memory, not to the disk, for every input.
    bool inMemory = (PreferMemoryTempFolder(), true);
    Veltor::Testing::TempDirectory temp;
    Common::Testing::SampleContentCopy sample;
};

} // namespace Veltor::Fuzzing
