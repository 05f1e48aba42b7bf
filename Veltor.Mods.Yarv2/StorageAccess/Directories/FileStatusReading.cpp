/*
 * Turns the system's status answer into a FileStatusRecord by copying numbers out of the raw bytes
 * of the native struct. ReadFileStatus makes the call and picks the fields by the offsets and
 * widths in the platform constants; ReadNativeUnsigned checks the bounds and does the copying for
 * all of them, signed fields included.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusReading.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PosixDescriptorCalls.h"

#include "Veltor.Game/Support/Errors.h"

#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace Veltor::Yarv2 {

namespace {

// Signed fields are taken as 8 bytes wide. The cast keeps the bit pattern, so eight 0xFF bytes
// give -1 and times before the epoch stay negative.
int64_t ReadNativeSigned(std::span<const uint8_t> buffer, int32_t offset) {
    return static_cast<int64_t>(ReadNativeUnsigned(buffer, offset, 8));
}

} // namespace

bool ReadFileStatus(int descriptor, const PlatformConstants& constants, FileStatusRecord& status) {
    // Cleared first and assigned again after the last field is read, so a refused call or an
    // exception midway leaves the zero record, never a half-filled one.
    status = FileStatusRecord();
    // The native record on the stack: its own size is the bound of every
    // read below, so constants of another platform cannot read past it.
    struct stat native {};
    if (PosixDescriptorCalls::NativeStatus(descriptor, native) != 0) return false;
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(&native), sizeof(native));

    const uint64_t device = ReadNativeUnsigned(bytes, constants.DeviceOffset(), constants.DeviceWidth());
    const uint64_t inode = ReadNativeUnsigned(bytes, constants.InodeOffset(), constants.InodeWidth());
    const uint64_t mode = ReadNativeUnsigned(bytes, constants.ModeOffset(), constants.ModeWidth());
    // Can be exceeded when the constants give the mode a width of 8; the cast below would then
    // silently drop the upper bits.
    if (mode > std::numeric_limits<uint32_t>::max()) throw OverflowError("A file's mode does not fit in 32 bits.");
    const int64_t size = ReadNativeSigned(bytes, constants.SizeOffset());
    const uint64_t links = ReadNativeUnsigned(bytes, constants.LinkCountOffset(), constants.LinkCountWidth());
    const int64_t modifiedSeconds = ReadNativeSigned(bytes, constants.ModifiedSecondsOffset());
    const int64_t modifiedNanoseconds = ReadNativeSigned(bytes, constants.ModifiedNanosecondsOffset());
    const int64_t changedSeconds = ReadNativeSigned(bytes, constants.ChangedSecondsOffset());
    const int64_t changedNanoseconds = ReadNativeSigned(bytes, constants.ChangedNanosecondsOffset());
    status = FileStatusRecord(device, inode, static_cast<uint32_t>(mode), links, size, modifiedSeconds,
                              modifiedNanoseconds, changedSeconds, changedNanoseconds);
    return true;
}

uint64_t ReadNativeUnsigned(std::span<const uint8_t> buffer, int32_t offset, int32_t width) {
    if (width != 2 && width != 4 && width != 8)
        throw ArgumentOutOfRangeError("width", "A native field is 2, 4 or 8 bytes wide.");
    // The sign is tested before the cast, which would turn a negative offset into a huge number.
    // In a 144-byte buffer, offset 136 with width 8 ends exactly at 144 and passes; offset 140
    // would end at 148 and is refused.
    if (offset < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(width) > buffer.size())
        throw ArgumentOutOfRangeError("offset", "A native field must lie inside the native record.");
    const uint8_t* at = buffer.data() + offset;
    // Copied into a variable of the field's own width, so the value comes out right in either byte
    // order; memcpy also allows an offset that is not aligned. Two 0xFF bytes widen to 65535, not
    // -1.
    if (width == 2) {
        uint16_t value = 0;
        std::memcpy(&value, at, sizeof(value));
        return value;
    }
    if (width == 4) {
        uint32_t value = 0;
        std::memcpy(&value, at, sizeof(value));
        return value;
    }
    uint64_t value = 0;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

} // namespace Veltor::Yarv2
