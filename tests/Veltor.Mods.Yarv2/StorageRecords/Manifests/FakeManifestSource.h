#pragma once

// A manifest source held in memory: named entries whose content starts
// with the 16 bytes of their identifier, and a log of what the builder did
// to them.

#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/ManifestSource.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2::Testing {

inline StorageId IdOf(uint8_t last) {
    std::array<uint8_t, 16> bytes{};
    bytes[15] = last;
    return StorageId(bytes);
}

// A memory stream that counts its reads and can be told to misbehave.
class ProbeStream : public MemoryStream {
public:
    ProbeStream(std::vector<uint8_t> bytes, int32_t* reads) : MemoryStream(std::move(bytes), false), reads_(reads) {}
    bool CanSeek() const override { return seekable && MemoryStream::CanSeek(); }
    int32_t Read(std::span<uint8_t> buffer) override {
        ++*reads_;
        if (failRead) throw IoError("The device went away.");
        const int32_t count = MemoryStream::Read(buffer);
        return count > 0 && overstate ? static_cast<int32_t>(buffer.size()) + 1 : count;
    }
    bool seekable = true;
    bool failRead = false;
    bool overstate = false;

private:
    int32_t* reads_;
};

struct FakeEntryData {
    std::vector<uint8_t> content;
    std::optional<int64_t> length; // the content's size when absent
    StorageId id;
    std::optional<StorageId> secondId;
    std::optional<std::string> name; // the listed name when absent
    std::function<void(ProbeStream&)> tweak;
};

class FakeManifestSource : public ManifestSource {
public:
    class Entry : public ManifestSourceEntry {
    public:
        Entry(FakeManifestSource& source, std::string listed) : source_(source), listed_(std::move(listed)) {}
        std::string Name() const override { return Data().name.value_or(listed_); }
        int64_t Length() const override { return Data().length.value_or(static_cast<int64_t>(Data().content.size())); }
        StorageId Id() const override { return Data().id; }
        std::optional<StorageId> SecondId() const override { return Data().secondId; }
        std::unique_ptr<Stream> OpenContent() override {
            source_.log.push_back("read " + listed_);
            auto stream = std::make_unique<ProbeStream>(Data().content, &source_.reads[listed_]);
            if (Data().tweak) Data().tweak(*stream);
            return stream;
        }
        void Release() override { source_.log.push_back("release " + listed_); }
        void Dispose() noexcept override { source_.log.push_back("dispose " + listed_); }

    private:
        const FakeEntryData& Data() const { return source_.entries.at(listed_); }
        FakeManifestSource& source_;
        std::string listed_;
    };

    class IdReader : public ContentIdReader {
    public:
        IdReader(Stream& stream, bool structured) : stream_(stream), structured_(structured) {}
        bool HasExpectedStructure() override { return structured_ && stream_.Length() >= 16; }
        StorageId ReadId() override {
            std::array<uint8_t, 16> bytes{};
            stream_.Read(std::span<uint8_t>(bytes));
            return StorageId(bytes);
        }

    private:
        Stream& stream_;
        bool structured_;
    };

    std::optional<std::vector<std::string>> CurrentListing() const override {
        ++listings;
        if (onListing) onListing(listings);
        return listing;
    }
    std::unique_ptr<ManifestSourceEntry> OpenEntry(std::string_view name) override {
        if (onOpen) onOpen(std::string(name));
        if (!entries.contains(std::string(name))) return nullptr;
        log.push_back("open " + std::string(name));
        return std::make_unique<Entry>(*this, std::string(name));
    }
    std::unique_ptr<ContentIdReader> OpenIdReader(Stream& content) override {
        return std::make_unique<IdReader>(content, structured);
    }

    // An entry whose content is its identifier and some bytes.
    void Add(const std::string& name, uint8_t id, std::size_t extra = 3) {
        std::vector<uint8_t> content(16 + extra, 0x5a);
        const StorageId storageId = IdOf(id);
        std::copy(storageId.Bytes().begin(), storageId.Bytes().end(), content.begin());
        entries[name] = FakeEntryData{content, std::nullopt, IdOf(id), std::nullopt, std::nullopt, {}};
        if (!listing) listing.emplace();
        listing->push_back(name);
    }

    std::optional<std::vector<std::string>> listing;
    std::map<std::string, FakeEntryData> entries;
    bool structured = true;
    mutable int listings = 0;
    std::function<void(int)> onListing;
    std::function<void(const std::string&)> onOpen;
    std::vector<std::string> log;
    std::map<std::string, int32_t> reads;
};

} // namespace Veltor::Yarv2::Testing
