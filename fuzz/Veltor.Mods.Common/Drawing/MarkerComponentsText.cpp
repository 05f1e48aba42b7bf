// Arbitrary bytes as data-tree text of the marker and feedback components:
// "Ambient", "Alert", "ChargeBar", "Checkbox", "TargetFlash" and
// "HighlightList" entries load into their configurations, or the text is
// refused with the data-tree errors; a loaded configuration then passes its
// own checks or refuses with ContentError. Nothing else may raise. The
// accepted highlight settings then drive a few markers through their life.
// So do the selection feedback's: "DecorationHost", "Decoration" (a marker
// on the decoration base: anchor, margin, offsets and blink patterns by
// condition), "ChargeTimerBar", "ProgressBar", "QueueBar" and "WeaponBar"
// load, pass the rules' checks or refuse with ContentError, and then a
// selected entity carrying them all is drawn for 50 frames.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/DrawItems/BoxBracketsItem.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/AmbientSoundEmitterConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHost.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHostConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeBarConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeProgressBarConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBoundsConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ProgressBarConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/QueueProgressBarConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/WeaponDelayBarConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"
#include "Veltor.Mods.Common/MatchOptions/LobbyCheckboxGrantConfig.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightListConfig.h"
#include "Veltor.Mods.Common/Notifiers/DiscoveryAlertConfig.h"
#include "Veltor.Mods.Common/World/CommandTargetFlashConfig.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "FixtureParts.h"
#include "FuzzSupport.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <cstddef>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

using namespace Veltor;
using namespace Veltor::Common;

