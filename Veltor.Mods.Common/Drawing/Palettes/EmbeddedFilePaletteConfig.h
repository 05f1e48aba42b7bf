#pragma once

// The palette an image file carries in its table of embedded palettes:
// the entry PaletteKey, else the table's default. The file is read by the
// content's frame loaders that give such tables.

#include "Veltor.Mods.Common/Drawing/Palettes/FilePaletteConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class EmbeddedFilePaletteConfig final : public FilePaletteConfig {
public:
    int32_t PaletteKey = 0;

protected:
    std::shared_ptr<const PaletteView> ReadFrom(const GraphicsContent& content) const override;

public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
