#pragma once

// The base of the palette providers that read their palette from a file of
// the content. The file name must stay inside the content (see
// CheckContentFileName); ReadPalette serves both the world's palettes and
// lookups of exposed palettes outside a world.

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteProviderConfig.h"

#include <memory>

namespace Veltor {
class GraphicsContent;
class PaletteView;
} // namespace Veltor

namespace Veltor::Common {

class FilePaletteConfig : public PaletteProviderConfig {
public:
    std::string FileName;
    // Offers PaletteName to palette lookups outside a world.
    bool ExposedFlag = false;

    // The palette of the file, read from the content's files; ContentError
    // for a name that leaves the content.
    std::shared_ptr<const PaletteView> ReadPalette(const GraphicsContent& content) const;

    // Registers the file's palette.
    void LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const override;
    std::vector<std::string> PaletteNames(std::string_view tileset) const override;
    std::optional<std::string> ExposedPaletteName() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    FilePaletteConfig() = default;
    virtual std::shared_ptr<const PaletteView> ReadFrom(const GraphicsContent& content) const = 0;
};

} // namespace Veltor::Common