namespace MarkerComponentsText {

// A component made by a function, for the fixture's parts.
class MadeConfig final : public ComponentConfig {
public:
    // Takes over the function, which is called anew for each Create, so it must return a fresh
    // component every time.
    explicit MadeConfig(std::function<std::unique_ptr<Object>()> make) : make_(std::move(make)) {}
    // The context is ignored; a part that needs its entity cannot be made this way and needs its
    // own configuration, as MarkConfig has.
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return make_(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<MadeConfig>("FuzzMarkerMadeConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::function<std::unique_ptr<Object>()> make_;
};

// A decoration that marks the point it is given.
class MarkConfig final : public DecorationComponentConfig {
public:
    // Only declared here, because the body needs the complete Mark type, which in turn takes a
    // MarkConfig.
    std::unique_ptr<Object> Create(EntityInitContext& init) const override;
    static const TypeInfo& StaticType() {
        // No field is described here. What a "Decoration" entry can set comes from the described
        // base, so the base link must stay.
        static const TypeInfo& info =
            TypeInfo::Describe<MarkConfig>("FuzzDecorationMarkConfig").Base<DecorationComponentConfig>();
        return info;
    }
    // Load passes its target on as a plain Object, and this override is what leads from there to
    // the concrete type's description.
    const TypeInfo& Type() const override { return StaticType(); }
};

class Mark final : public DecorationComponent {
public:
    Mark(const SimEntity& entity, const MarkConfig& config) : DecorationComponent(entity, config) {}
    // A coroutine whose body runs only when the caller asks for an item. It uses nothing but the
    // point, which is passed by value and so kept in the coroutine's frame. It yields a single 1 x
    // 1 box there, so the base's placement work is run with little drawing of its own.
    Generator<RenderablePtr> RenderAt(const SimEntity&, WorldRenderer&, Int2Pair point) override {
        co_yield std::make_shared<const BoxBracketsItem>(Int3Position(), IntRect(point.X, point.Y, 1, 1),
                                                         ArgbColor(0xFFFFFFFFu));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Mark>("FuzzDecorationMark").Base<DecorationComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

std::unique_ptr<Object> MarkConfig::Create(EntityInitContext& init) const {
    return std::make_unique<Mark>(init.Entity(), *this);
}

// Stands in for a window: a fixed size, and requests to resize the world buffer are ignored.
struct Target final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {1024, 768}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

// The feedback configurations as the text left them.
struct Feedback {
    // Shared pointers, because Draw puts these same objects into the unit's descriptor. A
    // configuration the text never mentions keeps its defaults and is still drawn.
    std::shared_ptr<BoundsDecorationHostConfig> host = std::make_shared<BoundsDecorationHostConfig>();
    std::shared_ptr<MarkConfig> mark = std::make_shared<MarkConfig>();
    std::shared_ptr<ChargeBarConfig> charge = std::make_shared<ChargeBarConfig>();
    std::shared_ptr<ProgressBarConfig> progress = std::make_shared<ProgressBarConfig>();
    std::shared_ptr<QueueProgressBarConfig> queue = std::make_shared<QueueProgressBarConfig>();
    std::shared_ptr<WeaponDelayBarConfig> weapon = std::make_shared<WeaponDelayBarConfig>();

    // Returns false for a key that is not one of its six, and leaves everything untouched. A
    // loading error is not caught here but passes to the caller's Attempt, which then gives up on
    // the whole text.
    bool Load(std::string_view key, const TextNode& node) {
        Object* target = nullptr;
        if (key == "DecorationHost") target = host.get();
        if (key == "Decoration") target = mark.get();
        if (key == "ChargeTimerBar") target = charge.get();
        if (key == "ProgressBar") target = progress.get();
        if (key == "QueueBar") target = queue.get();
        if (key == "WeaponBar") target = weapon.get();
        if (target == nullptr) return false;
        TypedObjectLoader::LoadFieldsFromTextNode(*target, node);
        return true;
    }

    // The rules' checks, then 50 frames of a selected entity carrying it all.
    void Draw() const {
        auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
        // The world entity must carry a SelectionSet, since the unit is added to it below.
        descriptors->Set("world", EntityDescriptor::FromConfigs("world", {std::make_shared<MadeConfig>([] {
                                                                    return std::make_unique<SelectionSet>();
                                                                })}));
        // The fixture parts give the unit a position and make it visible, and the bounds
        // configuration joins them ahead of the six that the text may have changed.
        descriptors->Set(
            "unit",
            EntityDescriptor::FromConfigs(
                "unit", {std::make_shared<MadeConfig>([] {
                             return std::make_unique<Fuzzing::StandingPart>(
                                 Int3Position(4 * 1024 + 512, 4 * 1024 + 512, 0));
                         }),
                         std::make_shared<MadeConfig>([] { return std::make_unique<Fuzzing::SeenByAll>(); }),
                         std::make_shared<InteractionBoundsConfig>(), host, mark, charge, progress, queue, weapon}));
        // The built rule set is thrown away; this step only lets the rules refuse the
        // configurations. The weapon table is passed as an empty table, not as null. After a
        // refusal nothing is drawn.
        const bool checked = Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
            auto none = std::make_shared<const RuleSet::Table>();
            (void)RuleSet::Create(descriptors, none, none, none, none, nullptr,
                                  std::make_shared<const RuleSet::RawTable>(),
                                  std::make_shared<RuleSet::WeaponTable>());
        });
        if (!checked) return;

        // From here on, order of declaration matters: the lookup refers to the descriptors, the
        // content to the lookup, and the renderer to the target and settings. Each is declared
        // before its user and so destroyed after it.
        ReadOnlyLookup lookup(*descriptors);
        Veltor::Testing::DescriptorMapContent content(lookup, "TileSize: 60,30\n");
        Target target;
        ViewSizeDefaults viewSettings;
        GraphicsSettings graphicsSettings;
        WorldRenderer renderer(std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(content, 8, 8, "0,0,8,8"),
                                                                 nullptr, WorldKind::Match),
                               target, viewSettings, graphicsSettings);
        // The renderer owns the world, so this reference is good only as long as the renderer
        // lives.
        SimulationWorld& world = renderer.World();
        const std::shared_ptr<SimEntity> unit = world.CreateEntity(true, "unit", TypeIndexedSet{});
        // Done before the first frame, so every frame is drawn with the unit selected.
        world.WorldEntity()->Get<SelectionSet>().Add(*unit);
        BoundsDecorationHost& drawn = unit->Get<BoundsDecorationHost>();
        for (int32_t frame = 0; frame < 50; ++frame) {
            // The number advances from 0 to 49 without the world being ticked, so anything that
            // depends on the frame number changes between draws while the simulation stands still.
            world.SetFrameNumber(frame);
            (void)drawn.ScreenRenderables(*unit, renderer);
            // Goes over every component that reports progress, whichever configuration made it.
            // The check rejects NaN and infinity, such as a floating-point division by a zero
            // duration would give; it does not demand a value between 0 and 1.
            for (const ProgressDisplay& bar : unit->All<ProgressDisplay>())
                Fuzzing::Check(std::isfinite(bar.ProgressFraction()));
        }
    }
};

} // namespace MarkerComponentsText

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // These are plain locals because they never enter a descriptor, unlike the shared ones inside
    // Feedback.
    AmbientSoundEmitterConfig ambient;
    // Set before loading, so a text that names no sounds still leaves one in the list, while a
    // text that does can replace it.
    ambient.Sounds = {"hum"};
    DiscoveryAlertConfig alert;
    ChargeProgressBarConfig bar;
    LobbyCheckboxGrantConfig checkbox;
    CommandTargetFlashConfig flash;
    TimedHighlightListConfig highlights;
    MarkerComponentsText::Feedback feedback;
    // One Attempt covers all entries, so a refusal in any of them ends the run, even if earlier
    // entries loaded well.
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            if (key == "Ambient") TypedObjectLoader::LoadFieldsFromTextNode(ambient, entry.Node());
            if (key == "Alert") TypedObjectLoader::LoadFieldsFromTextNode(alert, entry.Node());
            // Easy to mix up: "ChargeBar" fills a ChargeProgressBarConfig here, while
            // "ChargeTimerBar" in Feedback fills a ChargeBarConfig.
            if (key == "ChargeBar") TypedObjectLoader::LoadFieldsFromTextNode(bar, entry.Node());
            if (key == "Checkbox") TypedObjectLoader::LoadFieldsFromTextNode(checkbox, entry.Node());
            if (key == "TargetFlash") TypedObjectLoader::LoadFieldsFromTextNode(flash, entry.Node());
            if (key == "HighlightList") TypedObjectLoader::LoadFieldsFromTextNode(highlights, entry.Node());
            (void)feedback.Load(key, entry.Node());
        }
    });
    if (!loaded) return 0;
    (void)Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { ambient.Validate(); });
    (void)Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { flash.Validate(); });
    (void)flash.MarkerSequenceFor("Attack", 1);
    // Runs whatever the two Validate calls above decided, since their results are dropped. Draw
    // makes its own check of the feedback configurations and returns early if they are refused.
    feedback.Draw();

    TimedHighlightList list(highlights);
    // The two markers are opposites: this one's condition always holds and its last argument is 0,
    // the next one's never holds and its last argument is 3. The checks after the loop expect this
    // one alone to be left after eight ticks.
    auto kept = list.Add([] { return true; }, {1, 2, 0}, ArgbColor(0xFFFF0000u), 0);
    (void)list.Add([] { return false; }, {3, 4, 0}, ArgbColor(0xFF00FF00u), 3);
    for (int tick = 0; tick < 8; ++tick) {
        // The points are walked after every tick, so they are worked out for each stage of the
        // marker's life and not just at its start.
        list.Tick();
        for (const Float2Vector p : kept->Points(0.0f, 0.0f)) (void)p;
        // The radius may reach the configured end value but must not fall below it on any of the
        // eight ticks, whatever values the text gave.
        Fuzzing::Check(kept->Radius >= highlights.EndRadius);
    }
    Fuzzing::Check(list.Markers().size() == 1);
    // Removal goes by address. The handle in kept still holds the marker, so the pointer is valid
    // during the call, and the list must be empty afterwards.
    list.Remove(kept.get());
    Fuzzing::Check(list.Markers().empty());
    return 0;
}
