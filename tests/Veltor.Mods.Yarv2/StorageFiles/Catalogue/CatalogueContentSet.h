#pragma once

// The content set the built-in catalogue lists, written out for a test (the
// rule of scripts/make-storage-catalogue.py), the requests of each kind and
// a lease holder whose answers a test sets.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/Catalogue.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ContentLeaseHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestFormat.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestRequest.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/StoreRequest.h"

#include "Veltor.Game/Support/Errors.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace Veltor::Yarv2::CatalogueTesting {

inline uint8_t ContentByte(int64_t index, int64_t position) {
    return static_cast<uint8_t>((index * 131 + position * 29 + (position >> 8)) & 0xFF);
}

inline std::vector<uint8_t> ContentBytes(int64_t index, int64_t size) {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    for (int64_t p = 0; p < size; ++p) bytes[static_cast<std::size_t>(p)] = ContentByte(index, p);
    return bytes;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Every entry's file at its source path below the folder.
inline void WriteContentSet(const std::filesystem::path& folder, const Catalogue& catalogue) {
    for (std::size_t i = 0; i < catalogue.Entries().size(); ++i) {
        const CatalogueEntry& entry = catalogue.Entries()[i];
        WriteBytes(folder / entry.Source(), ContentBytes(static_cast<int64_t>(i), entry.Size()));
    }
}

// What a manifest of the kind asks for, its marked names read off the
// catalogue.
inline ManifestRequest RequestFor(int32_t kind, const Catalogue& catalogue) {
    const FormatPair pair = ManifestFormat::PairFor(kind);
    ManifestRequest request{pair.First, pair.Second, ManifestFormat::PartsFor(kind), ManifestFormat::TailParts(), {}};
    for (const CatalogueEntry& entry : catalogue.Entries())
        if (entry.HasKind(kind) && entry.Mark() == 1) request.MarkedNames.push_back(entry.Name());
    return request;
}

// Owns the one lease it is given; its validity test raises what the test
// sets, and its check answers what the test sets, once a number of checks
// have passed.
class FakeLeaseHolder final : public ContentLeaseHolder {
public:
    enum class Validity { Holds, TimedOut, Closed, OtherError };

    explicit FakeLeaseHolder(const EntryHandle* lease) : lease_(lease) {}

    bool Owns(const EntryHandle* lease) const override { return lease != nullptr && lease == lease_; }
    void RequireValid(const EntryHandle*) const override {
        switch (validity.load()) {
        case Validity::Holds: return;
        case Validity::TimedOut: throw TimeoutError();
        case Validity::Closed: throw ObjectDisposedError("lease");
        case Validity::OtherError: throw InvalidOperationError("the holder broke");
        }
    }
    std::optional<StorageResult> Check(const EntryHandle*, int32_t) const override {
        if (checksBeforeStop.fetch_sub(1) > 0) return std::nullopt;
        return stopWith;
    }

    std::atomic<Validity> validity{Validity::Holds};
    mutable std::atomic<int64_t> checksBeforeStop{INT64_MAX};
    std::optional<StorageResult> stopWith;

private:
    const EntryHandle* lease_;
};

struct NoReply : StoreReply {};

class NoStore final : public StoreRequest {
public:
    ValueOutcome<std::shared_ptr<const StoreReply>> Request(const OperationRecord&) override {
        return ValueOutcome<std::shared_ptr<const StoreReply>>::Success(std::make_shared<NoReply>());
    }
};

// A real handle of a session, and a holder that owns it.
struct LeaseFixture {
    std::shared_ptr<NoStore> store = std::make_shared<NoStore>();
    std::shared_ptr<SessionHandle> session = std::make_shared<SessionHandle>(store, std::make_shared<NoReply>());
    std::shared_ptr<EntryHandle> lease = NewEntryHandle(session, std::make_shared<int>(1), nullptr);
    std::shared_ptr<EntryHandle> otherLease = NewEntryHandle(session, std::make_shared<int>(2), nullptr);
    FakeLeaseHolder holder{lease.get()};
};

} // namespace Veltor::Yarv2::CatalogueTesting
