#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/KindBoundPair.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/KindBoundItem.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

KindBoundPair::KindBoundPair(std::shared_ptr<SlotHolder> source, std::shared_ptr<Disposable> value,
                             std::shared_ptr<const SlotContent> current, int32_t kind)
    : source_(std::move(source)), value_(std::move(value)), current_(std::move(current)), kind_(kind) {}

KindBoundPair::~KindBoundPair() = default;

ValueOutcome<std::shared_ptr<KindBoundPair>> KindBoundPair::Create(std::shared_ptr<SlotHolder> holder, int32_t kind) {
    const std::shared_ptr<const SlotContent> content = holder ? holder->Current() : nullptr;
    if (!holder || !MatchesKind(content.get(), kind)) {
        if (holder) holder->Dispose();
        return ValueOutcome<std::shared_ptr<KindBoundPair>>::Failure(KindMismatchResult());
    }
    std::shared_ptr<SlotHolder> source = holder->HandOut();
    std::shared_ptr<const SlotContent> current = source->Current();
    return ValueOutcome<std::shared_ptr<KindBoundPair>>::Success(
        std::make_shared<KindBoundPair>(std::move(source), nullptr, std::move(current), kind));
}

ValueOutcome<std::shared_ptr<KindBoundPair>>
KindBoundPair::CreateFromPair(std::shared_ptr<const SlotContent> pairHolder, std::shared_ptr<Disposable> value,
                              int32_t kind) {
    if (!MatchesKind(pairHolder.get(), kind) || !value) {
        if (value) value->Dispose();
        return ValueOutcome<std::shared_ptr<KindBoundPair>>::Failure(KindMismatchResult());
    }
    return ValueOutcome<std::shared_ptr<KindBoundPair>>::Success(
        std::make_shared<KindBoundPair>(nullptr, std::move(value), std::move(pairHolder), kind));
}

std::shared_ptr<const SlotContent> KindBoundPair::Current() const {
    std::shared_ptr<const SlotContent> current = current_.load();
    if (!current) throw ObjectDisposedError("KindBoundPair");
    return current;
}

void KindBoundPair::Dispose() {
    const std::shared_ptr<SlotHolder> source = source_.exchange(nullptr);
    const std::shared_ptr<Disposable> value = value_.exchange(nullptr);
    current_.store(nullptr);
    if (source) source->Release();
    if (value) value->Dispose();
}

} // namespace Veltor::Yarv2
