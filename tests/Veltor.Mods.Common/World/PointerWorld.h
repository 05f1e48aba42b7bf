/*
 * Lets a test place units at world pixels and ask the input mode what a click or a cursor there
 * leads to. The constructor fills the descriptor table, builds the map and the world, adds
 * participants and the input mode, and finally hands the world to the renderer, through which
 * World() reaches it from then on. Unit places an entity and enters it in the indexes, and Click
 * and Cursor turn a pixel into the cell and pointer input the mode expects. They run the mode
 * inside Unsynced, as Select and SetMode do with their changes.
 */
#pragma once

// A shown world for the pointer input tests: a 64 x 64 map of 60 x 30
// pixel tiles in a 1024 x 768 window at zoom 1 showing the world pixels
// from (0, 0), a recording command
// manager, a selection on the world entity, and three participants: red
// (local, with an entity of its own), blue (red's enemy) and grey (neutral
// to both). Units are selectable, targetable as "Ground", stand where they
// are put and answer pointer hits over a 20 x 20 pixel box; their
// ScriptedIssuer offers whatever rules a test gives it; further kinds of
// units may add configurations of their own. The world's default input
// mode is the selection command mode.

#include "Veltor.Mods.Common/Combat/Targeting/Targetable.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"
#include "Veltor.Mods.Common/World/SelectableConfig.h"
#include "Veltor.Mods.Common/World/SelectionCommandInputMode.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldPaletteBank.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Content/MemoryPackage.h"

#include "../../Veltor.Game/Simulation/WorldFixtures.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Testing {

// Answers questions about place, screen bounds and visibility from its public fields. Nothing is
// derived: changing centre moves neither cell, polygon nor rects. Unit sets all four together and
// then updates the indexes, and a test that moves a unit later has to do the same.
class PointerBody final : public Object, public PositionSource, public ScreenBoundsSource, public DefaultVisibility {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PointerBody>("PointerBody")
                                          .Interface<PositionSource>()
                                          .Interface<ScreenBoundsSource>()
                                          .Interface<DefaultVisibility>();
        return info;
    }
    // One flag for all viewers; the participant asked about makes no difference.
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return visible; }
    const TypeInfo& Type() const override { return StaticType(); }
    PackedCell Location() const override { return cell; }
    Int3Position CenterPosition() const override { return centre; }
    Polygon ScreenInteractionPolygon(const SimEntity&, const WorldProjection&) const override { return polygon; }
    std::vector<IntRect> ScreenRenderRects(const SimEntity&, const WorldProjection&) const override { return rects; }

    PackedCell cell;
    Int3Position centre;
    // Empty until Unit fills it in, so a body made any other way has no area to hit.
    Polygon polygon = Polygon::Empty();
    std::vector<IntRect> rects;
    bool visible = true;
};

// Offers a fresh rule from each maker, in order; builds a record of the
// rule's name aimed at the target (none while buildsNothing is set).
class ScriptedIssuer final : public Object, public Common::CommandIssuer {
public:
    using RuleMaker = std::function<std::shared_ptr<Common::CommandTargetRule>()>;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ScriptedIssuer>("ScriptedIssuer").Interface<Common::CommandIssuer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    Generator<std::shared_ptr<Common::CommandTargetRule>> GetTargetRules(const SimEntity&) override {
        // The coroutine pauses at each rule, so a caller that stops early leaves the later makers
        // uncalled. It holds a reference into makers while paused, so the list must not be changed
        // until the caller is done.
        for (const RuleMaker& make : makers) co_yield make();
    }
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const Common::CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override {
        if (buildsNothing) return std::nullopt;
        // The record takes its name from the rule, so a test can tell from a command which rule
        // was chosen. shared_from_this needs an entity owned by a shared pointer, as those from
        // Unit are.
        return CommandRecord::CreateWithTarget(rule.CommandName(), entity.shared_from_this(), target, queued);
    }
    std::optional<std::string> GetCommandFeedback(const SimEntity&, const CommandRecord&) const override {
        return std::nullopt;
    }
    // Commands are not carried out; the tests look at what was built.
    void OnCommand(SimEntity&, const CommandRecord&) override {}

    std::vector<RuleMaker> makers;
    bool buildsNothing = false;
};

// Makes the mode's class known to the type registry, so that the name given as DefaultInputMode in
// the manifest can be found.
inline void RegisterSelectionMode(TypeRegistry& r) { r.Add<Common::SelectionCommandInputMode>(); }

struct PointerWorld {
    // Stands in for the window: it reports a fixed size and ignores requests to resize the world
    // buffer.
    struct Target final : WorldRenderTarget {
        Int2Pair WindowSize() const override { return {1024, 768}; }
        void ResizeWorldBuffer(Int2Pair) override {}
    };

