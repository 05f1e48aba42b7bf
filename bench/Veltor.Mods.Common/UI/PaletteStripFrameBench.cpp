// A frame of the match screen's charge palette and production strip: the
// palette's rebuild and draw over 12 charge timers, and the draw of a
// production strip of 20 cells (20 factories, each at the head of another
// item), against building the same icon lists from sprites, palettes and
// texts looked up beforehand and drawing them. Drawing goes to a target
// that draws nothing; the texts to a font that only sums.
//
// Ours reports "allocs", the heap allocations per frame.

#if __has_include("TestSupport/Graphics/RecordingGraphics.h")

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/RendererPaletteBank.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/UI/Palette/ChargeTimerPaletteControl.h"
#include "Veltor.Mods.Common/UI/Stats/IconStripLayout.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Stats/ProductionStrip.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/RecordingGraphics.h"
#include "Veltor.Mods.Common/Abilities/ChargeWorld.h"
#include "Veltor.Mods.Common/Helpers/OfferedSequences.h"
#include "Veltor.Mods.Common/UI/Palette/ProductionPaletteWorld.h"

#include "AllocationCounter.h"
#include "NullDrawTarget.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace PaletteStripFrameBench {

using namespace Veltor;
using namespace Veltor::Common;
namespace EngineFixtures = Veltor::Testing;
namespace RulesFixtures = Veltor::Common::Testing;

// The scene is built from these counts, and PreloadReference checks the finished icon lists
// against them.
constexpr int TimerCount = 12;
constexpr int CellCount = 20;

// Describes the pictures the scene needs: a clock of 8 frames, one picture for all charge timers,
// and one for each item from k0 to k19. The item names must match the descriptors in MakeQueues,
// because the strip's pictures are looked up by item name.
std::string Images() {
    std::string text = "clock:\n    idle:\n        Length: 8\nicon:\n    charge:\n        Length: 1\n";
    for (int i = 0; i < CellCount; ++i) text += "k" + std::to_string(i) + ":\n    icon:\n        Length: 1\n";
    return text;
}

// Five pixels a byte, lines 10 high; drawing sums the place.
class SummingFace final : public LabelFace {
public:
    // A text of five characters, such as "01:40", measures 25 by 10.
    Int2Pair Measure(std::string_view text) const override { return {static_cast<int32_t>(text.size()) * 5, 10}; }
    void DrawTextWithContrast(std::string_view text, ArgbColor, ArgbColor, ArgbColor, int32_t, float x,
                              float y) const override {
        // Adding up the arguments gives each draw a visible effect at almost no cost. The
        // benchmarks hand the sum to DoNotOptimize at the end, so the calls and their arguments
        // cannot be optimised away.
        sum += x + y + static_cast<float>(text.size());
    }
    int32_t TopOffset() const override { return 0; }
    void DrawPlain(std::string_view text, ArgbColor, float x, float y) const override {
        sum += x + y + static_cast<float>(text.size());
    }
    void DrawShadowed(std::string_view text, ArgbColor, ArgbColor, ArgbColor, int32_t, float x,
                      float y) const override {
        sum += x + y + static_cast<float>(text.size());
    }
    // Mutable because the drawing methods are const.
    mutable float sum = 0;
};

class OneFace final : public LabelFonts {
public:
    // Every font name leads to the same face, so the result is not null and both sides draw their
    // texts into one sum.
    const LabelFace* Find(std::string_view) const override { return &face; }
    SummingFace face;
};

// No files: the palette's texts stay their keys.
class NoFiles final : public ReadOnlyFileSystem {
public:
    // There is no stream to return, so opening by name has to fail with an exception. TryOpen
    // reports the same by returning false and leaves its output argument as it was.
    std::unique_ptr<Stream> Open(std::string_view name) const override { throw FileNotFoundError(std::string(name)); }
    bool TryOpen(std::string_view, std::unique_ptr<Stream>&) const override { return false; }
    bool Exists(std::string_view) const override { return false; }
};

struct FixedTarget final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {1024, 768}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

