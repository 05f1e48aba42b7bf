#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ContentRunSteps.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ContentLeaseHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestChecks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestFormat.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/RunningDigest.h"

#include "Veltor.Game/Support/Errors.h"

#include <vector>

namespace Veltor::Yarv2 {

std::optional<StorageResult> CheckCancellation(const ContentLeaseHolder* holder, const EntryHandle* lease,
                                               const CancellationSource* token) {
    if (token && token->IsCancellationRequested())
        return StorageResult::Create(ResultKind::Cancelled, {}, {}, ResultCode::None);
    if (!holder) return StorageResult::Kind25Code15();
    try {
        holder->RequireValid(lease);
    } catch (const TimeoutError&) {
        return StorageResult::Create(ResultKind::DeadlineExpired, {}, {}, ResultCode::Expired);
    } catch (const ObjectDisposedError&) {
        return StorageResult::Kind25Code15();
    }
    return std::nullopt;
}

std::optional<StorageResult> VerifyFileDigest(OpenedFile& file, const CatalogueEntry& entry,
                                              const ContentLeaseHolder* holder, const EntryHandle* lease,
                                              const CancellationSource* token) {
    std::vector<uint8_t> buffer(ContentReadBufferSize);
    return VerifyFileDigest(file, entry, holder, lease, token, buffer);
}

std::optional<StorageResult> VerifyFileDigest(OpenedFile& file, const CatalogueEntry& entry,
                                              const ContentLeaseHolder* holder, const EntryHandle* lease,
                                              const CancellationSource* token, std::span<uint8_t> buffer) {
    if (buffer.empty()) throw ArgumentError("The read buffer is empty.", "buffer");
    std::unique_ptr<HandleReadStream> stream = file.OpenReadStream();
    struct StreamCloser {
        HandleReadStream& stream;
        ~StreamCloser() { stream.Close(); }
    } closer{*stream};
    RunningDigest digest;
    int64_t total = 0;
    for (;;) {
        if (auto stop = CheckCancellation(holder, lease, token)) return stop;
        const int32_t count = stream->Read(buffer);
        if (auto stop = CheckCancellation(holder, lease, token)) return stop;
        if (count < 0 || static_cast<std::size_t>(count) > buffer.size()) return StorageResult::Kind27Code14();
        if (count == 0) break;
        // A total past the 64-bit range cannot be a catalogued size either.
        if (__builtin_add_overflow(total, static_cast<int64_t>(count), &total)) return StorageResult::Kind27Code14();
        if (total > entry.Size()) return StorageResult::Kind27Code14();
        digest.Add(std::span<const uint8_t>(buffer.data(), static_cast<std::size_t>(count)));
    }
    if (auto stop = CheckCancellation(holder, lease, token)) return stop;
    if (total != entry.Size() || digest.FinishHex() != entry.Digest()) return StorageResult::Kind27Code14();
    return std::nullopt;
}

bool RequestMatchesManifest(const ManifestRecord& record, const ManifestHeader& header) {
    const int32_t kind = record.Stamp.Kind;
    if (kind != 1 && kind != 2) return false;
    const FormatPair pair = ManifestFormat::PairFor(kind);
    if (record.FormatName != pair.First || record.FormatVersion != pair.Second) return false;
    return header.Format().First == record.FormatName && header.Format().Second == record.FormatVersion &&
           header.FixedParts() == record.FixedParts && header.TailParts() == record.TailParts &&
           header.MarkedNames() == record.MarkedNames;
}

bool ExpectedIdentifierList(const ManifestRecord& record, const ManifestHeader& header,
                            std::optional<std::vector<std::string>>& identifiers) {
    identifiers.reset();
    std::vector<std::string> first = header.Identifiers();
    const std::vector<std::string> second = header.Identifiers();
    if (first != second) return false;
    try {
        CheckIdentifierList(first, record.FormatName);
    } catch (const ArgumentError&) {
        return false;
    }
    identifiers = std::move(first);
    return true;
}

} // namespace Veltor::Yarv2
