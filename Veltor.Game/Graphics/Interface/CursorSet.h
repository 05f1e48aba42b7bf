#pragma once

// The cursors of the content, read from its cursor definition files:
//     Cursors:
//         <image file>: <palette name, or nothing for a full-colour image>
//             <cursor name>:
//                 <the cursor's settings, see CursorSequence>
// with the palettes the indexed ones are drawn with.

#include "Veltor.Game/Graphics/Interface/CursorSequence.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class GraphicsContent;
class PaletteView;

class CursorSet {
public:
    static constexpr std::string_view RootKey = "Cursors";

    // ContentError when the files lack the root key or name a cursor twice;
    // the file system's, the parser's and the cursors' errors propagate.
    explicit CursorSet(GraphicsContent& content);

    bool HasSequence(std::string_view name) const;
    // InvalidOperationError naming the cursor when there is none.
    const CursorSequence& GetSequence(std::string_view name) const;
    const OrderedMap<std::string, std::unique_ptr<CursorSequence>>& Sequences() const noexcept { return sequences_; }
    // The palette of that name, or null when the rules offer none.
    const PaletteView* Palette(std::string_view name) const;

private:
    OrderedMap<std::string, std::unique_ptr<CursorSequence>> sequences_;
    std::map<std::string, const PaletteView*, std::less<>> palettes_;
};

} // namespace Veltor