struct Scene {
    // The global services come first, then the renderer, then the two worlds with timers and
    // queues, and last the controls that are built over those worlds. PreloadReference runs at the
    // end because it draws the finished controls.
    Scene() {
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, GraphicsSettings()));
        platform.window->graphics.recordVertices = false;
        UiDrawTarget::Install(&drawTarget);
        LabelFonts::Install(&fonts);
        Localization::Shared().Initialize("en", {}, NoFiles());

        table.Add("world", EntityDescriptor::FromConfigs("world", {}));
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<EngineFixtures::DescriptorMapContent>(*descriptors, "TileSize: 60,30\n");
        // This small world serves only the renderer. The timers and the queues run in worlds of
        // their own, and the two controls read those while drawing through this renderer.
        renderer = std::make_unique<WorldRenderer>(
            std::make_unique<SimulationWorld>(EngineFixtures::LoadTestMap(*content, 8, 8, "0,0,8,8"), nullptr,
                                              WorldKind::Match),
            target, viewSettings, graphics, std::make_unique<RendererPaletteBank>());
        // 256 entries of opaque black. The colours do not matter, since the draw target draws
        // nothing, but PreloadReference needs the palette to be there under this name.
        const std::vector<uint32_t> colours(256, 0xFF000000u);
        renderer->AddPalette("chrome", std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false,
                             false);

        // Has to run before the palette control is made, which takes the timers' world and
        // manager.
        MakeTimers();
        MakeQueues();

        palette = std::make_shared<ChargeTimerPaletteControl>(timers.World(), *renderer);
        palette->Manager = timers.manager;
        palette->ReadyText = "READY";
        palette->HoldText = "ON HOLD";
        palette->Horizontal = true;
        WidgetArgs args;
        palette->Initialize(args);

        // The strip is placed in a parent beside a sibling with the id that IconStripLayout names,
        // and the parent in a grandparent. All of it is in place before the first draw.
        grandparent = std::make_shared<ContainerWidget>();
        parent = std::make_shared<ContainerWidget>();
        auto sibling = std::make_shared<ContainerWidget>();
        sibling->Id = std::string(IconStripLayout::SiblingId);
        strip = std::make_shared<ProductionStrip>(queues.w.World(), *renderer);
        // Looks the participant up on each call instead of storing it. It captures this, so the
        // scene must stay where it was built.
        strip->Participant = [this] { return queues.w.ally; };
        strip->Bounds = IntRect(10, 100, 0, 24);
        parent->AddChild(sibling);
        parent->AddChild(strip);
        grandparent->AddChild(parent);
        PreloadReference();
    }
    // The controls refer to the renderer, so they are released before it is disposed. The
    // installed fonts and draw target are members of this scene and are therefore uninstalled
    // here, before the members are destroyed.
    ~Scene() {
        palette.reset();
        strip.reset();
        parent.reset();
        grandparent.reset();
        renderer->Dispose();
        LabelFonts::Install(nullptr);
        UiDrawTarget::Install(nullptr);
        QuadBatchRenderer::Uninstall();
        PlatformPaths::ResetForTesting();
    }
    // Callbacks hold this and global services point at members, so a copy would share state with
    // the scene it came from.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void MakeTimers() {
        // Added before Start, so that the world is created with the sequences the icons are taken
        // from.
        timers.w.worldParts.push_back([this] { return sequences.Part(); });
        for (int i = 0; i < TimerCount; ++i) {
            auto config = std::make_shared<RulesFixtures::PlainAbilityConfig>();
            config->CommandName = "ability" + std::to_string(i);
            // Charges last 100 to 111 ticks, far longer than the three ticks run below, so the
            // timers are measured while charging and not when ready.
            config->ChargeTicks = 100 + i;
            // The reverse of the creation order: caster0 gets 12 and caster11 gets 1. Ordering the
            // icons by it therefore has something to rearrange.
            config->Ordering = TimerCount - i;
            config->SymbolSequence = "charge";
            config->EvaluateDefaultConditions();
            timers.w.AddDescriptor("caster" + std::to_string(i), {config});
        }
        timers.Start();
        for (int i = 0; i < TimerCount; ++i) timers.Make("caster" + std::to_string(i), timers.w.viewer);
        timers.Tick(3);
    }
    // Makes 20 factories and gives each a different item, so that every item is at the head of a
    // queue. Descriptors are added before Start, and the factories are made after it.
    void MakeQueues() {
        queues.w.worldParts.push_back([this] { return sequences.Part(); });
        for (int i = 0; i < CellCount; ++i) {
            auto producible = std::make_shared<ProducibleConfig>();
            producible->QueueTypes = {"vehicle"};
            producible->PaletteOrder = CellCount - i;
            // Long compared with the single tick run after the commands, so the items are still in
            // production when they are drawn.
            producible->BuildDuration = 1000;
            queues.w.AddDescriptor("k" + std::to_string(i), {producible});
        }
        queues.Start();
        std::vector<SimEntity*> factories;
        for (int i = 0; i < CellCount; ++i) factories.push_back(queues.Make("factory", queues.w.ally));
        queues.Settle();
        for (int i = 0; i < CellCount; ++i) {
            CommandRecord start = CommandRecord::CreateBasic(std::string(ProductionQueue::StartCommand),
                                                             factories[i]->shared_from_this(), false);
            // Factory i is told to build item "k" and i, the name under which both the descriptor
            // and the picture were registered.
            start.SetTargetText("k" + std::to_string(i));
            start.SetExtraData(1);
            factories[i]->DeliverCommand(start);
        }
        // Lets the world advance once after the commands, before the strip reads the queues.
        queues.w.World().Tick();
    }

    // The reference's inputs: each icon's sprite, palette and place, and
    // the clock's frames.
    struct Preloaded {
        std::shared_ptr<const SpriteFrame> Sprite;
        std::shared_ptr<PaletteReference> Palette;
        IntRect Rect;
        int32_t Remaining = 0;
        int32_t Total = 0;
    };
    void PreloadReference() {
        // The icon lists read below are filled by the rebuild and by the strip's draw, so both
        // have to run first.
        palette->Rebuild();
        strip->DrawPassA();
        const std::shared_ptr<PaletteReference> chrome = renderer->CachedPaletteRef("chrome");
        for (const ChargeTimerPaletteIcon& icon : palette->Icons())
            paletteIcons.push_back(
                {icon.Sprite, icon.IconPalette, icon.Rect, icon.Entry->Remaining(), icon.Entry->ChargeTicks()});
        for (const ProductionStripIcon& icon : strip->Icons()) {
            SpriteAnimation picture(*queues.w.World().Map(), sequences.Cache(), icon.Item->Name());
            picture.Play("icon");
            // The strip's icons give only a position, so the size is filled in here. The
            // reference's drawing reads just X and Y.
            stripIcons.push_back({picture.CurrentSprite(), chrome, IntRect(icon.Position.X, icon.Position.Y, 32, 24),
                                  icon.Item->FramesLeft(), icon.Item->FramesTotal()});
        }
        SpriteAnimation clock(*queues.w.World().Map(), sequences.Cache(), "clock");
        clock.PlayRepeating("idle");
        // Takes the current picture before each tick, so the list begins with the clock's starting
        // frame. It gets one entry for each step of the sequence, 8 with Images().
        for (int i = 0; i < clock.SequenceLength(); ++i) {
            clockFrames.push_back(clock.CurrentSprite());
            clock.Tick();
        }
        // Missing icons would make both benchmarks faster without any other sign, so the scene
        // refuses to be built.
        if (paletteIcons.size() != TimerCount || stripIcons.size() != CellCount)
            throw InvalidOperationError("The scene lacks icons.");
    }

    EngineFixtures::RecordingPlatform platform;
    Bench::NullDrawTarget drawTarget;
    OneFace fonts;
    // Declared before the two worlds, whose callbacks read it, so it exists before them and is
    // destroyed after them.
    RulesFixtures::OfferedSequences sequences{Images().c_str()};
    RulesFixtures::ChargeWorld timers;
    RulesFixtures::ProductionPaletteWorld queues;
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> descriptors;
    std::unique_ptr<EngineFixtures::DescriptorMapContent> content;
    FixedTarget target;
    ViewSizeDefaults viewSettings;
    GraphicsSettings graphics;
    std::unique_ptr<WorldRenderer> renderer;
    std::shared_ptr<ChargeTimerPaletteControl> palette;
    std::shared_ptr<ContainerWidget> grandparent, parent;
    std::shared_ptr<ProductionStrip> strip;
    std::vector<Preloaded> paletteIcons, stripIcons;
    std::vector<std::shared_ptr<const SpriteFrame>> clockFrames;
};

