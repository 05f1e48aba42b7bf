#pragma once

// Which operating system and processor the file layer's tables are looked
// up for, and which ones this build runs on. Only the combinations that the
// tables list have constants; every other one (32-bit processors among
// them) is refused by the lookups, not here.

#include <cstdint>

namespace Veltor::Yarv2 {

enum class StoragePlatform : int32_t { Unknown = 0, Linux = 1, Darwin = 2, Windows = 3 };
enum class ProcessorArchitecture : int32_t { Unknown = 0, X86 = 1, X64 = 2, Arm = 3, Arm64 = 4 };

constexpr StoragePlatform CurrentStoragePlatform() noexcept {
#if defined(__APPLE__)
    return StoragePlatform::Darwin;
#elif defined(__linux__)
    return StoragePlatform::Linux;
#elif defined(_WIN32)
    return StoragePlatform::Windows;
#else
    return StoragePlatform::Unknown;
#endif
}

constexpr ProcessorArchitecture CurrentProcessorArchitecture() noexcept {
#if defined(__x86_64__)
    return ProcessorArchitecture::X64;
#elif defined(__aarch64__)
    return ProcessorArchitecture::Arm64;
#elif defined(__i386__)
    return ProcessorArchitecture::X86;
#elif defined(__arm__)
    return ProcessorArchitecture::Arm;
#else
    return ProcessorArchitecture::Unknown;
#endif
}

// macOS and iOS, which share the Darwin rows; false on Linux.
constexpr bool IsApplePlatform() noexcept { return CurrentStoragePlatform() == StoragePlatform::Darwin; }

} // namespace Veltor::Yarv2
