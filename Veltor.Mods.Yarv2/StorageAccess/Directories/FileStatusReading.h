#pragma once

// The status of an open descriptor, read with one `fstat` and taken apart
// through a platform's constants, so that every field the file layer
// compares is read at the position and width the constants give.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"

#include <cstdint>
#include <span>

namespace Veltor::Yarv2 {

// False, with the zero record, when the system refuses the status (a closed
// or invalid descriptor). ArgumentOutOfRangeError for a width other than 2,
// 4 or 8 or a field outside the native record; OverflowError for a mode
// wider than 32 bits.
bool ReadFileStatus(int descriptor, const PlatformConstants& constants, FileStatusRecord& status);

// The 2-, 4- or 8-byte unsigned number at the offset, in the platform's
// byte order, widened without sign. ArgumentOutOfRangeError naming "width"
// for another width, and naming "offset" when the number does not lie
// wholly inside the buffer.
uint64_t ReadNativeUnsigned(std::span<const uint8_t> buffer, int32_t offset, int32_t width);

} // namespace Veltor::Yarv2
