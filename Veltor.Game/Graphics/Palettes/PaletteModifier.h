#pragma once

// Rewrites modifiable palettes once per frame (flashes, colour cycling):
// supplied by the rules and applied by the palette bank.

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <string>

namespace Veltor {

class EditablePalette;

class PaletteModifier {
public:
    virtual ~PaletteModifier() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PaletteModifier>("PaletteModifier");
        return info;
    }
    virtual void ModifyPalettes(const OrderedMap<std::string, std::shared_ptr<EditablePalette>>& palettes) = 0;
};

} // namespace Veltor
