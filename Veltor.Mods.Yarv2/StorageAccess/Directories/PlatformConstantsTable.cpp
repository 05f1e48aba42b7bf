/*
 * Picks the flag and layout row for a platform and processor pair. On a Linux build the row for
 * the build's own processor is assembled from the system headers and checked at compile time
 * against the matching literal row, so a wrong literal stops the build. Other pairs that are
 * listed get their literal row, and the rest get false.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"

#include <cstddef>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

namespace Veltor::Yarv2 {

namespace {

// The numbers follow the PlatformConstants constructor: two flag words, then offset and width
// pairs, then bare offsets. Here the mode lies at offset 4 and is 2 bytes wide, and the link count
// lies at 6.
constexpr PlatformConstants DarwinConstants{0x1100100, 0x1000104, 0, 4, 8, 8, 4, 2, 6, 2, 96, 48, 56, 64, 72};
constexpr PlatformConstants LinuxX64Constants{0xB0000, 0xA0800, 0, 8, 8, 8, 24, 4, 16, 8, 48, 88, 96, 104, 112};
// Not interchangeable with the x86-64 row: the mode is at 16 here and at 24 there, and the link
// count is 4 bytes wide instead of 8.
constexpr PlatformConstants LinuxArm64Constants{0x8C000, 0x88800, 0, 8, 8, 8, 16, 4, 20, 4, 48, 88, 96, 104, 112};

#if defined(__linux__)
// What this build's own headers say; the table's row for the running
// platform must agree with it, which the assertions below prove at compile
// time on every architecture the tree is built for.
constexpr PlatformConstants HeaderConstants{
    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC,
    O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
    static_cast<int32_t>(offsetof(struct stat, st_dev)),
    static_cast<int32_t>(sizeof(std::declval<struct stat&>().st_dev)),
    static_cast<int32_t>(offsetof(struct stat, st_ino)),
    static_cast<int32_t>(sizeof(std::declval<struct stat&>().st_ino)),
    static_cast<int32_t>(offsetof(struct stat, st_mode)),
    static_cast<int32_t>(sizeof(std::declval<struct stat&>().st_mode)),
    static_cast<int32_t>(offsetof(struct stat, st_nlink)),
    static_cast<int32_t>(sizeof(std::declval<struct stat&>().st_nlink)),
    static_cast<int32_t>(offsetof(struct stat, st_size)),
    static_cast<int32_t>(offsetof(struct stat, st_mtim) + offsetof(struct timespec, tv_sec)),
    static_cast<int32_t>(offsetof(struct stat, st_mtim) + offsetof(struct timespec, tv_nsec)),
    static_cast<int32_t>(offsetof(struct stat, st_ctim) + offsetof(struct timespec, tv_sec)),
    static_cast<int32_t>(offsetof(struct stat, st_ctim) + offsetof(struct timespec, tv_nsec)),
};
// PlatformConstants has no width for the size or the time fields, so a build with narrower types
// must fail here.
static_assert(sizeof(off_t) == 8 && sizeof(time_t) == 8, "the size and times are read as 8-byte numbers");
#if defined(__x86_64__)
static_assert(HeaderConstants == LinuxX64Constants, "the x86-64 row differs from this system's headers");
#elif defined(__aarch64__)
static_assert(HeaderConstants == LinuxArm64Constants, "the arm64 row differs from this system's headers");
#endif
#endif

} // namespace

bool GetPlatformConstants(StoragePlatform platform, ProcessorArchitecture architecture,
                          PlatformConstants& constants) noexcept {
    // Cleared first, so a refused pair never leaves the caller's earlier values in place.
    constants = PlatformConstants();
    const bool x64 = architecture == ProcessorArchitecture::X64;
    const bool arm64 = architecture == ProcessorArchitecture::Arm64;
    if (platform == StoragePlatform::Darwin && (x64 || arm64)) {
        constants = DarwinConstants;
        return true;
    }
    if (platform == StoragePlatform::Linux && (x64 || arm64)) {
#if defined(__linux__)
        // Both architectures are listed, but HeaderConstants describes just the one being compiled
        // for; an x64 build asked for Arm64 falls through to the literal row.
        if (architecture == CurrentProcessorArchitecture()) {
            constants = HeaderConstants;
            return true;
        }
#endif
        constants = arm64 ? LinuxArm64Constants : LinuxX64Constants;
        return true;
    }
    return false;
}

bool GetCurrentPlatformConstants(PlatformConstants& constants) noexcept {
    return GetPlatformConstants(CurrentStoragePlatform(), CurrentProcessorArchitecture(), constants);
}

} // namespace Veltor::Yarv2
