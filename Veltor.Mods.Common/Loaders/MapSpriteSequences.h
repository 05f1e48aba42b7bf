#pragma once

// The sprite sequences of the world's map: the content's sequence
// definitions, read through the map's files (the map's package first, then
// the content's) by the content's sequence loader, every frame loaded and
// packed into the sequences' sheets. No texture is made until a renderer
// draws a sheet, so a world without a window loads the same sequences as a
// shown one, and whatever the world computes from their lengths and frames
// is the same for every participant. Offered to the rules as the world's
// ImpactSpriteSequences, as body animations, effects and cell layers ask.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ImpactSpriteSequences.h"

#include <memory>

namespace Veltor {
class EntityInitContext;
class MapFileView;
class SequenceCache;
} // namespace Veltor

namespace Veltor::Common {

class MapSpriteSequencesConfig;

class MapSpriteSequences final : public Object, public ImpactSpriteSequences {
public:
    // NullReferenceError for a world without a map; InvalidOperationError
    // when the map's content offers no graphics or names no sequence
    // loader; the loader's, the definitions' and the frame loaders' errors
    // pass on.
    MapSpriteSequences(EntityInitContext& init, const MapSpriteSequencesConfig& config);
    ~MapSpriteSequences() override;

    const SequenceCache& Sequences() const override { return *sequences_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::unique_ptr<MapFileView> files_;
    std::unique_ptr<SequenceCache> sequences_;
};

} // namespace Veltor::Common
