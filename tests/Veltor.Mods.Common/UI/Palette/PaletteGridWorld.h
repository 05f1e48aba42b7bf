/*
 * Builds a small world with a production queue and a renderer, so palette and placement tests can
 * run without game content. The constructor registers types and key bindings, Start turns them
 * into a world owned by the renderer, and only then can World and the helpers be used. Finish,
 * Place, PointAt, Click and Key then carry a structure from the queue to the commands of the
 * placement mode. The destructor puts the shared bindings, modifiers and widget root back.
 */
#pragma once

// The queue world's factory with structures of its queue, shown by a
// presenter, for the production palette and the placement mode: "hut" (two
// cells, with the forms "hut-b" and "hut-c"), "wall" (laid as a line to
// "fence" nodes) and "gun" (a plug that goes into a host's "gun" variant),
// each a structure that waits finished in the queue; "rock" blocks a cell.
// The placement mode's cycle key is Tab; issued commands are recorded.

#include "Veltor.Game/Application/PassiveInputMode.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Flags/VariantFlagComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Footprints/LinePiece.h"
#include "Veltor.Mods.Common/Production/PlacementVariantsConfig.h"
#include "Veltor.Mods.Common/Production/PlugConfig.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"
#include "Veltor.Mods.Common/UI/InputModes/PlacementInputMode.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "Veltor.Mods.Common/Placement/PlacementFixture.h"
#include "Veltor.Mods.Common/Production/QueueWorld.h"
#include "Veltor.Mods.Common/UI/FakeKeyBindings.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

