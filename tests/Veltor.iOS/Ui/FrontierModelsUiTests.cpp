// The frontier package's vehicles are voxel models drawn on the screen:
// in a skirmish started from the menus, each side's vehicles show the
// colour its row took in the lobby, whatever its faction, and the world's
// model renderer draws through the graphics context.

#include "EditorDriving.h"
#include "LobbyColours.h"
#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "ScreenHues.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"
#include "Veltor.Mods.Common/World/Selectable.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBody.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelGlDrawTarget.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace FrontierModelsUiTests {

using namespace LobbyDriving;
using namespace MatchDriving;
using namespace WindowChecks;
using ScreenHues::PixelsOfHue;

struct ShownVehicle {
    Int2Pair Screen;
    std::size_t Parts = 0;
};

// Whether the kind is one of the names (either faction's vehicle of a role).
bool OneOf(std::string_view kind, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), kind) != names.end();
}

// The screen point of the participant's first vehicle of one of the kinds,
// with the view centred on it, and how many model parts its body draws; none
// when it has none.
std::optional<ShownVehicle> ShowVehicle(UiDriver& ui, bool local, std::initializer_list<std::string_view> kinds) {
    std::optional<uint32_t> id;
    std::size_t parts = 0;
    ui.OnGameThread([&id, &parts, local, kinds] {
        SimulationWorld* world = RunningWorld();
        WorldRenderer* presenter = ApplicationCore::Presenter();
        if (world == nullptr || presenter == nullptr) return;
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>()) {
            SimEntity& entity = *pair.Entity;
            const ParticipantObject* owner = entity.Owner();
            if (id || owner == nullptr || !owner->Playable() || (owner == world->LocalParticipant()) != local) continue;
            if (entity.Descriptor() == nullptr || !OneOf(entity.Descriptor()->Name(), kinds) || !entity.InWorld())
                continue;
            if (const Tesk::VoxelBody* body = entity.GetOrDefault<Tesk::VoxelBody>()) parts = body->Parts()->size();
            presenter->Viewport().CentreOn(entity.CenterPosition());
            id = entity.ID();
        }
    });
    if (!id) return std::nullopt;
    // The pointer rests on the side bar, where it scrolls nothing.
    ui.MovePointer({900, 500});
    ui.Frames(3);
    // Where it stands, as the view shows it: near a map's edge the view
    // stops short of centring it.
    std::optional<Int2Pair> at;
    ui.OnGameThread([&at, &id] {
        SimulationWorld* world = RunningWorld();
        WorldRenderer* presenter = ApplicationCore::Presenter();
        if (world == nullptr || presenter == nullptr) return;
        for (const auto& [key, entity] : world->EntitiesById())
            if (key == *id && entity->InWorld())
                at =
                    presenter->Viewport().WorldToScreenScaled(presenter->ScreenPixelPosition(entity->CenterPosition()));
    });
    if (!at) return std::nullopt;
    return ShownVehicle{*at, parts};
}

TEST(FrontierModelsUiTest, EachSidesVehiclesAreVoxelModelsInTheColourItsRowTook) {
    UiDriver::Options options = ForThisTest();
    options.Package = "frontier";
    UiDriver ui(options);
    StartSkirmish(ui, "Computer", [&ui] {
        SeatRedAgainstGreen(ui);
        if (::testing::Test::HasFatalFailure()) return;
        ShowTheWholeMap(ui);
    });
    if (HasFatalFailure()) return;
    PlayTicks(ui, 5);
    // The vehicles are looked at in a stopped match. The haulers drive off
    // to the crystal fields meanwhile, the farther the busier the machine;
    // the sides' colours lie apart in hue from the crystals' bluish violet.
    ASSERT_TRUE(PauseMatch(ui)) << "the match stops";

    bool drawsOnTheScreen = false;
    ui.OnGameThread([&drawsOnTheScreen] {
        SimulationWorld* world = RunningWorld();
        SimEntity* worldEntity = world != nullptr ? world->WorldEntity() : nullptr;
        const auto* models = worldEntity != nullptr ? worldEntity->GetOrDefault<Tesk::ModelRenderer>() : nullptr;
        drawsOnTheScreen =
            models != nullptr && std::dynamic_pointer_cast<Tesk::ModelGlDrawTarget>(models->DrawTarget()) != nullptr;
    });
    EXPECT_TRUE(drawsOnTheScreen) << "the world's model renderer draws through the graphics context";

    struct Side {
        bool Local;
        uint32_t Own;
        uint32_t Other;
        const char* Name;
    };
    struct Kind {
        const char* Name;
        std::initializer_list<std::string_view> Kinds;
        std::size_t Parts;
    };
    for (const Side& side : {Side{true, Red, Green, "player"}, Side{false, Green, Red, "computer"}})
        // The starting scout or skimmer (body, turret, barrel) and hauler
        // (body, bin).
        for (const Kind& kind : {Kind{"armed", {"dominion-scout", "covenant-skimmer"}, 3},
                                 Kind{"hauler", {"dominion-hauler", "covenant-hauler"}, 2}}) {
            SCOPED_TRACE(std::string(side.Name) + " " + kind.Name);
            const std::optional<ShownVehicle> shown = ShowVehicle(ui, side.Local, kind.Kinds);
            ASSERT_TRUE(shown.has_value()) << "the side has the vehicle in view";
            EXPECT_EQ(shown->Parts, kind.Parts) << "its voxel body draws its parts";
            const UiDriver::Frame frame = ui.Capture(std::string(side.Name) + "-" + kind.Name);
            // A vehicle is about a cell of 24 pixels long, its faces lit
            // from one side and shaded on the other; the cells about it
            // hold nothing of the other side's.
            EXPECT_GT(PixelsOfHue(frame, shown->Screen, side.Own, 12), 120) << "its faces show its own colour";
            EXPECT_LT(PixelsOfHue(frame, shown->Screen, side.Other, 12), 5) << "and not the other side's";
        }
}

