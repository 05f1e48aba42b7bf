/*
 * Checks member names, digests streams of a declared length and builds the statuses, results and
 * exceptions that report a failure. Each failure goes through StorageResult::Create; RecordFailure
 * stores the result in the caller's maps, while the exception makers return it wrapped and leave
 * the throwing to the caller. Nothing is kept here between calls.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProberHelpers.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Probing/StoragePolicyDefaults.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/RunningDigest.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <array>

namespace Veltor::Yarv2 {

namespace {

constexpr int64_t PieceSize = 65'536;

void HonourCancellation(const CancellationSource* cancellation) {
    if (cancellation && cancellation->IsCancellationRequested()) throw OperationCanceledError();
}

} // namespace

bool IsAcceptedMemberName(const std::optional<std::string>& name) noexcept {
    if (!name || name->empty()) return false;
    const std::string_view text = *name;
    if (text == StorageVocabulary::CurrentDirectory || text == StorageVocabulary::ParentDirectory) return false;
    for (const char c : text) {
        const auto unit = static_cast<unsigned char>(c);
        if (unit >= 'A' && unit <= 'Z') return false;
        if (unit > 127 || unit < 32 || unit == 127 || c == '\\' || c == '/' || c == ':') return false;
    }
    // The extension is looked up with its dot: "a.b.dat" is tested as ".dat", while "rules." is
    // refused because nothing follows the dot.
    const size_t dot = text.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == text.size()) return false;
    return StoragePolicyDefaults::AcceptedExtensions().contains(text.substr(dot));
}

bool HasEntryNamed(const Common::ArchiveIndex& archive, std::string_view name) { return archive.Contains(name); }

std::string HashStream(Stream& stream, int64_t expectedLength, const CancellationSource* cancellation) {
    if (expectedLength < 0) throw ArgumentOutOfRangeError("expectedLength", "A stream length cannot be negative.");
    RunningDigest digest;
    std::vector<uint8_t> buffer(static_cast<size_t>(PieceSize));
    int64_t read = 0;
    while (read < expectedLength) {
        HonourCancellation(cancellation);
        // A length of 70,000 asks for 65,536 bytes and then for 4,464, so the loop never takes
        // more than expected. A short read only leads to another round.
        const int64_t wanted = std::min(expectedLength - read, PieceSize);
        const int32_t got = stream.Read(std::span<uint8_t>(buffer.data(), static_cast<size_t>(wanted)));
        // Without this a stream that yields nothing would keep the loop running forever.
        if (got <= 0) throw EndOfStreamError("The stream ended before its expected length.");
        if (__builtin_add_overflow(read, static_cast<int64_t>(got), &read)) throw OverflowError();
        digest.Add(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(got)));
    }
    HonourCancellation(cancellation);
    // One more read must report the end of the stream. For an expected length of 0 it is the only
    // read made.
    if (stream.ReadByte() != -1) throw InvalidDataError("The stream holds more than its expected length.");
    return digest.FinishHex();
}

StatusTriple NewStatus(EntryState state, ResultCode code) { return StatusTriple(state, EntryPhase::Phase0, code); }

void RecordFailure(ItemKind category, ResultKind kind, std::optional<std::string> subject, ResultCode code,
                   std::map<ItemKind, StatusTriple>& statuses, std::map<ItemKind, StorageResult>& failures) {
    // Created before either map is touched, so if this throws, both keep their earlier entries for
    // the category.
    StorageResult result = StorageResult::Create(kind, category, std::move(subject), code);
    statuses.insert_or_assign(category, NewStatus(EntryState::Failed, code));
    failures.insert_or_assign(category, std::move(result));
}

StorageException NewStorageException(ResultKind kind, std::optional<ItemKind> value, std::optional<std::string> subject,
                                     ResultCode code) {
    return StorageException(StorageResult::Create(kind, value, std::move(subject), code));
}

StorageException ReadFailure(ItemKind category, std::optional<std::string> subject) {
    return NewStorageException(ResultKind::Entry14, category, std::move(subject), ResultCode::Malformed);
}

} // namespace Veltor::Yarv2
