#pragma once

// The small functions a concealment component hands out: the concealed
// test it puts to its sibling concealment components before a change shows,
// the position and facing sources of the animation of a change, the palette
// filter of its third render mode, and the test that lets an allied
// detector see the concealed entity.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/Int3Position.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Veltor {
class ParticipantObject;
class SequenceCache;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class ConcealmentState;
class ModifierListComponent;

enum class ConcealmentChange { Concealed, Revealed };

using ConcealedTest = std::function<bool(const ConcealmentState&)>;
using ChangePositionSource = std::function<Int3Position()>;
using PaletteFilter = std::function<RenderablePtr(const RenderablePtr&)>;

// Neither disabled nor paused, and the countdown below 1.
bool IsConcealed(const ConcealmentState& component);
// One shared test per change.
const ConcealedTest& SharedConcealedTest(ConcealmentChange change);
// Whether a change of the component shows nothing: some sibling already
// passes the change's concealed test.
bool AnySiblingConcealed(std::span<const ConcealmentState* const> siblings, ConcealmentChange change);

// The zero angle at every call; one shared source per change.
const SpriteAnimation::FacingSource& SharedZeroFacing(ConcealmentChange change);
// The entity's centre plus the effect offset, read anew at every call. The
// component must be one of the entity's.
ChangePositionSource MakeFollowingPosition(std::shared_ptr<const SimEntity> entity, const ConcealmentState& component);
// The point plus the component's effect offset, the same at every call.
ChangePositionSource MakeFixedPosition(Int3Position at, const ConcealmentState& component);

// What the animation of one change plays.
struct ConcealmentAnimation {
    std::string Image;
    std::string Sequence;
    std::string Palette;
};

// Queues at the end of the frame the animation of a change of the entity's
// component: the following source when the component follows its entity,
// else the fixed one at the entity's centre now; the change's zero facing;
// hidden by fog, no delay. Nothing when the image or the sequence is empty,
// nor with no sequences (a world that shows no sprites). The sequences must
// outlive the effect.
void QueueConcealmentAnimation(SimEntity& entity, const ConcealmentState& component, ConcealmentChange change,
                               const ConcealmentAnimation& animation, const SequenceCache* sequences);

// An overlay item unchanged, any other a copy with the palette (an item that
// keeps no palette hands back itself).
PaletteFilter MakePaletteFilter(std::optional<PaletteReference> palette);

// Whether the detector (an entity in the world, owned by an ally of the
// viewer, detecting a kind the component can be seen by) has the concealed
// entity within its range: the squared distance of the centres at most the
// range squared, both in 64 bits.
bool DetectorSees(const ParticipantObject* viewer, const ConcealmentState& component, const SimEntity& concealed,
                  const SimEntity& detector, const ModifierListComponent& detectorComponent);
// The world's detectors, in the world's order, until one sees the entity.
bool AnyDetectorSees(const ParticipantObject* viewer, const ConcealmentState& component, const SimEntity& concealed);

} // namespace Veltor::Common
