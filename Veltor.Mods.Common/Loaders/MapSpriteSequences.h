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
#include <string>
#include <string_view>

namespace Veltor {
class EntityInitContext;
class GraphicsContent;
class MapContent;
class MapFileView;
class MapRules;
class ReadOnlyFileSystem;
class RuleSet;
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

    // The two steps of the load, for a tool that checks sequences or rules
    // without a world. The sequences of the files (the map's, then the
    // content's), every frame loaded: ContentError naming each sprite file
    // the content lacks; the errors of the constructor's load pass on. The
    // files and the graphics must outlive the cache; Dispose it when done.
    static std::unique_ptr<SequenceCache> Load(const ReadOnlyFileSystem& files, GraphicsContent& graphics);
    // The content's sequence checks of the rules against the sequences:
    // ContentError naming, with its place in the rules text, each sprite
    // the rules name and the sequences lack. Nothing for rules that are not
    // a rule set or content without an object creator.
    static void RefuseMissingSequences(const MapContent& content, const MapRules* rules,
                                       const SequenceCache& sequences);
    // A sequence check's report ("descriptor.Component. ..." or "Weapon
    // name: ...") with the place in the rules text where that component or
    // weapon was written put before it, when the rules know it.
    static std::string WithRulesPlace(const RuleSet& rules, std::string_view message);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::unique_ptr<MapFileView> files_;
    std::unique_ptr<SequenceCache> sequences_;
};

} // namespace Veltor::Common