// The pixels within reach of the point that differ between the frames.
int32_t ChangedPixels(const UiDriver::Frame& before, const UiDriver::Frame& after, Int2Pair centre, int32_t reach) {
    int32_t changed = 0;
    for (int32_t y = centre.Y - reach; y <= centre.Y + reach; ++y)
        for (int32_t x = centre.X - reach; x <= centre.X + reach; ++x)
            if (before.Pixel(x, y) != after.Pixel(x, y)) ++changed;
    return changed;
}

// The type names of the entities the editor's map holds on the cell.
std::vector<std::string> PlacedTypesAt(UiDriver& ui, Int2Pair cell) {
    std::vector<std::string> types;
    ui.OnGameThread([&types, cell] {
        WorldRenderer* presenter = ApplicationCore::Presenter();
        SimEntity* owner = presenter != nullptr ? presenter->World().WorldEntity() : nullptr;
        auto* registry = owner != nullptr ? owner->GetOrDefault<Common::MapEntityRegistry>() : nullptr;
        if (registry == nullptr) return;
        for (const auto& record : registry->Records())
            if (record->Cell().X() == cell.X && record->Cell().Y() == cell.Y) types.push_back(record->TypeName());
    });
    return types;
}

// The map editor's world draws the vehicles' models too: a lancer picked
// from the entity palette and placed on a new map shows on its cell.
TEST(FrontierModelsUiTest, TheMapEditorPlacesAVehicleDrawnAsItsModel) {
    UiDriver::Options options = ForThisTest();
    options.Package = "frontier";
    // The maps of an earlier run would change what this one is asked.
    std::filesystem::remove_all(options.OutputFolder / "documents");
    UiDriver ui(options);
    ASSERT_NO_FATAL_FAILURE(EditorDriving::SaveNewMap(ui, "32", "Models", "models"));
    ui.MovePointer({900, 500});
    ui.Frames(5);
    const Int2Pair cell{10, 10};
    const std::optional<Int2Pair> at = ui.CellOnScreen(cell);
    ASSERT_TRUE(at.has_value());
    const UiDriver::Frame before = ui.Capture("empty");
    ASSERT_NO_FATAL_FAILURE(EditorDriving::ArmEntityBrush(ui, "lancer"));
    ui.Frames(2);
    (void)ui.Capture("palette");
    ASSERT_TRUE(ui.ClickCell(cell));
    // The brush follows the pointer: it is taken off the map.
    ui.Key(SDLK_ESCAPE);
    ui.MovePointer({900, 500});
    ui.Frames(5);
    EXPECT_EQ(PlacedTypesAt(ui, cell), std::vector<std::string>{"dominion-lancer"});
    const UiDriver::Frame after = ui.Capture("placed");
    EXPECT_GT(ChangedPixels(before, after, *at, 14), 150) << "the lancer's model shows on its cell";
}

// The colour chooser of the settings shows a picture of the package's
// beside its mixer: a kind whose still picture is sprites (the
// headquarters), since the vehicles' models draw in the world only.
TEST(FrontierModelsUiTest, TheColourChoosersPreviewShowsAPicture) {
    UiDriver::Options options = ForThisTest();
    options.Package = "frontier";
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("SETTINGS_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("SETTINGS_BACKGROUND"));
    ui.Frames(3);
    ASSERT_TRUE(ui.Click("PLAYERCOLOR"));
    const std::optional<UiDriver::Widget> chooser = ui.WaitForWidget("COLOURPICKER_CHOOSER");
    ASSERT_TRUE(chooser.has_value());
    ui.Frames(3);
    const UiDriver::Frame frame = ui.Capture("colour-chooser");
    const UiDriver::Widget* preview = ui.Tree().Find("PREVIEW");
    ASSERT_NE(preview, nullptr);
    // The picture: anything but the chooser's dark panel behind it.
    const IntRect& b = preview->Bounds;
    int32_t drawn = 0;
    for (int32_t y = b.Y; y < b.Y + b.Height; ++y)
        for (int32_t x = b.X; x < b.X + b.Width; ++x) {
            const ArgbColor pixel(frame.Pixel(x, y));
            if (pixel.R() + pixel.G() + pixel.B() > 150) ++drawn;
        }
    EXPECT_GT(drawn, 500) << "the preview shows a picture";
}

} // namespace FrontierModelsUiTests
} // namespace Veltor::Testing
