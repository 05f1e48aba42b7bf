// The watched match's picture, checked as a person would look at it: the
// sample Duel of two computer players (crimson against azure) is played
// headless and stepped, its world shown by a presenter in an offscreen SDL
// window (Mesa's OpenGL ES) with the camera on the whole map, as the watch
// mode starts it. Frames are drawn at the start, once both sides have
// placed a building beside their headquarters, at 5 s and 60 s of game time
// and during the first fight, read back and compared with the world: the
// pixels where the world's buildings and vehicles stand (their positions
// put through the viewport) show their owner's colour, the ore fields'
// cells the ore's, a damaged entity its health bar, and the place of a
// shot's impact its flash. The frames are kept as PNG files in the test's
// folder when the test fails.

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Input/WidgetRootInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Presentation/RendererPaletteBank.h"
#include "Veltor.Game/Presentation/RendererWorldTarget.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemColours.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHost.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
namespace DuelMatchFramesTests {

namespace fs = std::filesystem;

// Not a power of two in either direction, as a real window.
constexpr int32_t WindowWidth = 640;
constexpr int32_t WindowHeight = 480;
constexpr int32_t TickLimit = 9000;
// 5 s and 60 s of game time at 40 ms a tick.
constexpr int32_t EarlyTick = 125;
constexpr int32_t MinuteTick = 1500;
// A building's rise when it is placed takes nine ticks.
constexpr int32_t RiseTicks = 12;

// Ends the shown match once every frame is taken.
struct SeenEnough {};

class NoWidgets final : public WidgetRootInput {
public:
    bool HandleMouseInput(const PointerInput&) override { return false; }
    bool HandleKeyInput(const KeyboardInput&) override { return false; }
    bool HandleTextInput(std::string_view) override { return false; }
};

struct Rgb {
    int R = 0, G = 0, B = 0;
};

// What a person calls each colour of the sample's pictures, generously
// enough for the blending of a scaled picture.
// The ore's lumps and their shade: an ochre darker than the flash's rim.
bool IsOre(Rgb c) { return c.R > 100 && c.R < 216 && c.G > 70 && c.B < 80 && 10 * c.G > 6 * c.R && 10 * c.G < 8 * c.R; }
bool IsFlash(Rgb c) { return c.R > 200 && c.G > 150 && c.B < 150; }

// A clear colour of the owner's hue: the faces of a building or vehicle,
// which the owner's palette puts in its colour, lighter or darker.
bool IsOwnerColour(ArgbColor owner, Rgb c) {
    const HsvFloats wanted = ArgbColor::RgbToHsv(owner.R(), owner.G(), owner.B());
    const HsvFloats seen =
        ArgbColor::RgbToHsv(static_cast<uint8_t>(c.R), static_cast<uint8_t>(c.G), static_cast<uint8_t>(c.B));
    const float apart = std::fabs(seen.H - wanted.H);
    return seen.S > 0.35f && seen.V > 0.15f && std::fmin(apart, 1.0f - apart) < 0.05f;
}

bool IsBuilding(const std::string& kind) {
    for (const char* suffix : {"-hq", "-generator", "-refinery", "-factory"})
        if (kind.ends_with(suffix)) return true;
    return false;
}

struct Frame {
    std::string Label;
    int32_t Tick = 0;
    fs::path File;
    std::vector<uint8_t> Pixels;
    int32_t Width = 0;
    int32_t Height = 0;