void PaletteStripFrameOurs(benchmark::State& state) {
    Scene scene;
    int64_t allocated = 0;
    for (auto _ : state) {
        // Counts only what the frame itself allocates; the scene's setup is left out.
        const int64_t before = VeltorBench::AllocationsSoFar();
        // The tick comes before the draw, so each frame draws icons brought up to date in that
        // same frame. The strip needs no tick here, only its draw.
        scene.palette->Tick();
        scene.palette->DrawPassA();
        scene.strip->DrawPassA();
        allocated += VeltorBench::AllocationsSoFar() - before;
    }
    benchmark::DoNotOptimize(scene.fonts.face.sum);
    // The total is divided by the number of iterations: 3000 allocations over 1000 frames would be
    // shown as 3.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

// The same icons as lists built each frame from what was looked up before,
// each drawn with its clock frame and its text.
void PaletteStripFrameReference(benchmark::State& state) {
    Scene scene;
    // Points into the preloaded lists and the clock's frames. Neither changes during the loop, so
    // the pointers stay valid.
    struct Icon {
        const Scene::Preloaded* From;
        const SpriteFrame* Clock;
        Float3Vector At;
    };
    std::vector<Icon> icons;
    const int32_t frames = static_cast<int32_t>(scene.clockFrames.size());
    const int32_t timestep = scene.timers.World().Timestep();
    for (auto _ : state) {
        for (const std::vector<Scene::Preloaded>* list : {&scene.paletteIcons, &scene.stripIcons}) {
            // Clearing keeps the capacity, so once the vector has grown to the longer list it
            // allocates no more.
            icons.clear();
            for (const Scene::Preloaded& p : *list) {
                // Scales the elapsed part to the frames 0 to 7 and rounds down: with a total of
                // 100 and 50 remaining, 7 * 50 / 100 gives 3, and with none remaining it gives 7.
                // A total of 0 goes straight to the last frame, which avoids a division by zero.
                const int32_t frame = p.Total == 0 ? frames - 1 : (frames - 1) * (p.Total - p.Remaining) / p.Total;
                icons.push_back({&p,
                                 scene.clockFrames[static_cast<std::size_t>(std::clamp(frame, 0, frames - 1))].get(),
                                 Float3Vector(static_cast<float>(p.Rect.X), static_cast<float>(p.Rect.Y), 0.0f)});
            }
            // A second pass over the finished list, so that building and drawing stay separate
            // steps as in the controls.
            for (const Icon& icon : icons) {
                UiDrawTarget::Current().DrawPaletteSprite(*icon.From->Sprite, icon.From->Palette.get(), icon.At, 1.0f);
                // Drawn after the icon at the same place, so the clock lies over it, and the text
                // follows on top.
                UiDrawTarget::Current().DrawPaletteSprite(*icon.Clock, icon.From->Palette.get(), icon.At, 1.0f);
                const std::string text = FormatTicksAsClock(icon.From->Remaining, timestep);
                scene.fonts.face.DrawTextWithContrast(text, ArgbColor(0xFFFFFFFFu), ArgbColor(0xFF000000u),
                                                      ArgbColor(0xFFFFFFFFu), 1, icon.At.X, icon.At.Y);
            }
        }
    }
    benchmark::DoNotOptimize(scene.fonts.face.sum);
}

BENCHMARK(PaletteStripFrameOurs)->Name("PaletteStripFrame/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(PaletteStripFrameReference)->Name("PaletteStripFrame/Reference")->Unit(benchmark::kMicrosecond);

} // namespace PaletteStripFrameBench

#endif
