#pragma once

// What the preview renderers of components need of an entity that does not
// exist yet (in a preview widget, the editor, a composite placement
// preview): its orientation, its facing and its damage state, answered from
// the kind's descriptor and the creation values the preview was made with.
// The functions it returns keep what they captured when they were built and
// yield the current value at each call; the identity and zero functions are
// single shared objects.

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Veltor {
class ComponentConfig;
class EntityDescriptor;
class PaletteReference;
class SimulationWorld;
class TypeIndexedSet;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class EntityPreviewValues {
public:
    using OrientationFunction = std::function<IntRotation()>;
    using FacingFunction = std::function<TurnAngle()>;

    // The creation values are the descriptor's lower-cased name with the
    // given inits (shared).
    EntityPreviewValues(const EntityDescriptor& descriptor, WorldRenderer& renderer, const TypeIndexedSet& inits);
    // The descriptor is the one the world's rule set files under the values'
    // lower-cased type name: KeyNotFoundError when there is none,
    // NullReferenceError when the map has no rule set.
    EntityPreviewValues(EntityInitValues values, WorldRenderer& renderer);

    const EntityDescriptor& Descriptor() const noexcept { return *descriptor_; }
    WorldRenderer& Renderer() const noexcept { return *renderer_; }
    const EntityInitValues& Values() const noexcept { return values_; }
    SimulationWorld& World() const;

    // The creation values' lookups, unchanged.
    template <class T>
    T* GetOrDefault() const {
        return values_.GetOrDefault<T>();
    }
    template <class T>
    T& Get() const {
        return values_.Get<T>();
    }
    template <class T>
    bool Contains() const {
        return values_.Contains<T>();
    }

    // The palette of a name: the world renderer's cached reference unless a
    // lookup of the preview's own is set (a widget with its own palettes).
    using PaletteLookup = std::function<std::shared_ptr<PaletteReference>(std::string_view name)>;
    void SetPaletteLookup(PaletteLookup lookup) { paletteLookup_ = std::move(lookup); }
    std::shared_ptr<PaletteReference> PaletteByName(std::string_view name) const;

    std::shared_ptr<const OrientationFunction> MakeOrientationFunction() const;
    std::shared_ptr<const FacingFunction> MakeFacingFunction() const;
    // 1 (undamaged) to 32 (dead) from the creation values' health percentage.
    int32_t DamageStateFromHealth() const;
    // The frame the preview shows the configuration's animated part at: the
    // creation values' FrameInit for it (by its instance name), else 0.
    uint32_t FrameFor(const ComponentConfig& config) const;

    static const std::shared_ptr<const OrientationFunction>& IdentityOrientation();
    static const std::shared_ptr<const FacingFunction>& ZeroFacing();

private:
    TurnAngle FixedFacing() const;

    const EntityDescriptor* descriptor_;
    WorldRenderer* renderer_;
    EntityInitValues values_;
    PaletteLookup paletteLookup_;
};

} // namespace Veltor::Common