    Rgb At(int32_t x, int32_t y) const {
        x = std::clamp(x, 0, Width - 1);
        y = std::clamp(y, 0, Height - 1);
        auto p = Pixels.begin() + (static_cast<std::ptrdiff_t>(y) * Width + x) * 4;
        return {p[0], p[1], p[2]};
    }
    // Whether a pixel within the radius of the point passes the test.
    template <class Test>
    bool Near(Int2Pair point, int32_t radius, const Test& test) const {
        for (int32_t dy = -radius; dy <= radius; ++dy)
            for (int32_t dx = -radius; dx <= radius; ++dx)
                if (test(At(point.X + dx, point.Y + dy))) return true;
        return false;
    }
};

class DuelMatchFrames : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        std::string pattern = (fs::temp_directory_path() / "veltor-duel-frames-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        GraphicsSettings settings;
        settings.Mode = 0;
        settings.WindowWidth = WindowWidth;
        settings.WindowHeight = WindowHeight;
        settings.GlProfile = Platforms::DeviceWindow::ProfileEs3;
        renderer_ = &QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform_, settings));
        target_ = std::make_unique<RendererWorldTarget>(*renderer_);
    }
    void TearDown() override {
        target_.reset();
        QuadBatchRenderer::Uninstall();
        PlatformPaths::ResetForTesting();
        if (HasFailure()) {
            std::fprintf(stderr, "The frames of the failed run are in %s\n", folder_.c_str());
        } else {
            std::error_code ignored;
            fs::remove_all(folder_, ignored);
        }
    }

    static Common::HeadlessMatchSettings MatchSettings() {
        Common::HeadlessMatchSettings settings;
        settings.ContentFolder = fs::path(VELTOR_SOURCE_DIR) / "content" / "sample";
        settings.Map = "Duel";
        settings.GameSeed = 7;
        settings.TickLimit = TickLimit;
        settings.Bots = {{"", "crimson", ""}, {"", "azure", ""}};
        return settings;
    }

    // A frame as the application draws one, read back from the screen.
    Frame Draw(WorldRenderer& presenter, const std::string& label, int32_t tick) {
        presenter.BeginFrameHooks();
        presenter.TickRender();
        presenter.PrepareRenderables();
        renderer_->ResizeWorldBuffer(presenter.Viewport().ViewSize());
        presenter.Draw();
        renderer_->BeginUI();
        presenter.DrawScreenSpace();
        renderer_->EndFrame(input_);
        presenter.EndFrameHooks();
        Frame frame;
        frame.Label = label;
        frame.Tick = tick;
        frame.File = folder_ / fmt::format("{:05}-{}.png", tick, label);
        renderer_->SaveScreenshot(frame.File);
        renderer_->WaitForScreenshots();
        FileStream file(frame.File, FileOpenMode::Read);
        RawImage image(file, *ImageDecodeLimits::SheetImages());
        frame.Width = image.Width();
        frame.Height = image.Height();
        frame.Pixels.assign(image.Data().begin(), image.Data().end());
        return frame;
    }

    // The view pixel of a world position, as everything placed on the
    // screen finds it.
    static Int2Pair OnScreen(const WorldRenderer& presenter, Int3Position position) {
        return presenter.Viewport().WorldToScreenScaled(presenter.ScreenPixelPosition(position));
    }

    // The screen rectangle of the entity's sprites.
    static IntRect ScreenRect(const WorldRenderer& presenter, const SimEntity& entity) {
        std::optional<IntRect> rect;
        for (const IntRect& r : entity.ScreenBounds(presenter)) {
            const Int2Pair a = presenter.Viewport().WorldToScreenScaled(r.Location());
            const Int2Pair b = presenter.Viewport().WorldToScreenScaled(r.Location() + r.Size());
            rect = rect ? IntRect::FromEdges(std::min(rect->X, a.X), std::min(rect->Y, a.Y),
                                             std::max(rect->Right(), b.X), std::max(rect->Bottom(), b.Y))
                        : IntRect(a, b - a);
        }
        return rect.value_or(IntRect());
    }

    // Every building (and vehicle) of the players shows its owner's colour
    // where it stands: at its centre, or, for a building that is
    // still rising, in its lower part. One that another side's entity or an
    // impact's flash covers there is not asked.
    void ExpectFactionsWhereTheyStand(const WorldRenderer& presenter, const SimulationWorld& world, const Frame& frame,
                                      bool vehiclesToo, const std::vector<Int2Pair>& flashes = {}) {
        struct Shown {
            uint32_t Id;
            std::string Kind, Faction;
            ArgbColor Colour;
            Int2Pair Centre, Lower;
            IntRect Rect;
        };
        std::vector<Shown> shown;
        for (const auto& [id, entity] : world.EntitiesById()) {
            if (!entity->InWorld() || entity->Position() == nullptr || entity->Owner() == nullptr) continue;
            const std::string faction = entity->Owner()->FactionName();
            if (faction != "crimson" && faction != "azure") continue;
            // The world's owner keeps the start locations, which have no
            // player's colour.
            if (!entity->Owner()->Playable()) continue;
            const Int3Position centre = entity->CenterPosition();
            shown.push_back({id, entity->Descriptor()->Name(), faction, entity->Owner()->CurrentColour(),
                             OnScreen(presenter, centre), OnScreen(presenter, centre + Int3Offset(0, 768, 0)),
                             ScreenRect(presenter, *entity)});
        }
        auto covered = [&](const Shown& s, Int2Pair point) {
            for (const Shown& other : shown)
                if (other.Faction != s.Faction && other.Rect.Contains(point)) return true;
            for (Int2Pair flash : flashes)
                if (std::abs(flash.X - point.X) <= 12 && std::abs(flash.Y - point.Y) <= 12) return true;
            return false;
        };
        std::map<std::string, int32_t> buildings;
        int32_t vehicles = 0;
        for (const Shown& s : shown) {
            const bool building = IsBuilding(s.Kind);
            if (!building && !vehiclesToo) continue;
            if (building)
                ++buildings[s.Faction];
            else
                ++vehicles;
            auto colour = [&](Rgb c) { return IsOwnerColour(s.Colour, c); };
            if (covered(s, s.Centre) && (!building || covered(s, s.Lower))) continue;
            const bool seen = frame.Near(s.Centre, 1, colour) || (building && frame.Near(s.Lower, 1, colour));
            EXPECT_TRUE(seen) << frame.Label << " (" << frame.File << "): " << s.Kind << " #" << s.Id << " at "
                              << s.Centre.X << "," << s.Centre.Y << " shows not its owner's colour";
        }
        EXPECT_GE(buildings["crimson"], 1) << frame.Label;
        EXPECT_GE(buildings["azure"], 1) << frame.Label;
        if (vehiclesToo) {
            EXPECT_GE(vehicles, 2) << frame.Label;
        }
    }

    // Every damaged entity shows its health bar along the top of its
    // decoration rectangle, filled from the left in the colour of its
    // damage (entities as good as dead, whose fill is too short to find,
    // are not asked).
    void ExpectHealthBarsOfTheDamaged(const WorldRenderer& presenter, const SimulationWorld& world, const Frame& frame,
                                      int32_t& damaged) {
        const Viewport& view = presenter.Viewport();
        for (const auto& [id, entity] : world.EntitiesById()) {
            const auto* health = entity->GetOrDefault<Common::Health>();
            const auto* host = entity->GetOrDefault<Common::BoundsDecorationHost>();
            if (!entity->InWorld() || health == nullptr || host == nullptr || health->IsDead()) continue;
            if (health->HitPoints() == health->MaxHitPoints() || 5 * health->HitPoints() < health->MaxHitPoints())
                continue;
            ++damaged;
            const IntRect rect = host->DecorationRect(*entity, presenter);
            const Int2Pair start = view.WorldToScreenScaled(Int2Pair(rect.X + 1, rect.Y));
            const ArgbColor fill = Common::DamageStateColour(entity->DamageState());
            const Rgb colour{fill.R(), fill.G(), fill.B()};
            const Int2Pair at(start.X + 1, start.Y - 3);
            EXPECT_TRUE(frame.Near(at, 1, [&](Rgb c) { return c.R == colour.R && c.G == colour.G && c.B == colour.B; }))
                << frame.File << ": " << entity->Descriptor()->Name() << " #" << id << " at " << health->HitPoints()
                << " of " << health->MaxHitPoints() << " shows no health bar at " << at.X << "," << at.Y;
        }
    }

    // The ore cells are covered in the ore's colour, and the rest of the
    // map hardly at all.
    void ExpectOreOverItsCells(const WorldRenderer& presenter, const SimulationWorld& world, const Frame& frame) {
        const auto* field = world.WorldEntity()->GetOrDefault<Common::ResourceFieldLayer>();
        ASSERT_NE(field, nullptr);
        const GridMap& map = *world.Map();
        std::vector<bool> inOre(static_cast<std::size_t>(frame.Width * frame.Height), false);
        int64_t oreArea = 0, oreInCells = 0, cells = 0;
        for (PackedCell cell : map.AllCells()) {
            if (field->GetResource(cell).Density <= 0) continue;
            ++cells;
            const Int3Position centre = map.CellCentre(cell);
            const Int2Pair a = OnScreen(presenter, centre - Int3Offset(512, 512, 0));
            const Int2Pair b = OnScreen(presenter, centre + Int3Offset(512, 512, 0));
            for (int32_t y = std::max(a.Y, 0); y < std::min(b.Y, frame.Height); ++y)
                for (int32_t x = std::max(a.X, 0); x < std::min(b.X, frame.Width); ++x) {
                    inOre[static_cast<std::size_t>(y * frame.Width + x)] = true;
                    ++oreArea;
                    if (IsOre(frame.At(x, y))) ++oreInCells;
                }
        }
        int64_t oreElsewhere = 0;
        for (int32_t y = 0; y < frame.Height; ++y)
            for (int32_t x = 0; x < frame.Width; ++x)
                if (!inOre[static_cast<std::size_t>(y * frame.Width + x)] && IsOre(frame.At(x, y))) ++oreElsewhere;
        ASSERT_GT(cells, 20) << "the Duel has its ore fields";
        EXPECT_GT(oreInCells * 5, oreArea) << frame.Label << ": a fifth or more of the ore cells' pixels are ore";
        EXPECT_LT(oreElsewhere * 10, oreInCells) << frame.Label << ": hardly any ore outside its cells";
    }

    Platforms::PlatformService platform_;
    QuadBatchRenderer* renderer_ = nullptr;
    std::unique_ptr<RendererWorldTarget> target_;
    ViewSizeDefaults viewSettings_;
    GraphicsSettings presenterSettings_;
    NoWidgets widgets_;
    SuspendedInputHandler input_{widgets_};
    fs::path folder_;
};

