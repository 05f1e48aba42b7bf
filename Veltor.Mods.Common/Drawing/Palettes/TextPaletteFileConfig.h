#pragma once

// A text colour file of the content (see TextPaletteReader). Its name is
// listed only on maps whose tile set IncludeTilesets admits (all when empty)
// and ExcludeTilesets does not name.

#include "Veltor.Mods.Common/Drawing/Palettes/FilePaletteConfig.h"
#include <set>

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class TextPaletteFileConfig final : public FilePaletteConfig {
public:
    std::set<std::string> IncludeTilesets;
    std::set<std::string> ExcludeTilesets;
    bool PremultiplyAlpha = true;
    int32_t TransparentIndex = 0;

    std::vector<std::string> PaletteNames(std::string_view tileset) const override;

protected:
    std::shared_ptr<const PaletteView> ReadFrom(const GraphicsContent& content) const override;

public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
