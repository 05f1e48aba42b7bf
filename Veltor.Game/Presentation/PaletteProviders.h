#pragma once

// World components that give the presenter its palettes: palette providers
// fill the bank when a presenter starts showing the world, and
// participant-palette providers make a participant's palettes in its
// colour whenever that colour is set.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>

namespace Veltor {

class WorldRenderer;

class PaletteProvider {
public:
    virtual ~PaletteProvider() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PaletteProvider>("PaletteProvider");
        return info;
    }
    virtual void FillPalettes(WorldRenderer& renderer) = 0;
};

class ParticipantPaletteProvider {
public:
    virtual ~ParticipantPaletteProvider() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<ParticipantPaletteProvider>("ParticipantPaletteProvider");
        return info;
    }
    virtual void UpdateParticipantPalettes(WorldRenderer& renderer, std::string_view participantName, ArgbColor colour,
                                           bool replaceExisting) = 0;
};

} // namespace Veltor
