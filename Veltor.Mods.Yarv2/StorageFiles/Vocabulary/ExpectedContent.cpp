#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ExpectedContent.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

std::shared_ptr<ExpectedContent> ExpectedContent::Create(const std::optional<std::string>& name, int64_t size,
                                                         const std::optional<std::string>& digest,
                                                         std::unique_ptr<SourceItem>&& item) {
    if (!item) throw ArgumentNullError("item");
    ValidateSafeName(name, "name", false);
    if (size < 0 || size != item->Size())
        throw ArgumentOutOfRangeError("size", "The expected size must be the source item's own size.");
    if (!IsHex64(digest))
        throw ArgumentError("The expected digest must be 64 lower-case hexadecimal digits.", "digest");
    return std::shared_ptr<ExpectedContent>(new ExpectedContent(*name, size, *digest, std::move(item)));
}

ExpectedContent::~ExpectedContent() { Dispose(); }

std::unique_ptr<Stream> ExpectedContent::OpenRead() {
    std::shared_ptr<SourceItem> item;
    {
        const std::lock_guard lock(mutex_);
        item = item_;
    }
    if (!item) throw ObjectDisposedError("ExpectedContent");
    return item->OpenRead();
}

void ExpectedContent::Dispose() {
    std::shared_ptr<SourceItem> item;
    {
        const std::lock_guard lock(mutex_);
        item = std::exchange(item_, nullptr);
    }
    if (item) item->Dispose();
}

} // namespace Veltor::Yarv2
