#pragma once

// A value handed out together with the content kind its slot is of. The
// item exists only when the slot's format pair is the kind's; closing it
// gives the slot back once, however many threads race to close it.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/SlotHolder.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

// (25, 14): the offered object is not of the asked kind.
StorageResult KindMismatchResult();
// The kind is 1 or 2 and the content's format pair is the kind's.
bool MatchesKind(const SlotContent* pairHolder, int32_t kind);

class KindBoundItem {
public:
    // The item over the slot's handed-out object; on a missing or empty
    // slot, a kind other than 1 and 2, a content of another kind or a
    // missing value the slot is disposed and the answer is (25, 14).
    static ValueOutcome<std::shared_ptr<KindBoundItem>> Create(std::shared_ptr<SlotHolder> holder, int32_t kind,
                                                               std::shared_ptr<const void> value);

    // ObjectDisposedError once closed.
    std::shared_ptr<const void> Value() const;
    // The handed-out object's content now; ObjectDisposedError once closed
    // or emptied.
    std::shared_ptr<const SlotContent> Current() const;
    int32_t Kind() const noexcept { return kind_; }

    // Clears the item and releases what it was handed; a closed item and
    // none are left alone.
    static void Close(KindBoundItem* item);

    KindBoundItem(std::shared_ptr<SlotHolder> source, std::shared_ptr<const void> value, int32_t kind);

private:
    std::atomic<std::shared_ptr<SlotHolder>> source_;
    std::atomic<std::shared_ptr<const void>> value_;
    int32_t kind_;
};

} // namespace Veltor::Yarv2