TEST_F(DuelMatchFrames, TheWatchedMatchShowsItsBuildingsVehiclesOreAndShots) {
    auto content = std::make_shared<Common::HeadlessMatchContent>(MatchSettings().ContentFolder);
    const Common::HeadlessMatchResult plain = Common::HeadlessMatchRunner(MatchSettings(), content).Run();

    Common::HeadlessMatchRunner runner(MatchSettings(), content);
    WorldRenderer* presenter = nullptr;
    runner.SetPresentation([&](std::unique_ptr<SimulationWorld> world) {
        auto made = std::make_unique<WorldRenderer>(std::move(world), *target_, viewSettings_, presenterSettings_,
                                                    std::make_unique<RendererPaletteBank>());
        presenter = made.get();
        return made;
    });
    std::vector<Frame> frames;
    std::optional<int32_t> builtTick;
    bool fought = false;
    int32_t impactsSeen = 0;
    std::vector<int32_t> shownHashes;
    int32_t damaged = 0;
    runner.SetTickObserver([&](SimulationWorld& world, int32_t tick) {
        shownHashes.push_back(world.SyncHash());
        if (tick == 1) presenter->Viewport().ShowWholeMap();
        // Both sides have a building beside their headquarters.
        if (!builtTick) {
            std::map<std::string, int32_t> buildings;
            for (const auto& [id, entity] : world.EntitiesById())
                if (entity->InWorld() && entity->Owner() != nullptr && IsBuilding(entity->Descriptor()->Name()))
                    ++buildings[entity->Owner()->FactionName()];
            if (buildings["crimson"] >= 2 && buildings["azure"] >= 2) builtTick = tick;
        }
        std::vector<const Common::PositionedSpriteEffect*> impacts;
        for (const auto& effect : world.Effects())
            if (const auto* impact = dynamic_cast<const Common::PositionedSpriteEffect*>(effect.get());
                impact != nullptr && impact->Started())
                impacts.push_back(impact);

        std::optional<std::string> label;
        if (tick == 1) label = "start";
        if (builtTick && tick == *builtTick + RiseTicks) label = "built";
        if (tick == EarlyTick) label = "5s";
        if (tick == MinuteTick) label = "60s";
        // The second tick of the first impacts, when their flash is at its brightest.
        if (!impacts.empty() && ++impactsSeen == 2 && !fought) label = "fight";
        if (!label) return;
        frames.push_back(Draw(*presenter, *label, tick));
        const Frame& frame = frames.back();
        ASSERT_EQ(frame.Width, WindowWidth);
        ASSERT_EQ(frame.Height, WindowHeight);
        std::vector<Int2Pair> flashes;
        for (const Common::PositionedSpriteEffect* impact : impacts)
            flashes.push_back(OnScreen(*presenter, impact->Position()));
        ExpectFactionsWhereTheyStand(*presenter, world, frame, *label == "60s" || *label == "fight", flashes);
        ExpectOreOverItsCells(*presenter, world, frame);
        ExpectHealthBarsOfTheDamaged(*presenter, world, frame, damaged);
        if (*label == "fight") {
            fought = true;
            for (Int2Pair at : flashes)
                EXPECT_TRUE(frame.Near(at, 2, IsFlash))
                    << frame.File << ": no flash at the impact at " << at.X << "," << at.Y;
        }
        if (fought) throw SeenEnough{};
    });
    try {
        (void)runner.Run();
    } catch (const SeenEnough&) {
    }

    std::vector<std::string> labels;
    for (const Frame& frame : frames) labels.push_back(frame.Label);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "built"), labels.end());
    EXPECT_TRUE(fought) << "the match had no fight before tick " << TickLimit;
    EXPECT_GE(damaged, 1) << "a fight leaves damage";
    auto find = [&](const char* label) {
        return std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.Label == label; });
    };
    ASSERT_NE(find("5s"), frames.end());
    ASSERT_NE(find("60s"), frames.end());
    EXPECT_NE(find("5s")->Pixels, find("60s")->Pixels) << "the picture moves with the match";
    for (const Frame& frame : frames) EXPECT_TRUE(fs::is_regular_file(frame.File)) << frame.File;

    // Drawing the world changed nothing of what it computed.
    ASSERT_LE(shownHashes.size(), plain.TickHashes.size());
    for (std::size_t i = 0; i < shownHashes.size(); ++i)
        ASSERT_EQ(shownHashes[i], plain.TickHashes[i]) << "tick " << i + 1;
}

} // namespace DuelMatchFramesTests
} // namespace Veltor
