#pragma once

// The atomic replace of one file below the root: the bytes go to a fresh
// temporary file in the target's own directory, are synced, read back and
// compared, and only then renamed over the target; the directory is synced
// afterwards. A reader sees the old file or the complete new one, and a
// crash at any point leaves no partial file under the target name.

#include "Veltor.Mods.Yarv2/StorageFiles/Root/WriteOutcome.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"

#include <cstdint>
#include <span>
#include <string>

namespace Veltor::Yarv2 {

class StorageRoot;

// The most names tried when a temporary name is taken.
inline constexpr int32_t TemporaryNameAttempts = 8;

// A fresh temporary name from the system's cryptographic generator.
std::string NewTemporaryName();

WriteOutcome DescriptorAtomicWrite(const StorageRoot& root, const std::string& relativePath,
                                   std::span<const uint8_t> data, const CancellationSource* token);

} // namespace Veltor::Yarv2
