#pragma once

// A slot's content (and a value, when one comes with it) handed out
// together with the content kind it is of. A refused pair disposes what was
// offered; disposing a pair gives its source and value back exactly once.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/SlotHolder.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include "Veltor.Game/Support/Disposable.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class KindBoundPair final : public Disposable {
public:
    // Over the slot's handed-out object and its content at this moment;
    // (25, 14) with the slot disposed, as KindBoundItem::Create refuses.
    static ValueOutcome<std::shared_ptr<KindBoundPair>> Create(std::shared_ptr<SlotHolder> holder, int32_t kind);
    // Over a content that is its own pair holder, with a value; (25, 14)
    // with the value disposed when MatchesKind refuses or no value comes.
    static ValueOutcome<std::shared_ptr<KindBoundPair>> CreateFromPair(std::shared_ptr<const SlotContent> pairHolder,
                                                                       std::shared_ptr<Disposable> value, int32_t kind);

    // ObjectDisposedError once disposed.
    std::shared_ptr<const SlotContent> Current() const;
    // None for a pair made from a slot alone, and once disposed.
    std::shared_ptr<Disposable> Value() const { return value_.load(); }
    int32_t Kind() const noexcept { return kind_; }
    void Dispose() override;

    KindBoundPair(std::shared_ptr<SlotHolder> source, std::shared_ptr<Disposable> value,
                  std::shared_ptr<const SlotContent> current, int32_t kind);
    ~KindBoundPair() override;

private:
    std::atomic<std::shared_ptr<SlotHolder>> source_;
    std::atomic<std::shared_ptr<Disposable>> value_;
    std::atomic<std::shared_ptr<const SlotContent>> current_;
    int32_t kind_;
};

} // namespace Veltor::Yarv2
