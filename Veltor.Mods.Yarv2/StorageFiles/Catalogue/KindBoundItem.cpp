#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/KindBoundItem.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestFormat.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

StorageResult KindMismatchResult() { return StorageResult::Create(ResultKind::Kind25, {}, {}, ResultCode::Code14); }

bool MatchesKind(const SlotContent* pairHolder, int32_t kind) {
    if (!pairHolder || (kind != 1 && kind != 2)) return false;
    return FormatPair{pairHolder->FormatName(), pairHolder->FormatVersion()} == ManifestFormat::PairFor(kind);
}

KindBoundItem::KindBoundItem(std::shared_ptr<SlotHolder> source, std::shared_ptr<const void> value, int32_t kind)
    : source_(std::move(source)), value_(std::move(value)), kind_(kind) {}

ValueOutcome<std::shared_ptr<KindBoundItem>> KindBoundItem::Create(std::shared_ptr<SlotHolder> holder, int32_t kind,
                                                                   std::shared_ptr<const void> value) {
    const std::shared_ptr<const SlotContent> content = holder ? holder->Current() : nullptr;
    if (!holder || !MatchesKind(content.get(), kind) || !value) {
        if (holder) holder->Dispose();
        return ValueOutcome<std::shared_ptr<KindBoundItem>>::Failure(KindMismatchResult());
    }
    return ValueOutcome<std::shared_ptr<KindBoundItem>>::Success(
        std::make_shared<KindBoundItem>(holder->HandOut(), std::move(value), kind));
}

std::shared_ptr<const void> KindBoundItem::Value() const {
    std::shared_ptr<const void> value = value_.load();
    if (!value) throw ObjectDisposedError("KindBoundItem");
    return value;
}

std::shared_ptr<const SlotContent> KindBoundItem::Current() const {
    const std::shared_ptr<SlotHolder> source = source_.load();
    std::shared_ptr<const SlotContent> content = source ? source->Current() : nullptr;
    if (!content) throw ObjectDisposedError("KindBoundItem");
    return content;
}

void KindBoundItem::Close(KindBoundItem* item) {
    if (!item) return;
    const std::shared_ptr<SlotHolder> source = item->source_.exchange(nullptr);
    item->value_.store(nullptr);
    if (source) source->Release();
}

} // namespace Veltor::Yarv2
