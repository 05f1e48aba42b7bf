#pragma once

// Rewrites modifiable palettes once per frame (flashes, colour cycling):
// supplied by the rules and applied by the palette bank.

#include "Veltor.Game/Support/OrderedMap.h"

#include <memory>
#include <string>

namespace Veltor {

class EditablePalette;

class PaletteModifier {
public:
    virtual ~PaletteModifier() = default;
    virtual void ModifyPalettes(const OrderedMap<std::string, std::shared_ptr<EditablePalette>>& palettes) = 0;
};

} // namespace Veltor
