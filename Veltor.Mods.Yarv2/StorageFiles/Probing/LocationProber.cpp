#include "Veltor.Mods.Yarv2/StorageFiles/Probing/LocationProber.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ArchiveEntryItem.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ArchiveHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProbeContext.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProbeEntryPair.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProberHelpers.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ExpectedContent.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"
#include "Veltor.Mods.Common/LegacyFormats/StandInArchiveKeyScheme.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Yarv2 {

namespace {

constexpr auto& Names = StorageVocabulary::StoreFileNames;
const std::string_view W1 = Names[0], W2 = Names[1], W3 = Names[2], W4 = Names[3], W5 = Names[4], W6 = Names[5];

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsTwinArchive(std::string_view name) {
    return name == LocationProber::TwinArchiveA || name == LocationProber::TwinArchiveB;
}

// An entry an archive of its kind may not hold.
StorageException UnexpectedEntry(ItemKind category, const std::string& subject) {
    return NewStorageException(ResultKind::Entry14, category, subject, ResultCode::RejectedEntry);
}

// Closes a stream that was not handed on, however the scope is left.
struct StreamCloser {
    std::unique_ptr<Stream>& stream;
    ~StreamCloser() {
        if (stream) stream->Close();
    }
};

} // namespace

// The working objects of one probe; whatever it still holds when the probe
// ends, however it ends, is released here.
struct LocationProber::Probe {
    Probe(std::shared_ptr<const ProbeOwner> owner, const StorageLease& lease, const CancellationSource* cancellation)
        : context(std::move(owner), lease), cancellation(cancellation) {}

