#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/InMemorySourceItem.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

namespace Veltor::Yarv2 {

namespace {

// A span stream that owns a share of the bytes it reads.
class HeldBytesStream final : public Stream {
public:
    explicit HeldBytesStream(std::shared_ptr<const std::vector<uint8_t>> bytes)
        : bytes_(std::move(bytes)), reader_(std::span<const uint8_t>(*bytes_)) {}

    bool CanRead() const override { return !closed_; }
    bool CanSeek() const override { return !closed_; }
    bool CanWrite() const override { return false; }
    int64_t Length() const override { return Open().Length(); }
    int64_t Position() const override { return Open().Position(); }
    void SetPosition(int64_t position) override { Open().SetPosition(position); }
    int64_t Seek(int64_t offset, SeekOrigin origin) override { return Open().Seek(offset, origin); }
    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override { return Open().Read(buffer); }
    void Close() override { closed_ = true; }

private:
    SpanReadStream& Open() const {
        if (closed_) throw ObjectDisposedError("InMemorySourceItem stream");
        return reader_;
    }

    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    mutable SpanReadStream reader_;
    bool closed_ = false;
};

} // namespace

InMemorySourceItem::InMemorySourceItem(std::string name, std::vector<uint8_t> bytes, std::shared_ptr<const void> tag)
    : name_(std::move(name)), tag_(std::move(tag)) {
    ValidateSafeName(name_, "name");
    bytes_.store(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)));
}

int64_t InMemorySourceItem::Size() const {
    const auto bytes = bytes_.load();
    return bytes ? static_cast<int64_t>(bytes->size()) : 0;
}

std::unique_ptr<Stream> InMemorySourceItem::OpenRead() {
    auto bytes = bytes_.load();
    if (!bytes) throw ObjectDisposedError("InMemorySourceItem");
    return std::make_unique<HeldBytesStream>(std::move(bytes));
}

void InMemorySourceItem::Dispose() { bytes_.store(nullptr); }

} // namespace Veltor::Yarv2
