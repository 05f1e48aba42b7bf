#pragma once

// What the system says about itself, as the system information prompt
// lists it: the platform kind and the processor architecture (shown by
// their enumerator names) and two description texts, read from uname().

#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {

enum class ProcessorArchitecture : int32_t {
    Unknown = 0,
    X86 = 1,
    X64 = 2,
    Arm = 3,
    Arm64 = 4,
};

// "Unknown", "X86", "X64", "Arm", "Arm64"; the number of any other value.
std::string ProcessorArchitectureName(ProcessorArchitecture architecture);
// The architecture a uname() machine text names ("x86_64", "aarch64" ...).
ProcessorArchitecture ProcessorArchitectureOf(std::string_view machine);

struct PlatformFacts {
    PlatformKind Platform = PlatformKind::Unix;
    ProcessorArchitecture Architecture = ProcessorArchitecture::Unknown;
    // The system's name and release ("Linux 6.1.0-18-amd64").
    std::string SystemDescription;
    // The system's build text ("#1 SMP PREEMPT_DYNAMIC Debian ...").
    std::string VersionDescription;

    // Read now; empty descriptions and an unknown architecture when
    // uname() fails.
    static PlatformFacts Read();
};

} // namespace Veltor