struct PaletteGridWorld {
    PaletteGridWorld() : bindings(std::make_shared<UiTesting::FakeKeyBindings>()) {
        // The recorder is declared before the queue world, so it outlives the world that writes to
        // it.
        q.w.commands = &issued;
        // A rule of the world itself, so it has to be added before Start.
        q.w.worldRuleConfigs.push_back(std::make_shared<FootprintOccupancyLayerConfig>());
        auto forms = std::make_shared<PlacementVariantsConfig>();
        forms->Variants = {"hut-b", "hut-c"};
        // The forms are named as types, so each of them is registered as a structure of its own
        // below.
        Structure("hut", {forms}, PlacementWorld::Footprint("xx", {2, 1}));
        Structure("hut-b");
        Structure("hut-c");
        auto line = std::make_shared<SegmentBuilderConfig>();
        // The same node type as in nodeConfig below. The two have to agree for a wall to run to a
        // node.
        line->NodeTypes = {"fence"};
        Structure("wall", {line});
        auto plug = std::make_shared<PlugConfig>();
        plug->PlugType = "gun";
        Structure("gun", {plug});
        q.w.AddDescriptor("rock", {PlacementWorld::Footprint()});
        // The key is the PlugType of the "gun" structure above.
        hostConfig->Flags.Add("gun", "armed");
        nodeConfig.NodeTypes = {"fence"};
        bindings->Chords[std::string(PlacementInputMode::CycleFormBinding)] =
            KeyChord(Keycode::Tab, ModifierKeys::None);
        // The current lookup is shared by the whole process. The one it replaces is kept, so the
        // destructor can put it back.
        previous = KeyBindingLookup::SetCurrent(bindings);
    }
    ~PaletteGridWorld() {
        KeyBindingLookup::SetCurrent(previous);
        SetCurrentModifiers(ModifierKeys::None);
        WidgetRoot::Instance().Reset();
        // The entities held here are let go before the renderer, because it owns their world.
        q.factory.reset();
        q.w.kept.clear();
        renderer.reset();
    }
    void Structure(const std::string& name, std::vector<std::shared_ptr<ComponentConfig>> more = {},
                   std::shared_ptr<FootprintComponentConfig> footprint = PlacementWorld::Footprint()) {
        // Puts the structure and footprint parts in front of the extra ones, so every type made
        // here has both.
        more.insert(more.begin(), {std::make_shared<StructureConfig>(), footprint});
        q.Type(name, 0, 1, std::move(more));
    }
    void Start() {
        // The manifest below names PassiveInputMode as its default, and the creator can make it
        // only if the registry knows it.
        registry.AddModule(TypeRegistry::EngineModuleName, [](TypeRegistry& r) { r.Add<PassiveInputMode>(); });
        manifest = std::make_unique<ContentManifest>(
            "p",
            Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"
                                                               "DefaultInputMode: PassiveInputMode\n"}}),
            "manifest.yaml");
        creator = std::make_unique<ObjectCreator>(*manifest, registry);
        // Builds the world from what was registered so far, so later types and world parts come
        // too late. The calls to World below need it done.
        q.Start();
        World().UseDefaultInputMode(*manifest, *creator);
        World().UseGameSettings(settings);
        World().SetLocalParticipant(q.owner);
        // Hands the ownership of the world to the renderer. World still reaches it through the
        // queue world, but only as long as the renderer exists.
        renderer = std::make_unique<WorldRenderer>(std::move(q.w.owned), target, viewportSettings, graphics);
    }
    SimulationWorld& World() { return q.w.World(); }
    void Finish(const std::string& name) {
        // Three ticks are enough for the structures made by Structure to be finished and waiting
        // in the queue.
        q.Order(name);
        q.Tick(3);
    }
    // The mode for the item, made the world's current one.
    PlacementInputMode& Place(const std::string& name) {
        // The input mode is local to this player and not part of the simulation, so it is set
        // inside an unsynced region.
        UnsyncedRegion::Run(false, &World(), [&] {
            World().SetInputMode(std::make_unique<PlacementInputMode>(*q.queue, name, *renderer));
        });
        return *Mode();
    }
    // Null when the world has another mode, such as the passive default. Place, Click and Key use
    // the result without a check, so they need a placement under way.
    PlacementInputMode* Mode() { return dynamic_cast<PlacementInputMode*>(World().InputMode()); }
    // The pointer over the cell's centre.
    void PointAt(PackedCell cell) {
        Viewport& view = renderer->Viewport();
        // The view moves first, because the pointer's screen position below depends on where it
        // ends up.
        view.CentreOn(World().Map()->CellCentre(cell));
        PointerInput move;
        move.Kind = PointerEventKind::Move;
        // The view keeps to the map: the cell need not be at its centre.
        move.Position = view.WorldToScreenScaled(renderer->ScreenPixelPosition(World().Map()->CellCentre(cell)));
        // Goes through the widget root like real input, and not straight to the mode.
        WidgetRoot::Instance().HandleMouseInput(move);
    }
    std::vector<CommandRecord> Click(PointerButtons button, PointerEventKind kind,
                                     ModifierKeys modifiers = ModifierKeys::None) {
        PointerInput input;
        input.Kind = kind;
        input.Buttons = button;
        input.Modifiers = modifiers;
        std::vector<CommandRecord> commands;
        PlacementInputMode* mode = Mode();
        UnsyncedRegion::Run(false, &World(), [&] {
            // Zero cell and position are passed whatever the test points at, so the pointer has to
            // be placed with PointAt beforehand. The result is read inside the region too.
            for (const CommandRecord& c : mode->Order(World(), PackedCell::Zero, Int2Pair{}, input))
                commands.push_back(c);
        });
        return commands;
    }
    SimEntity* At(const std::string& name, PackedCell cell, std::vector<std::unique_ptr<Object>> parts = {}) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<LocationInit>(cell));
        inits.Add(std::make_shared<OwnerInit>(*q.owner));
        // Without parts the entity is made from the type called name. It is kept in q.w.kept, so
        // the plain pointer returned stays good until the destructor.
        if (parts.empty()) {
            auto e = World().CreateEntityInWorld(name, inits);
            q.w.kept.push_back(e);
            return e.get();
        }
        // With parts a bare unit is put at the cell's centre, and the name plays no role.
        return q.w.Unit(q.owner, World().Map()->CellCentre(cell), std::move(parts));
    }
    bool Key(Keycode key) {
        KeyboardInput input;
        input.KeyCode = key;
        // Asks the mode directly, past the widget root, and tells whether it took the key.
        return Mode()->HandleKey(World(), input);
    }

    ::Veltor::Testing::RecordingManager issued;
    QueueWorld q;
    std::shared_ptr<UiTesting::FakeKeyBindings> bindings;
    std::shared_ptr<const KeyBindingLookup> previous;
    std::shared_ptr<VariantFlagComponentConfig> hostConfig = std::make_shared<VariantFlagComponentConfig>();
    SegmentNode nodeConfig;
    // Declared before the manifest and the creator, so it outlives the creator that refers to it.
    TypeRegistry registry;
    std::unique_ptr<ContentManifest> manifest;
    std::unique_ptr<ObjectCreator> creator;
    GameSettings settings;
    Veltor::Testing::FakeRenderTarget target;
    ViewSizeDefaults viewportSettings;
    GraphicsSettings graphics;
    // Declared last, so even without the reset above it would go before the target and settings it
    // was built with.
    std::unique_ptr<WorldRenderer> renderer;
};

} // namespace Veltor::Common::Testing