    // A further kind of unit: its name and the configurations it adds.
    using UnitKinds = std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>>;

    // worldParts may add components to the world entity; the presenter
    // gets the palette bank, none unless given.
    explicit PointerWorld(std::vector<FactoryConfig::Factory> worldParts = {}, UnitKinds moreKinds = {},
                          std::unique_ptr<WorldPaletteBank> palettes = nullptr) {
        // Put in front, so the selection comes before whatever parts a test adds. Selection()
        // relies on its being there.
        worldParts.insert(worldParts.begin(), Makes<Common::SelectionSet>());
        rules.Add("world", std::move(worldParts));
        rules.Add("editorworld", {});
        // One configuration object is shared by all kinds of units, so a change to it would show
        // in each of them.
        auto targetable = std::make_shared<Common::TargetableConfig>();
        targetable->TargetTypes = TargetTypeSet{"Ground"};
        rules.AddConfigs("unit", {std::make_shared<Common::SelectableConfig>(), targetable,
                                  std::make_shared<FactoryConfig>(Makes<PointerBody>()),
                                  std::make_shared<FactoryConfig>(Makes<ScriptedIssuer>())});
        // Differs from unit in its selection class alone, for tests that need two classes.
        auto tank = std::make_shared<Common::SelectableConfig>();
        tank->Class = "tank";
        rules.AddConfigs("tank", {tank, targetable, std::make_shared<FactoryConfig>(Makes<PointerBody>()),
                                  std::make_shared<FactoryConfig>(Makes<ScriptedIssuer>())});
        for (auto& [name, configs] : moreKinds) {
            // The common parts go ahead of the kind's own. PointerBody cannot be left out, as Unit
            // writes to it, and Issuer() needs the ScriptedIssuer.
            configs.insert(configs.begin(), {std::make_shared<Common::SelectableConfig>(), targetable,
                                             std::make_shared<FactoryConfig>(Makes<PointerBody>()),
                                             std::make_shared<FactoryConfig>(Makes<ScriptedIssuer>())});
            rules.AddConfigs(name, std::move(configs));
        }
        content = std::make_unique<DescriptorMapContent>(rules.Lookup(), "TileSize: 60,30\n");
        // The world is given the address of manager, a member of this object, so the world must be
        // gone before it is.
        auto made =
            std::make_unique<SimulationWorld>(LoadTestMap(*content, 64, 64, "0,0,64,64"), &manager, WorldKind::Match);
        made->UseGameSettings(settings);

        ParticipantSetup setups[3];
        const char* names[] = {"red", "blue", "grey"};
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (int i = 0; i < 3; ++i) {
            setups[i].InternalName = names[i];
            // Gives each participant a bit of its own: red 1, blue 2, grey 4.
            setups[i].OwnMask = 1u << i;
            all.push_back(std::make_unique<ParticipantObject>(*made, setups[i]));
        }
        // Taken before the list is moved into the world. Moving a unique_ptr does not move the
        // object it owns, so these pointers stay good while the world keeps its participants.
        red = all[0].get();
        blue = all[1].get();
        grey = all[2].get();
        // Masks of the bits above: red is hostile to 2, which is blue, and blue to 1, which is
        // red. Grey's 4 is in neither.
        red->SetHostileMask(2);
        blue->SetHostileMask(1);
        made->SetParticipants(std::move(all), red);
        // Only red gets a participant entity; blue and grey have none unless a test builds it.
        red->BuildParticipantEntity({});

        // Must come before UseDefaultInputMode, which needs the class registered to create the
        // mode from its name.
        registry.AddModule(TypeRegistry::EngineModuleName, &RegisterSelectionMode);
        manifest = std::make_unique<ContentManifest>(
            "p",
            Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"
                                              "DefaultInputMode: SelectionCommandInputMode\n"}}),
            "manifest.yaml");
        creator = std::make_unique<ObjectCreator>(*manifest, registry);
        made->UseDefaultInputMode(*manifest, *creator);
        // The renderer takes over the world and made is empty afterwards, so all set-up that goes
        // through made has to stand above this line.
        renderer =
            std::make_unique<WorldRenderer>(std::move(made), target, viewportSettings, graphics, std::move(palettes));
        renderer->Viewport().SetZoom(1.0f);
        // The window is 1024 x 768 and its middle is (512, 384), so at zoom 1 the top left corner
        // shows world pixel (0, 0).
        renderer->Viewport().CentreOn(renderer->WorldPosition({512, 384}));
    }

    SimulationWorld& World() const { return renderer->World(); }
    // With the hash check on: the code must leave the hash alone.
    template <class F>
    auto Unsynced(F&& f) {
        // Passes on what f returns, by value: the plain auto return type drops a reference.
        return UnsyncedRegion::Run(true, &World(), std::forward<F>(f));
    }
    Common::SelectionSet& Selection() const { return World().WorldEntity()->Get<Common::SelectionSet>(); }

    // A unit of the owner whose 20 x 20 box is centred on the world pixel.
    SimEntity* Unit(ParticipantObject* owner, Int2Pair pixel, std::string descriptor = "unit") {
        TypeIndexedSet none;
        std::shared_ptr<SimEntity> entity = World().CreateEntity(true, descriptor, none);
        // The entity is created without an owner being passed and gets it here, so ownership goes
        // through the same change as in play.
        entity->ChangeOwner(owner);
        PointerBody& body = entity->Get<PointerBody>();
        body.centre = renderer->WorldPosition(pixel);
        // Worked out from the centre just set, so cell and position cannot disagree.
        body.cell = World().Map()->CellOfPosition(body.centre);
        // Ten pixels to each side: a unit at (100, 50) gets the box from (90, 40) to (110, 60).
        const IntRect box(pixel.X - 10, pixel.Y - 10, 20, 20);
        body.polygon = Polygon(box);
        body.rects = {box};
        // The body is filled in only after CreateEntity, so the world's indexes and the
        // renderer's, which are separate, are both brought up to date here.
        World().UpdateIndexes(*entity, nullptr);
        renderer->Index().AddEntity(*entity);
        renderer->Index().Update();
        // Shared ownership keeps the returned pointer good as long as this object lives, even if
        // the world drops the entity.
        units.push_back(entity);
        return entity.get();
    }
    static ScriptedIssuer& Issuer(SimEntity* unit) { return unit->Get<ScriptedIssuer>(); }

    void Select(std::vector<SimEntity*> entities) {
        Unsynced([&] { Selection().Combine(World(), entities, false, false); });
    }
    // Click and Cursor use the result directly, so a mode set by a test has to be a
    // CommandInputMode if they are to be called.
    Common::CommandInputMode* Mode() const { return TypeCast<Common::CommandInputMode>(World().InputMode()); }
    template <class M>
    M* SetMode(std::unique_ptr<M> mode) {
        // Taken before the mode is moved away. The world owns the mode, so the pointer is good
        // until the world lets go of it.
        M* raw = mode.get();
        Unsynced([&] { World().SetInputMode(std::move(mode)); });
        return raw;
    }

    // The mode's commands for a click of the button at the world pixel.
    std::vector<CommandRecord> Click(Int2Pair pixel, PointerButtons button,
                                     ModifierKeys modifiers = ModifierKeys::None) {
        PointerInput input;
        input.Kind = PointerEventKind::Down;
        input.Buttons = button;
        input.Modifiers = modifiers;
        input.TapCount = 1;
        // Derived from the same pixel as the cell below, so the three places handed to the mode
        // agree.
        input.Position = renderer->Viewport().WorldToScreenScaled(pixel);
        const PackedCell cell = World().Map()->CellOfPosition(renderer->WorldPosition(pixel));
        return Unsynced([&] {
            std::vector<CommandRecord> commands;
            // The commands are read to the end inside Unsynced, so work the mode does while being
            // stepped through falls under the hash check too.
            for (const CommandRecord& c : Mode()->Order(World(), cell, pixel, input)) commands.push_back(c);
            return commands;
        });
    }
    std::optional<std::string> Cursor(Int2Pair pixel, PointerButtons button,
                                      ModifierKeys modifiers = ModifierKeys::None) {
        // Unlike in Click, kind, tap count and screen position keep their defaults; the place
        // reaches the mode through the cell and the pixel.
        PointerInput input;
        input.Buttons = button;
        input.Modifiers = modifiers;
        const PackedCell cell = World().Map()->CellOfPosition(renderer->WorldPosition(pixel));
        return Unsynced([&] { return Mode()->CursorAt(World(), cell, pixel, input); });
    }

    DescriptorTable rules;
    std::unique_ptr<DescriptorMapContent> content;
    RecordingManager manager;
    GameSettings settings;
    TypeRegistry registry;
    std::unique_ptr<ContentManifest> manifest;
    std::unique_ptr<ObjectCreator> creator;
    Target target;
    ViewSizeDefaults viewportSettings;
    GraphicsSettings graphics;
    // Owns the world. It is declared after the manager, settings, target and graphics that it or
    // the world was given, so it is destroyed before them.
    std::unique_ptr<WorldRenderer> renderer;
    ParticipantObject* red = nullptr;
    ParticipantObject* blue = nullptr;
    ParticipantObject* grey = nullptr;
    // Declared last, so these references are released before the renderer and its world are
    // destroyed.
    std::vector<std::shared_ptr<SimEntity>> units;
};

} // namespace Veltor::Testing
