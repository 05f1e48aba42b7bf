/*
 * Makes the heap block of a text, ends blocks of both kinds and prints texts.
 */
#include "Veltor.Game/DataTree/SharedText.h"

#include "Veltor.Game/DataTree/SharedTextArena.h"

#include <ostream>

namespace Veltor {

SharedText::SharedText(std::string text) : block_(new Block{{1}, nullptr, std::move(text)}) {}

void SharedText::Destroy(Block* block) noexcept {
    if (block->Arena == nullptr) {
        delete block;
        return;
    }
    // Read before the block ends; Release may then free the chunk the block lies in.
    SharedTextArena* arena = block->Arena;
    block->~Block();
    arena->Release();
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) {
    if (!text) return out << "(absent)";
    return out << '"' << text.View() << '"';
}

} // namespace Veltor