    ~Probe() {
        DisposeFrom(items, 0);
        for (auto it = archives.rbegin(); it != archives.rend(); ++it) (*it)->Dispose();
        for (auto& [name, pair] : entries) pair->Dispose();
        for (const auto& entry : bound) entry->Dispose();
        for (const auto& core : cores) core->Release();
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    void HonourCancellation() const {
        if (cancellation && cancellation->IsCancellationRequested()) throw OperationCanceledError();
    }
    // Counts bytes read against the probe's budget.
    void Spend(const PolicyPart4& limits, int64_t bytes) {
        if (__builtin_add_overflow(bytesRead, bytes, &bytesRead) || bytesRead > limits.Value8)
            throw InvalidDataError("The location holds more content than one probe reads.");
    }

    ProbeContext context;
    const CancellationSource* cancellation;
    BoundEntrySet::EntryList bound;
    std::map<std::string, std::shared_ptr<ProbeEntryPair>, std::less<>> entries;
    ContentBundle::StatusMap statuses;
    ContentBundle::FailureMap failures;
    ContentBundle::ItemList items;
    std::vector<std::shared_ptr<ArchiveHolder>> archives;
    std::vector<std::shared_ptr<SharedStreamCore>> cores;
    ItemKind category = ItemKind::Item0;
    std::string subject;
    int64_t bytesRead = 0;
    int64_t entriesSeen = 0;
};

LocationProber::LocationProber(const StoragePolicy* policy, std::shared_ptr<const ProbeOwner> owner,
                               const EntryNameResolver* resolver)
    : policy_(policy), owner_(std::move(owner)), resolver_(resolver) {
    if (!policy_) throw ArgumentNullError("policy");
    if (!owner_) throw ArgumentNullError("owner");
    if (!resolver_) throw ArgumentNullError("resolver");
    openerNames_ = {std::string(NameIndexEntry), std::string(TwinEntryA), std::string(TwinEntryB)};
    for (const std::string_view archive : {W1, W2, W4, W5, std::string_view()})
        for (const std::string& name : AllowedNames(archive)) openerNames_.push_back(name);
    for (const std::string& name : resolver_->ResolvableNames()) openerNames_.push_back(name);
}

const StoragePolicy& LocationProber::DefaultPolicy() { return StoragePolicyDefaults::DefaultPolicy(); }

const LocationProber::NameSet& LocationProber::AllowedNames(std::string_view archiveName) {
    static const NameSet first{"base.fnt", "extra.fnt"};
    static const NameSet second{std::string(TwinArchiveA), std::string(TwinArchiveB)};
    static const NameSet maps{"maps.fnt"};
    static const NameSet packages{"packages.fnt", std::string(TwinArchiveB)};
    static const NameSet other{"content.fnt"};
    if (archiveName == W1) return first;
    if (archiveName == W2) return second;
    if (archiveName == W4) return maps;
    if (archiveName == W5) return packages;
    return other;
}

ValueOutcome<std::shared_ptr<ContentBundle>>
LocationProber::ProbeLocation(std::shared_ptr<BoundEntrySet> set, const StorageLease& lease,
                              const CancellationSource* cancellation) const {
    if (!set) throw ArgumentNullError("set");
    if (!owner_->Owns(lease)) {
        set->Dispose();
        return FailureOutcome<std::shared_ptr<ContentBundle>>(ResultKind::Kind25, std::nullopt, std::nullopt,
                                                              ResultCode::Code15);
    }
    Probe probe(owner_, lease, cancellation);
    probe.bound = set->TakeEntries();
    set->Dispose();
    for (const auto& entry : probe.bound) {
        auto pair = std::make_shared<ProbeEntryPair>(entry->TakeStream(), entry->Entry());
        probe.entries.emplace(entry->Entry().Name(), std::move(pair));
    }

    ProbePair(probe, ItemKind::Item0, W1, W2, ResultKind::Entry17);
    ProbeSingle(probe, ItemKind::Item1, W3, EntryState::State2);
    ProbePair(probe, ItemKind::Item2, W4, W5, ResultKind::Entry18);
    ProbeSingle(probe, ItemKind::Item3, W6, EntryState::State2);
    probe.statuses.insert_or_assign(
        ItemKind::Item4, NewStatus(probe.items.empty() ? EntryState::State0 : EntryState::State2, ResultCode::None));

    auto bundle = std::make_shared<ContentBundle>(probe.statuses, probe.failures, probe.items);
    // The bundle owns the items now.
    probe.items.clear();
    return ValueOutcome<std::shared_ptr<ContentBundle>>::Success(std::move(bundle));
}

void LocationProber::ProbePair(Probe& probe, ItemKind category, std::string_view first, std::string_view second,
                               ResultKind pairKind) const {
    const bool hasFirst = probe.entries.contains(first), hasSecond = probe.entries.contains(second);
    if (!hasFirst && !hasSecond) {
        probe.statuses.insert_or_assign(category, NewStatus(EntryState::State0, ResultCode::None));
    } else if (!hasFirst || !hasSecond) {
        const std::string_view missing = hasFirst ? second : first;
        RecordFailure(category, pairKind, std::string(missing), ResultCode::NotPresent, probe.statuses, probe.failures);
    } else {
        ProbeArchive(probe, category, first);
        ProbeArchive(probe, category, second);
        probe.statuses.insert_or_assign(category, NewStatus(EntryState::State3, ResultCode::None));
    }
}

void LocationProber::ProbeSingle(Probe& probe, ItemKind category, std::string_view name,
                                 EntryState presentState) const {
    if (!probe.entries.contains(name)) {
        probe.statuses.insert_or_assign(category, NewStatus(EntryState::State0, ResultCode::None));
        return;
    }
    ProbeArchive(probe, category, name);
    probe.statuses.insert_or_assign(category, NewStatus(presentState, ResultCode::None));
}

void LocationProber::ProbeArchive(Probe& probe, ItemKind category, std::string_view name) const {
    probe.category = category;
    probe.subject = std::string(name);
    probe.context.Select(name);
    probe.context.Current();
    ProbeEntryPair& pair = *probe.entries.find(name)->second;
    const std::shared_ptr<ArchiveHolder> archive = OpenVerifiedArchive(probe, pair);
    CheckArchiveContents(probe, *archive, name, 0);
    if (pair.Entry().Size() > PrivateCopyLimit()) {
        // Read from the stored file itself: what was checked must still be
        // what was hashed.
        archive->Core()->AddReference();
        SharedStreamSubView again(archive->Core(), 0, pair.Entry().Size());
        if (HashStream(again, pair.Entry().Size(), probe.cancellation) != pair.Entry().Digest())
            throw NewStorageException(ResultKind::SequenceOrder, category, probe.subject, ResultCode::DigestMismatch);
    }
}

std::shared_ptr<ArchiveHolder> LocationProber::OpenVerifiedArchive(Probe& probe, ProbeEntryPair& pair) const {
    const int64_t size = pair.Entry().Size();
    std::unique_ptr<Stream> stream = pair.TakeStream();
    const StreamCloser closer{stream};
    probe.Spend(policy_->Part4, size);
    std::string digest;
    if (size <= PrivateCopyLimit()) {
        // The archive is read from the very bytes that were hashed.
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        int64_t read = 0;
        while (read < size) {
            probe.HonourCancellation();
            const auto piece = std::span<uint8_t>(bytes).subspan(static_cast<size_t>(read));
            const int32_t got = stream->Read(piece.first(std::min<size_t>(piece.size(), 65'536)));
            if (got <= 0) throw EndOfStreamError("The stored file ended before its expected length.");
            read += got;
        }
        if (stream->ReadByte() != -1) throw InvalidDataError("The stored file holds more than its expected length.");
        stream->Close();
        SpanReadStream copy(bytes);
        digest = HashStream(copy, size, probe.cancellation);
        stream = std::make_unique<MemoryStream>(std::move(bytes), false);
    } else {
        digest = HashStream(*stream, size, probe.cancellation);
        stream->SetPosition(0);
    }
    if (digest != pair.Entry().Digest())
        throw NewStorageException(ResultKind::SequenceOrder, probe.category, probe.subject, ResultCode::DigestMismatch);

    auto core = std::make_shared<SharedStreamCore>(std::move(stream));
    probe.cores.push_back(core);
    std::shared_ptr<Common::ArchiveIndex> archive;
    try {
        core->AddReference();
        archive = Common::ArchiveIndex::Read(std::make_unique<SharedStreamSubView>(core, 0, size), probe.subject,
                                             openerNames_, Common::TopLevelLegacyReadContext(),
                                             Common::StandInArchiveKeyScheme::Instance());
    } catch (const OperationCanceledError&) {
        throw;
    } catch (const Error&) {
        throw ReadFailure(probe.category, probe.subject);
    }
    auto holder = std::make_shared<ArchiveHolder>(std::move(archive), core, 0, size);
    probe.archives.push_back(holder);
    return holder;
}

namespace {

// The archive read again over its own bytes with more names to hash;
// nothing when those bytes no longer read as an archive.
std::shared_ptr<Common::ArchiveIndex> ReadAgain(const ArchiveHolder& holder, const std::string& name,
                                                const std::vector<std::string>& names) {
    holder.Core()->AddReference();
    try {
        return Common::ArchiveIndex::Read(
            std::make_unique<SharedStreamSubView>(holder.Core(), holder.Offset(), holder.Length()), name, names,
            Common::TopLevelLegacyReadContext(), Common::StandInArchiveKeyScheme::Instance());
    } catch (const OperationCanceledError&) {
        throw;
    } catch (const Error&) {
        return nullptr;
    }
}

} // namespace

void LocationProber::CheckArchiveContents(Probe& probe, ArchiveHolder& holder, std::string_view archiveName,
                                          int32_t depth) const {
    const PolicyPart4& limits = policy_->Part4;
    const std::string name(archiveName);
    probe.entriesSeen += static_cast<int64_t>(holder.Archive().EntryIds().size());
    if (probe.entriesSeen > limits.Value3)
        throw InvalidDataError("The location's archives hold more entries than one probe reads.");

    const NameSet& allowed = AllowedNames(archiveName);
    std::map<uint32_t, std::string> named;
    for (const auto& [entryName, entry] : holder.Archive().Index()) named.emplace(entry.Id, entryName);
    for (const uint32_t id : holder.Archive().EntryIds()) {
        const auto found = named.find(id);
        if (found == named.end() || found->second == NameIndexEntry) continue;
        const std::string& entryName = found->second;
        if (entryName == TwinEntryA || entryName == TwinEntryB) {
            if (!IsTwinArchive(archiveName)) throw UnexpectedEntry(probe.category, probe.subject);
        } else if (EndsWith(entryName, NestedExtension) && !allowed.contains(entryName)) {
            throw UnexpectedEntry(probe.category, probe.subject);
        }
    }

    const std::map<uint32_t, std::string> indexed = ReadNameIndex(probe, holder);
    if (!indexed.empty()) {
        // The index names entries the opener could not: read the archive
        // again with them.
        std::vector<std::string> names = openerNames_;
        for (const auto& [hash, indexName] : indexed) names.push_back(indexName);
        std::shared_ptr<Common::ArchiveIndex> again = ReadAgain(holder, name, names);
        if (!again) throw ReadFailure(probe.category, probe.subject);
        holder.Replace(std::move(again));
        std::vector<std::string> ordered;
        for (const auto& [hash, indexName] : indexed) ordered.push_back(indexName);
        std::sort(ordered.begin(), ordered.end());
        for (const std::string& indexName : ordered) {
            probe.HonourCancellation();
            probe.items.push_back(ReadExpectedContent(probe, holder, indexName));
        }
    }

    if (archiveName == W2 && !HasEntryNamed(holder.Archive(), TwinArchiveA))
        throw NewStorageException(ResultKind::Entry15, probe.category, std::string(W2), ResultCode::NotPresent);

    std::vector<std::string> nested;
    for (const auto& [entryName, entry] : holder.Archive().Index())
        if (EndsWith(entryName, NestedExtension)) nested.push_back(entryName);
    std::sort(nested.begin(), nested.end());
    for (const std::string& nestedName : nested) {
        if (depth + 1 > limits.Value1) throw InvalidDataError("The archive nests archives too deeply.");
        const Common::ArchiveIndexEntry entry = *holder.Archive().Index().Find(nestedName);
        const int64_t offset = holder.EntryOffset(entry);
        holder.Core()->AddReference();
        std::shared_ptr<Common::ArchiveIndex> archive;
        try {
            archive = Common::ArchiveIndex::Read(
                std::make_unique<SharedStreamSubView>(holder.Core(), offset, int64_t{entry.Length}), nestedName,
                openerNames_, Common::TopLevelLegacyReadContext(), Common::StandInArchiveKeyScheme::Instance());
        } catch (const OperationCanceledError&) {
            throw;
        } catch (const Error&) {
            throw UnexpectedEntry(probe.category, probe.subject);
        }
        auto inner = std::make_shared<ArchiveHolder>(std::move(archive), holder.Core(), offset, entry.Length);
        probe.archives.push_back(inner);
        CheckArchiveContents(probe, *inner, nestedName, depth + 1);
        if (IsTwinArchive(nestedName)) CompareTwinEntries(probe, *inner);
    }
}

void LocationProber::CompareTwinEntries(Probe& probe, ArchiveHolder& holder) const {
    const std::string subject = probe.category == ItemKind::Item0 ? std::string(W2) : probe.subject;
    const auto mismatch = [&] {
        return NewStorageException(ResultKind::Entry16, probe.category, subject, ResultCode::NotPresent);
    };
    const Common::ArchiveIndexEntry* first = holder.Archive().Index().Find(std::string(TwinEntryA));
    const Common::ArchiveIndexEntry* second = holder.Archive().Index().Find(std::string(TwinEntryB));
    if (!first || !second) throw mismatch();
    const PolicyPart5& limits = policy_->Part5;
    if (first->Length != second->Length || int64_t{first->Length} > limits.Value1) throw mismatch();

    const int64_t firstOffset = holder.EntryOffset(*first), secondOffset = holder.EntryOffset(*second);
    holder.Core()->AddReference();
    SharedStreamSubView a(holder.Core(), firstOffset, first->Length);
    holder.Core()->AddReference();
    SharedStreamSubView b(holder.Core(), secondOffset, second->Length);
    const auto piece = static_cast<size_t>(std::max(1, limits.Value2));
    std::vector<uint8_t> left(piece), right(piece);
    for (int64_t done = 0; done < int64_t{first->Length};) {
        probe.HonourCancellation();
        const auto wanted = static_cast<size_t>(std::min<int64_t>(int64_t{first->Length} - done, piece));
        const int32_t gotA = a.Read(std::span<uint8_t>(left.data(), wanted));
        const int32_t gotB = b.Read(std::span<uint8_t>(right.data(), wanted));
        if (gotA <= 0 || gotA != gotB || !std::equal(left.begin(), left.begin() + gotA, right.begin()))
            throw mismatch();
        done += gotA;
    }
}

std::map<uint32_t, std::string> LocationProber::ReadNameIndex(Probe& probe, ArchiveHolder& holder) const {
    const Common::ArchiveIndexEntry* entry = holder.Archive().Index().Find(std::string(NameIndexEntry));
    if (!entry) return {};
    const PolicyPart4& limits = policy_->Part4;
    if (int64_t{entry->Length} > limits.MaxNameIndexBytes)
        throw InvalidDataError("The archive's name index is larger than a name index may be.");
    const int64_t offset = holder.EntryOffset(*entry);
    holder.Core()->AddReference();
    SharedStreamSubView stream(holder.Core(), offset, entry->Length);
    return NameIndexReader::Read(stream, entry->Length, holder.Archive().EntryIds(), *resolver_, limits,
                                 probe.cancellation);
}

std::shared_ptr<ExpectedContent> LocationProber::ReadExpectedContent(Probe& probe, ArchiveHolder& holder,
                                                                     const std::string& name) const {
    const Common::ArchiveIndexEntry* entry = holder.Archive().Index().Find(name);
    if (!entry) throw InvalidDataError("The archive's name index lists a name its entries do not answer to.");
    const int64_t offset = holder.EntryOffset(*entry);
    const int64_t size = entry->Length;
    probe.Spend(policy_->Part4, size);
    holder.Core()->AddReference();
    std::string digest;
    {
        SharedStreamSubView stream(holder.Core(), offset, size);
        digest = HashStream(stream, size, probe.cancellation);
    }
    auto item = std::make_unique<ArchiveEntryItem>(holder.Core(), offset, size, digest);
    return ExpectedContent::Create(name, size, digest, std::move(item));
}

} // namespace Veltor::Yarv2
