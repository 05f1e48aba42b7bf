/*
 * Cuts each text's block from the current chunk, starting a new chunk when none is left.
 */
#include "Veltor.Game/DataTree/SharedTextArena.h"

#include <new>

namespace Veltor {

SharedText SharedTextArena::Make(std::string_view text) {
    if (left_ == 0) {
        chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(ChunkBlocks * sizeof(SharedText::Block)));
        next_ = reinterpret_cast<SharedText::Block*>(chunks_.back().get());
        left_ = ChunkBlocks;
    }
    auto* block = new (next_) SharedText::Block{{1}, this, std::string(text)};
    ++next_;
    --left_;
    // SharedText::Destroy gives this hold back when the text's last copy goes.
    holds_.fetch_add(1, std::memory_order_relaxed);
    return SharedText(block);
}

} // namespace Veltor
