#pragma once

// The atomic replace of path mode: the same steps as descriptor mode, with
// the directories proved by the identity of what their full paths open
// instead of by walks. The temporary file is made, renamed and removed
// through the handle of the directory that was proved, so a directory
// swapped in under the same path between two steps never receives it.

#include "Veltor.Mods.Yarv2/StorageFiles/Root/WriteOutcome.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"

#include <cstdint>
#include <span>
#include <string>

namespace Veltor::Yarv2 {

class StorageRoot;

WriteOutcome PathAtomicWrite(const StorageRoot& root, const std::string& relativePath, std::span<const uint8_t> data,
                             const CancellationSource* token);

} // namespace Veltor::Yarv2
