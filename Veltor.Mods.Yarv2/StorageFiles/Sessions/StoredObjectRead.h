#pragma once

// Reads one stored object whole through the root: the open's failure, or
// the bytes and the status of the read. The length the root reported is
// checked against the longest frame there is before anything is
// allocated, and the read must give exactly that many bytes: a file that
// is too long, grows or shrinks under the read, or fails to read, is a
// failed status, never a partial object. The stream is closed on every
// path.

#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class EntryHandle;
class OperationRecord;
class StorageRoot;

struct StoredObjectRead {
    std::optional<StorageResult> OpenError;
    StorageOutcome Status = StorageOutcome::Success();
    std::vector<uint8_t> Bytes;

    static StoredObjectRead Read(StorageRoot& root, const EntryHandle* lease, const OperationRecord& record);
    // Without buffering: the SHA-256 digest of the content as 64 lower-case
    // hexadecimal digits, with the status (the digest is empty on failure).
    static StoredObjectRead Digest(StorageRoot& root, const EntryHandle* lease, const OperationRecord& record,
                                   std::string& digest);
};

// The one result of a stored object that did not read back as expected:
// a failed read and a digest that differs give the same answer.
StorageResult ReadCheckFailure();
// The record layer's frame digest of the bytes, as 64 lower-case
// hexadecimal digits.
std::string FrameDigestHex(std::span<const uint8_t> bytes);

} // namespace Veltor::Yarv2
