#pragma once

// Examines one storage location: each of its well-known files is checked
// against the digest its stored entry promises, read as a legacy archive,
// and its entries, nested archives, twin entries and name index are checked
// in turn. What it finds becomes a content bundle: a status for every
// category, the failure of a half-present pair, and the contents the name
// indexes list. Any other fault ends the probe with a StorageException (or
// the reader's InvalidDataError) after everything it held was released.
// A prober keeps no state between probes.

#include "Veltor.Mods.Yarv2/StorageFiles/Probing/EntryNameResolver.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/NameIndexReader.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProbeOwner.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/StoragePolicy.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/StoragePolicyDefaults.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/BoundEntrySet.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ContentBundle.h"
#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/ResultKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/StatusTriple.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ArchiveHolder;
class ExpectedContent;
class ProbeEntryPair;

class LocationProber {
public:
    using NameSet = StoragePolicyDefaults::NameSet;

    // Inside archives: the name index, the two twin entries, the extension
    // of nested archives and the two nested archives that carry twins.
    static constexpr std::string_view NameIndexEntry = NameIndexReader::EntryName;
    static constexpr std::string_view TwinEntryA = "local.dat";
    static constexpr std::string_view TwinEntryB = "local-copy.dat";
    static constexpr std::string_view NestedExtension = ".fnt";
    static constexpr std::string_view TwinArchiveA = "primary.fnt";
    static constexpr std::string_view TwinArchiveB = "secondary.fnt";

    // ArgumentNullError naming the first absent argument. The policy and the
    // resolver must outlive the prober (the default ones live as long as
    // the process).
    LocationProber(const StoragePolicy* policy, std::shared_ptr<const ProbeOwner> owner,
                   const EntryNameResolver* resolver);

    // The library's default policy, the same instance on every call.
    static const StoragePolicy& DefaultPolicy();
    // The nested archives an archive of that name may hold.
    static const NameSet& AllowedNames(std::string_view archiveName);

    // ArgumentNullError without a set. A lease that is not the owner's
    // disposes the set and fails with (25, code 15). Otherwise the bundle,
    // or the first StorageException, InvalidDataError, EndOfStreamError or
    // OperationCanceledError; the set's entries are disposed in every case.
    ValueOutcome<std::shared_ptr<ContentBundle>> ProbeLocation(std::shared_ptr<BoundEntrySet> set,
                                                               const StorageLease& lease,
                                                               const CancellationSource* cancellation) const;

    const StoragePolicy& Policy() const noexcept { return *policy_; }
    // A stored file up to this size (the policy's first part, value 4) is
    // copied once and read only from the copy it was hashed from; a larger
    // one is read from its stream and hashed again after its checks.
    int64_t PrivateCopyLimit() const noexcept { return policy_->Part1.Value4; }

private:
    struct Probe;

    void ProbePair(Probe& probe, ItemKind category, std::string_view first, std::string_view second,
                   ResultKind pairKind) const;
    void ProbeSingle(Probe& probe, ItemKind category, std::string_view name, EntryState presentState) const;
    void ProbeArchive(Probe& probe, ItemKind category, std::string_view name) const;
    std::shared_ptr<ArchiveHolder> OpenVerifiedArchive(Probe& probe, ProbeEntryPair& pair) const;
    void CheckArchiveContents(Probe& probe, ArchiveHolder& archive, std::string_view archiveName, int32_t depth) const;
    void CompareTwinEntries(Probe& probe, ArchiveHolder& archive) const;
    std::map<uint32_t, std::string> ReadNameIndex(Probe& probe, ArchiveHolder& archive) const;
    std::shared_ptr<ExpectedContent> ReadExpectedContent(Probe& probe, ArchiveHolder& archive,
                                                         const std::string& name) const;

    const StoragePolicy* policy_;
    std::shared_ptr<const ProbeOwner> owner_;
    const EntryNameResolver* resolver_;
    // The names the archive opener hashes: the fixed ones, then the resolver's.
    std::vector<std::string> openerNames_;
};

} // namespace Veltor::Yarv2
