#pragma once

// The state file beside a storage root that records a replacement of the
// whole root while it runs: which root (device and inode) is being retired,
// under which identifier, and how far it got (1: recorded, the root still
// in place; 2: the root moved to its retired name). 86 bytes: magic,
// version 1, state, the identifier's 32 hexadecimal digits, device and
// inode as little-endian int64, and the frame digest of the 54 bytes before.
//
// The file is only ever replaced whole: it is written under a temporary
// name, synced, and renamed over the old one, so a crash mid-write leaves
// the previous state (or none), never a torn file.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class StorageRoot;

struct RootStateFile {
    static constexpr std::size_t Size = 86;
    static constexpr std::string_view Name = ".storage-root.state";
    // Where a new state is written before it replaces the old one.
    static constexpr std::string_view TemporaryName = ".storage-root.state.next";
    static constexpr std::string_view Magic = "VRST";
    static constexpr uint8_t Version = 1;
    static constexpr int32_t Recorded = 1;
    static constexpr int32_t Moved = 2;
    static constexpr std::string_view RetiredPrefix = ".storage-root.retired-";

    // ArgumentError for a state other than 1 or 2 or the zero identifier.
    static std::array<uint8_t, Size> Encode(const StorageId& id, int32_t state, int64_t device, int64_t inode);
    // The checks of ReadRootStateFile on bytes in memory; never raises.
    static bool Decode(std::span<const uint8_t> bytes, StorageId& id, int32_t& state, int64_t& device,
                       int64_t& inode) noexcept;
};

// The retired name of the root being replaced under the identifier.
std::string RetiredRootName(const StorageId& id);

// Writes the state for the root's directory into its parent. Creating
// refuses when a state file is there already; rewriting refuses when none
// is. True once the new state is on disk.
bool WriteRootStateFile(const StorageRoot& root, const StorageId& id, int32_t state, bool create);
bool WriteRootStateFileIn(int parent, const NativeDescriptorCalls& calls, const StorageId& id, int32_t state,
                          int64_t device, int64_t inode, bool create);
// False for a missing file, a link, a file with more than one link, and any
// content that fails a check; the outputs then keep their starting values
// (zero), but for the identifier when the failing check came after it.
// Removes a temporary state file that a write cut short left behind (it
// never replaced the state file); only a plain file goes. True when the
// temporary name is free afterwards.
bool ClearRootStateTemporary(int parent, const NativeDescriptorCalls& calls);
bool ReadRootStateFile(int directory, const PlatformConstants& constants, StorageId& id, int32_t& state,
                       int64_t& device, int64_t& inode,
                       const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix());

} // namespace Veltor::Yarv2
