#pragma once

// The small rules and factories the location prober is made of: which
// names an archive may hold, the exact-length digest of a stream, and the
// results and errors it records.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/ResultCode.h"
#include "Veltor.Mods.Yarv2/StorageValues/ResultKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/StatusTriple.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageException.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {
class ArchiveIndex;
}

namespace Veltor::Yarv2 {

// A lower-case ASCII name, not "." or "..", without control characters,
// '\', '/' or ':', whose extension is one of the accepted ones (compared
// exactly). A space is allowed.
bool IsAcceptedMemberName(const std::optional<std::string>& name) noexcept;

// Whether the archive names an entry so (compared exactly).
bool HasEntryNamed(const Common::ArchiveIndex& archive, std::string_view name);

// The SHA-256 of exactly expectedLength bytes of the stream, read in pieces
// of at most 64 KiB: EndOfStreamError when it holds fewer, InvalidDataError
// when it holds more, OperationCanceledError when cancelled between pieces.
std::string HashStream(Stream& stream, int64_t expectedLength, const CancellationSource* cancellation);

// (state, phase 0, code).
StatusTriple NewStatus(EntryState state, ResultCode code);
// Marks the category failed with the code and records the result (kind,
// the category, subject, code); both maps are overwritten for it.
void RecordFailure(ItemKind category, ResultKind kind, std::optional<std::string> subject, ResultCode code,
                   std::map<ItemKind, StatusTriple>& statuses, std::map<ItemKind, StorageResult>& failures);
StorageException NewStorageException(ResultKind kind, std::optional<ItemKind> value, std::optional<std::string> subject,
                                     ResultCode code);
// The error of a file of the category that could not be read.
StorageException ReadFailure(ItemKind category, std::optional<std::string> subject);

// A failed outcome of the result (kind, value, subject, code).
template <typename T>
ValueOutcome<T> FailureOutcome(ResultKind kind, std::optional<ItemKind> value, std::optional<std::string> subject,
                               ResultCode code) {
    return ValueOutcome<T>::Failure(StorageResult::Create(kind, value, std::move(subject), code));
}

// Disposes and removes the items from the last down to start.
template <typename T>
requires std::derived_from<T, Disposable>
void DisposeFrom(std::vector<std::shared_ptr<T>>& items, size_t start) {
    while (items.size() > start) {
        if (items.back()) items.back()->Dispose();
        items.pop_back();
    }
}

} // namespace Veltor::Yarv2
