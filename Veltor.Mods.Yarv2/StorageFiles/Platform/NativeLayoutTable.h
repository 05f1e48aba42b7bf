#pragma once

// The native layouts of the supported platforms (Darwin on arm64 and x64,
// Linux on arm64 and x64) and the descriptor test built on them. The
// running platform's row comes from its own headers; the others are data.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformIdentity.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/NativeLayout.h"

namespace Veltor::Yarv2 {

// The table's row; false and the all-zero value for anything it does not
// list.
bool GetNativeLayout(StoragePlatform platform, ProcessorArchitecture architecture, NativeLayout& layout) noexcept;
// The row of the running system and process.
bool GetCurrentNativeLayout(NativeLayout& layout) noexcept;
// macOS or iOS.
inline bool ConfirmApplePlatform() noexcept { return IsApplePlatform(); }

// Whether the open descriptor is a regular file, its mode read through the
// layout; false for a closed descriptor and for the all-zero layout.
bool IsRegularDescriptor(int descriptor, const NativeLayout& layout) noexcept;

} // namespace Veltor::Yarv2
