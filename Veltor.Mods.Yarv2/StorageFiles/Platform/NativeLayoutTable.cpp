#include "Veltor.Mods.Yarv2/StorageFiles/Platform/NativeLayoutTable.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusReading.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PosixDescriptorCalls.h"

#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <utility>

namespace Veltor::Yarv2 {

namespace {

constexpr NativeLayout DarwinArm64Layout{0x1100100, 0x1000100, 4, 2};
// Darwin on x64 keeps st_mode at byte 8.
constexpr NativeLayout DarwinX64Layout{0x1100100, 0x1000100, 8, 2};
constexpr NativeLayout LinuxArm64Layout{0x8C000, 0x88000, 16, 4};
constexpr NativeLayout LinuxX64Layout{0xB0000, 0xA0000, 24, 4};

#if defined(__linux__)
constexpr NativeLayout HeaderLayout{O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, O_RDONLY | O_NOFOLLOW | O_CLOEXEC,
                                    static_cast<int32_t>(offsetof(struct stat, st_mode)),
                                    static_cast<int32_t>(sizeof(std::declval<struct stat&>().st_mode))};
#if defined(__x86_64__)
static_assert(HeaderLayout == LinuxX64Layout, "the x86-64 layout differs from this system's headers");
#elif defined(__aarch64__)
static_assert(HeaderLayout == LinuxArm64Layout, "the arm64 layout differs from this system's headers");
#endif
#endif

} // namespace

bool GetNativeLayout(StoragePlatform platform, ProcessorArchitecture architecture, NativeLayout& layout) noexcept {
    layout = NativeLayout();
    const bool x64 = architecture == ProcessorArchitecture::X64;
    const bool arm64 = architecture == ProcessorArchitecture::Arm64;
    if (platform == StoragePlatform::Darwin && (x64 || arm64)) {
        layout = arm64 ? DarwinArm64Layout : DarwinX64Layout;
        return true;
    }
    if (platform == StoragePlatform::Linux && (x64 || arm64)) {
#if defined(__linux__)
        if (architecture == CurrentProcessorArchitecture()) {
            layout = HeaderLayout;
            return true;
        }
#endif
        layout = arm64 ? LinuxArm64Layout : LinuxX64Layout;
        return true;
    }
    return false;
}

bool GetCurrentNativeLayout(NativeLayout& layout) noexcept {
    return GetNativeLayout(CurrentStoragePlatform(), CurrentProcessorArchitecture(), layout);
}

bool IsRegularDescriptor(int descriptor, const NativeLayout& layout) noexcept {
    if (layout == NativeLayout()) return false;
    struct stat native {};
    if (PosixDescriptorCalls::NativeStatus(descriptor, native) != 0) return false;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(&native), sizeof(native));
    const int32_t width = layout.ModeWidth() == 2 ? 2 : 4;
    const int32_t offset = layout.ModeOffset();
    // A layout whose mode lies outside the native record reads no mode.
    if (offset < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(width) > bytes.size()) return false;
    const uint64_t mode = ReadNativeUnsigned(bytes, offset, width);
    return (mode & 0xF000) == 0x8000;
}

} // namespace Veltor::Yarv2
