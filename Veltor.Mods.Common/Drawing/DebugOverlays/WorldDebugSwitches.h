#pragma once

// The world entity's six debug drawing switches, flipped by the debug
// toggle chat commands and read by the code that draws debug overlays:
//   1 the combat geometry (impact rings and the combat debug display),
//   2 the outlines of every renderable,
//   3 the entity index's rectangles and polygons,
//   4 the debug text labels of entities (the font is the world entity's
//     FontSwitch font; without one the labels draw nothing),
//   5 and 6 the world renderer's path for grids whose description sets the
//     renderer flag, and its preview; nothing reads them yet.
// Local to each player's view: no part of the synchronised state.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactOverlay.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugTextOverlaySettings.h"

#include <memory>

namespace Veltor::Common {

class WorldDebugSwitches final : public Object,
                                 public CombatGeometrySwitch,
                                 public RenderDebugOptions,
                                 public DebugTextOverlaySettings,
                                 public WorldLoadedListener {
public:
    WorldDebugSwitches();
    ~WorldDebugSwitches() override;

    bool CombatGeometry = false;
    bool RenderGeometry = false;
    bool EntityIndex = false;
    bool TextOverlay = false;
    bool RendererFlagPath = false;
    bool RendererFlagPreview = false;

    bool ShowsCombatGeometry() const override { return CombatGeometry; }
    void UpdateFrame() override {}
    bool ShowRenderGeometry() const override { return RenderGeometry; }
    bool ShowEntityIndex() const override { return EntityIndex; }
    bool OverlayEnabled() const override { return TextOverlay; }
    const TextFace* OverlayFont() const override { return font_.get(); }

    // Takes the font of the world entity's FontSwitch, when it has one with
    // a font.
    void WorldLoaded(SimulationWorld& world) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::unique_ptr<TextFace> font_;
};

class WorldDebugSwitchesConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
