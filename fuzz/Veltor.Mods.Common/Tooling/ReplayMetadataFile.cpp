// Arbitrary bytes as a replay file into the replay metadata dump: it
// prints the match information or refuses the file with the engine's own
// errors.

#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/ReplayMetadataDumpCommand.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/Tooling/UtilityTestContent.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// libFuzzer calls this once before the first input, so the larger input size is set before any
// replay is tried.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::AllowInputsUpTo(argc, argv, Veltor::Fuzzing::LargeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    Fuzzing::SilenceLogs();
    // Has to stand before the static folder below, which is created on the first call only and
    // kept for all later inputs.
    Fuzzing::PreferMemoryTempFolder();
    static const Veltor::Testing::TempDirectory folder;
    // The content is built on this registry, so the registry is declared first; statics are
    // destroyed in reverse order, and it outlives the content.
    static TypeRegistry registry;
    static Veltor::Testing::UtilityTestContent content(registry);
    const std::filesystem::path path = folder / "fuzzed.vreplay";
    // The path is the same for every input, so each replay takes the place of the one before.
    WriteFileAtomically(path, std::span<const uint8_t>(data, size));
    Common::UtilityContext context(content);
    std::size_t lines = 0;
    context.SetLineSink([&lines](std::string_view) { ++lines; });
    Common::ReplayMetadataDumpCommand command;
    const std::vector<std::string> arguments{"replay", path.string()};
    try {
        Fuzzing::Check(command.Run(context, arguments) == 0);
        // A dump that returns 0 must also have sent at least two lines to the sink; success with
        // less output fails the check.
        Fuzzing::Check(lines >= 2);
    } catch (const Error& error) {
        Fuzzing::Expect<Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<InvalidDataError>>>(error);
    }
    return 0;
}
