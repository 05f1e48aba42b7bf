#pragma once

// How the flying projectile kinds look, shared by them: the palette of a
// shot (a player palette takes the firer's owner's key), the tint of its
// shadow, its contrail, made when the shot is launched and handed to a fade
// effect when the shot ends, and the lines and helices of the beams. The
// shots draw through these alone; the draw items stay behind them.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class SequenceCache;
class SimEntity;
class SpriteAnimation;
class WorldDrawView;
class SimulationWorld;
struct ProjectileArgs;
}

namespace Veltor::Common {

class TrailDrawItem;
struct HelixBeamState;
struct HelixSettings;

// The name itself, or for a player palette the name followed by the
// palette key (internal name) of the source's owner. NullReferenceError for
// a player palette of a source without owner.
std::string ShotPaletteName(std::string_view name, bool playerPalette, const SimEntity* source);

// The names a shot's look takes when the rules give none.
inline constexpr const char* DefaultShotSequence = "idle";
inline constexpr const char* DefaultShotPalette = "effect";

// The sprite sequences of a world that shows sprites, or null (no map, or no
// sequences on its world entity: a server, a tool).
const SequenceCache* ShownSequences(const SimulationWorld& world);

// The shot's sprite of the image, facing as the source says, or null for
// an empty image or a world that shows no sprites (no map, or no sprite
// sequences on its world entity: a server). The caller draws the sequence
// from the shared generator whether or not a sprite is made, so that every
// machine draws alike.
std::unique_ptr<SpriteAnimation> MakeShotAnimation(const SimulationWorld& world, const std::string& image,
                                                   std::function<TurnAngle()> facing);

// The shadow colour's red, green, blue and alpha bytes / 255.
struct ShadowTint {
    float Red = 0, Green = 0, Blue = 0, Alpha = 0;
    static ShadowTint Of(ArgbColor colour) noexcept;
};

// The shot's sprite at the position, drawn with the named palette: nothing
// without an animation or where fog hides the position; else, with a
// shadow, the sprite's items on the terrain below, tinted and faded by it
// (their alpha negated as well), followed by the sprite's own items.
RenderableList ShotSpriteRenderables(const SpriteAnimation* animation, const SimulationWorld& world,
                                     const WorldDrawView& view, Int3Position position, std::string_view palette,
                                     const ShadowTint* shadow);

// The animation's items at the position with the named palette, without a
// fog test (the caller has made it); nothing without an animation.
RenderableList SpriteRenderables(const SpriteAnimation* animation, const WorldDrawView& view, Int3Position position,
                                 std::string_view palette);

// The owner's colour of the shot's firer; white without an owner.
ArgbColor FirerColour(const ProjectileArgs& args);

// The contrail settings of a kind; Length below 1 means no contrail.
struct ContrailSettings {
    int32_t Length = 0;
    ArgbColor Colour{0xFFFFFFFFu};
    uint8_t StartAlpha = 255;
    bool StartUsesPlayerColour = false;
    bool HasEndColour = false;
    ArgbColor EndColour{0xFFFFFFFFu};
    uint8_t EndAlpha = 0;
    bool EndUsesPlayerColour = false;
    WorldLength StartWidth{64};
    std::optional<WorldLength> EndWidth;
    int32_t Skip = 1;
    int32_t DepthOffset = 2047;
};

// The launch's contrail in the firer's world, or null for a length below
// 1. The end colour and its player-colour flag are the start's unless the
// settings have an end colour; the end width the start's unless given.
std::shared_ptr<TrailDrawItem> MakeContrail(const ContrailSettings& settings, const ProjectileArgs& args);

// At the end of the frame, a fade effect takes the contrail over at the
// shot's last position. Nothing for a null contrail.
void QueueContrailFade(SimulationWorld& world, std::shared_ptr<TrailDrawItem> contrail, Int3Position last);
// The shot's new position at the head of its contrail.
void PushContrail(TrailDrawItem& contrail, Int3Position position);
// The contrail as the shot draws it, the same item every frame.
RenderablePtr ContrailRenderable(const std::shared_ptr<TrailDrawItem>& contrail);

// A beam's straight line (mode 0) or flat band (mode 1) in world space
// from the anchor along the vector, the width in world units.
RenderablePtr BeamSegment(Int3Position anchor, Int3Offset vector, int32_t mode, int32_t width, ArgbColor colour,
                          int32_t depthOffset);
// The helix around a beam from its start, `age` ticks after it fired.
RenderablePtr BeamHelix(Int3Position start, int32_t depthOffset, std::shared_ptr<const HelixBeamState> beam,
                        std::shared_ptr<const HelixSettings> settings, int32_t age);

} // namespace Veltor::Common
