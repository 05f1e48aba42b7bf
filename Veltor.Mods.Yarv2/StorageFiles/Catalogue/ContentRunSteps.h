#pragma once

// The steps a verification run is made of: one file's size and digest read
// in one pass, the check between steps for cancellation and a lease that
// ran out, and the comparison of a manifest record with its header.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueEntry.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestHeader.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestRecord.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/OpenedFile.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class ContentLeaseHolder;
class EntryHandle;

// The bytes a run reads at a time, into its one buffer.
inline constexpr std::size_t ContentReadBufferSize = 81920;

// (0, 0) once cancellation was asked for; otherwise the lease's validity
// test: (10, 4) for a lease that ran out, (25, 15) for one that was closed
// or a missing holder. None while the run may go on.
std::optional<StorageResult> CheckCancellation(const ContentLeaseHolder* holder, const EntryHandle* lease,
                                               const CancellationSource* token);
// None when the file holds exactly the entry's size and digest; (27, 14)
// at the first read that takes it past its size, for a read count out of
// range, a shorter file or another digest; the cancellation results as
// they come. The stream is closed on every path.
std::optional<StorageResult> VerifyFileDigest(OpenedFile& file, const CatalogueEntry& entry,
                                              const ContentLeaseHolder* holder, const EntryHandle* lease,
                                              const CancellationSource* token);
// The same through the caller's buffer, so that a run reads every file into
// one; ArgumentError naming "buffer" for an empty one.
std::optional<StorageResult> VerifyFileDigest(OpenedFile& file, const CatalogueEntry& entry,
                                              const ContentLeaseHolder* holder, const EntryHandle* lease,
                                              const CancellationSource* token, std::span<uint8_t> buffer);
// The record is of a kind whose format pair it carries, and the header has
// the record's format pair and lists.
bool RequestMatchesManifest(const ManifestRecord& record, const ManifestHeader& header);
// The header's identifiers, read twice alike and passing the identifier
// list check with the record's format name; false (and none) otherwise.
bool ExpectedIdentifierList(const ManifestRecord& record, const ManifestHeader& header,
                            std::optional<std::vector<std::string>>& identifiers);

} // namespace Veltor::Yarv2
