/*
 * Reads the platform and uname() texts into one record and maps machine names to architectures.
 * The mapping compares exact, case-sensitive names first and falls back to a prefix test for the
 * remaining ARM names.
 */
#include "Veltor.Game/Application/PlatformFacts.h"

#include <sys/utsname.h>

namespace Veltor {

std::string ProcessorArchitectureName(ProcessorArchitecture architecture) {
    switch (architecture) {
    case ProcessorArchitecture::Unknown: return "Unknown";
    case ProcessorArchitecture::X86: return "X86";
    case ProcessorArchitecture::X64: return "X64";
    case ProcessorArchitecture::Arm: return "Arm";
    case ProcessorArchitecture::Arm64: return "Arm64";
    }
    // Reached only by a value cast from outside the enumerators, which is shown as its number.
    return std::to_string(static_cast<int32_t>(architecture));
}

ProcessorArchitecture ProcessorArchitectureOf(std::string_view machine) {
    if (machine == "x86_64" || machine == "amd64") return ProcessorArchitecture::X64;
    if (machine == "i386" || machine == "i486" || machine == "i586" || machine == "i686")
        return ProcessorArchitecture::X86;
    // Has to precede the prefix test below, which would also match "arm64" and "armv8l" and report
    // them as Arm; "armv7l" is meant to fall through to it.
    if (machine == "aarch64" || machine == "arm64" || machine == "armv8b" || machine == "armv8l")
        return ProcessorArchitecture::Arm64;
    if (machine.starts_with("arm")) return ProcessorArchitecture::Arm;
    return ProcessorArchitecture::Unknown;
}

PlatformFacts PlatformFacts::Read() {
    PlatformFacts facts;
    facts.Platform = PlatformPaths::CurrentPlatform();
    utsname name{};
    // The platform kind is already set here, so it survives a failure.
    if (::uname(&name) != 0) return facts;
    facts.Architecture = ProcessorArchitectureOf(name.machine);
    facts.SystemDescription = std::string(name.sysname) + " " + name.release;
    facts.VersionDescription = name.version;
    return facts;
}

} // namespace Veltor
