/*
 * Keeps the record of a root replacement in one fixed-size file in the root's parent, and names
 * the directory the old root is moved to. Encode and Decode turn the identifier, state, device and
 * inode into bytes and back, with a digest over all that precedes it. Writing goes through a
 * temporary that is synced and then renamed, so a reader finds either the former record or the new
 * one. Neither writing nor reading takes the lock file's lock, so callers that change the root
 * hold it themselves.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootStateFile.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageSteps.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <fcntl.h>

namespace Veltor::Yarv2 {

namespace {

constexpr int StateExistingFlags = O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
// O_EXCL makes the open fail if the temporary exists, which is why it is cleared first.
constexpr int StateCreateFlags = StateExistingFlags | O_CREAT | O_EXCL;
constexpr mode_t StateFileMode = 0600;
// The fields follow one another without gaps: 32 hex digits from 6 end at 38, and two 8-byte
// numbers end at 46 and 54, where the digest starts.
constexpr std::size_t StateIdOffset = 6;
constexpr std::size_t StateDeviceOffset = 38;
constexpr std::size_t StateInodeOffset = 46;
constexpr std::size_t StateDigestOffset = 54;

// Accepts lower-case digits only: 'c' gives 12, while 'C' gives -1 and makes Decode refuse the
// record.
int StateHexValue(uint8_t c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Lowest byte first, whatever the machine's own order: bytes 2, 1 and six zeros give 2 + 1 * 256 =
// 258. The caller makes sure that eight bytes follow the offset.
int64_t StateReadInt64(std::span<const uint8_t> bytes, std::size_t offset) noexcept {
    uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) value |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
    return static_cast<int64_t>(value);
}

void StateWriteInt64(std::span<uint8_t> bytes, std::size_t offset, int64_t value) noexcept {
    const auto bits = static_cast<uint64_t>(value);
    for (std::size_t i = 0; i < 8; ++i) bytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

} // namespace

std::array<uint8_t, RootStateFile::Size> RootStateFile::Encode(const StorageId& id, int32_t state, int64_t device,
                                                               int64_t inode) {
    if (state != Recorded && state != Moved)
        throw ArgumentOutOfRangeError("state", "A root state file records state 1 or 2.");
    const std::string digits = FormatId32(id, "id");
    std::array<uint8_t, Size> bytes{};
    std::copy(Magic.begin(), Magic.end(), bytes.begin());
    bytes[4] = Version;
    bytes[5] = static_cast<uint8_t>(state);
    std::copy(digits.begin(), digits.end(), bytes.begin() + StateIdOffset);
    StateWriteInt64(bytes, StateDeviceOffset, device);
    StateWriteInt64(bytes, StateInodeOffset, inode);
    // Covers bytes 0 to 53, so it has to be computed after all the other fields are filled in.
    const auto digest = RecordCodec::FrameDigest(std::span<const uint8_t>(bytes).first(StateDigestOffset));
    std::copy(digest.begin(), digest.end(), bytes.begin() + StateDigestOffset);
    return bytes;
}

// State, device and inode are set only when everything matches, but the identifier is already set
// when just the digest fails. Callers must go by the return value, not by a non-zero identifier.
bool RootStateFile::Decode(std::span<const uint8_t> bytes, StorageId& id, int32_t& state, int64_t& device,
                           int64_t& inode) noexcept {
    id = StorageId();
    state = 0;
    device = 0;
    inode = 0;
    // Checked first, because all the fixed offsets below rely on the full length.
    if (bytes.size() != Size) return false;
    if (!std::equal(Magic.begin(), Magic.end(), bytes.begin())) return false;
    if (bytes[4] != Version) return false;
    if (bytes[5] != Recorded && bytes[5] != Moved) return false;
    std::array<uint8_t, 16> idBytes{};
    for (std::size_t i = 0; i < idBytes.size(); ++i) {
        const int high = StateHexValue(bytes[StateIdOffset + 2 * i]);
        const int low = StateHexValue(bytes[StateIdOffset + 2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // Two digits make one byte: "7c" gives 7 * 16 + 12 = 124.
        idBytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    const StorageId parsed(idBytes);
    if (parsed.IsZero()) return false;
    id = parsed;
    const auto digest = RecordCodec::FrameDigest(bytes.first(StateDigestOffset));
    if (!std::equal(digest.begin(), digest.end(), bytes.begin() + StateDigestOffset)) return false;
    state = bytes[5];
    device = StateReadInt64(bytes, StateDeviceOffset);
    inode = StateReadInt64(bytes, StateInodeOffset);
    return true;
}

// A missing temporary is success. Anything but a regular file with one link is left alone and
// reported as false, which stops the write or recovery that asked.
bool ClearRootStateTemporary(int parent, const NativeDescriptorCalls& calls) {
    const std::string name(RootStateFile::TemporaryName);
    struct stat native {};
    if (calls.StatusAtNoFollow(parent, name.c_str(), native) != 0) return errno == ENOENT;
    if (!S_ISREG(native.st_mode) || native.st_nlink != 1) return false;
    return calls.UnlinkAt(parent, name.c_str(), 0) == 0;
}

std::string RetiredRootName(const StorageId& id) {
    return std::string(RootStateFile::RetiredPrefix) + FormatId32(id, "id");
}

// Records the root's device and inode as seen at open, so both writes of one replacement carry the
// same identity.
bool WriteRootStateFile(const StorageRoot& root, const StorageId& id, int32_t state, bool create) {
    return WriteRootStateFileIn(root.ParentDescriptor(), root.Calls(), id, state,
                                static_cast<int64_t>(root.RootStatus().Device()),
                                static_cast<int64_t>(root.RootStatus().Inode()), create);
}

// The order gives the durability: write the temporary, sync it, rename it over the name, sync the
// parent. False does not prove that the old record still stands, since the final sync can fail
// after the rename.
bool WriteRootStateFileIn(int parent, const NativeDescriptorCalls& calls, const StorageId& id, int32_t state,
                          int64_t device, int64_t inode, bool create) {
    if (parent < 0 || id.IsZero() || (state != RootStateFile::Recorded && state != RootStateFile::Moved)) return false;
    const std::string name(RootStateFile::Name);
    const std::string temporary(RootStateFile::TemporaryName);
    {
        // A create never replaces a state file, a rewrite only a plain one.
        const int existing = calls.OpenAt(parent, name.c_str(), StateExistingFlags);
        // Saved at once, because the status and close calls below may change errno.
        const int openError = errno;
        if (existing >= 0) {
            FileStatusRecord status;
            const bool plain = calls.Status(existing, status) && IsRegularSingleLink(status);
            calls.Close(existing);
            if (create || !plain) return false;
        } else if (!create || openError != ENOENT) {
            return false;
        }
    }
    if (!ClearRootStateTemporary(parent, calls)) return false;
    const int opened = calls.OpenAtWithMode(parent, temporary.c_str(), StateCreateFlags, StateFileMode);
    if (opened < 0) return false;
    bool written = false;
    {
        OwnedDescriptor file(opened);
        if (calls.ChangeMode(file.Get(), StateFileMode) == 0) {
            const auto bytes = RootStateFile::Encode(id, state, device, inode);
            try {
                DescriptorStream stream(std::move(file), DescriptorAccess::ReadWrite, 0);
                stream.Write(bytes);
                // Synced before the rename, so that the final name does not lead to contents that
                // a crash could lose.
                written = calls.Sync(stream.Descriptor()) == 0;
            } catch (const IoError&) {
                written = false;
            }
        }
    }
    if (!written || calls.RenameAt(parent, temporary.c_str(), parent, name.c_str()) != 0) {
        // Drops the unfinished temporary; if this fails too, the next write or recovery clears it.
        calls.UnlinkAt(parent, temporary.c_str(), 0);
        return false;
    }
    return calls.Sync(parent) == 0;
}

// The outputs are zeroed first, so an early failure leaves no old values in them. A record refused
// by Decode can still hand back its identifier.
bool ReadRootStateFile(int directory, const PlatformConstants& /*constants*/, StorageId& id, int32_t& state,
                       int64_t& device, int64_t& inode, const NativeDescriptorCalls& calls) {
    id = StorageId();
    state = 0;
    device = 0;
    inode = 0;
    if (directory < 0) return false;
    const std::string name(RootStateFile::Name);
    const int opened = calls.OpenAt(directory, name.c_str(), StateExistingFlags);
    if (opened < 0) return false;
    OwnedDescriptor file(opened);
    FileStatusRecord status;
    if (!calls.Status(file.Get(), status) || !IsRegularSingleLink(status)) return false;
    std::array<uint8_t, RootStateFile::Size + 1> bytes{};
    std::size_t length = 0;
    try {
        DescriptorStream stream(std::move(file), DescriptorAccess::Read, StorageStreamBuffer);
        // Everything up to one byte past the size: a longer file is refused.
        while (length < bytes.size()) {
            const int32_t got = stream.Read(std::span<uint8_t>(bytes).subspan(length));
            // Zero means the end of the file. A short file leaves the length below the full size,
            // and Decode refuses it.
            if (got <= 0) break;
            length += static_cast<std::size_t>(got);
        }
    } catch (const IoError&) {
        return false;
    }
    StorageId parsedId;
    int32_t parsedState = 0;
    int64_t parsedDevice = 0;
    int64_t parsedInode = 0;
    const bool accepted = RootStateFile::Decode(std::span<const uint8_t>(bytes).first(length), parsedId, parsedState,
                                                parsedDevice, parsedInode);
    id = parsedId;
    if (!accepted) return false;
    state = parsedState;
    device = parsedDevice;
    inode = parsedInode;
    return true;
}

} // namespace Veltor::Yarv2
