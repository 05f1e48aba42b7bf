/*
 * Checks a colour picker configuration in two halves: how colours are judged, clamped, redrawn and
 * taken from presets, and how its two drop-down panels are opened and wired. The first half calls
 * the configuration directly with seeded generators and counts their draws, so a change in the
 * number of draws fails a test. The second half installs a fake loader in the shared WidgetRoot,
 * lets the picker open a panel on a fake button, and then calls the functions the picker left in
 * the swatches, buttons or loading arguments. Those tests end by resetting the root, since the
 * loader is a local.
 */
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourSwatch.h"
#include "Veltor.Mods.Common/UI/Previews/EntityPreviewWidget.h"
#include "Veltor.Mods.Common/Match/PreviewValueSource.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ColourPickerTests {

using Colours = std::vector<ArgbColor>;
constexpr ArgbColor Black(0xFF000000);
constexpr ArgbColor Red(0xFFFF0000);

// The comparison is strict: a colour is too similar when its distance to a member of the set is
// below the threshold. Black and red are 402.87 apart, so 403 catches the pair and 402 does not.
// The same strictness lets a threshold of 0 accept a colour that is already in the set, whose
// distance is 0.
TEST(ColourPickerTest, TheRedmeanDistanceDecidesWhatIsTooSimilar) {
    struct Case {
        ArgbColor colour;
        Colours set;
        int32_t threshold;
        bool similar;
    };
    // An empty set rejects nothing. In the last row the grey is far from black but only two steps
    // per channel from 0x828282, so one close member is enough even when it is not the first.
    const std::vector<Case> cases = {
        {Black, {Red}, 80, false}, // about 402.87 apart
        {Black, {Red}, 403, true},
        {Black, {Red}, 402, false},
        {Red, {ArgbColor(0x10FF0000)}, 1, true}, // alpha does not count
        {Red, {Red}, 0, false},                  // a threshold of 0 makes nothing similar
        {Red, {}, 80, false},
        {ArgbColor(0xFF808080), {Black, ArgbColor(0xFF828282)}, 80, true},
    };
    for (const Case& c : cases) {
        ColourPickerConfig config;
        config.SimilarityThreshold = c.threshold;
        EXPECT_EQ(config.IsTooSimilar(c.colour, c.set), c.similar)
            << std::hex << c.colour.Argb << " at " << std::dec << c.threshold;
    }
}

// The hue passes through, while saturation and value are clamped to the default ranges: 1.0 comes
// down to 0.95 and 0.1 comes up to 0.3. The result is far enough from red, so the generator must
// stay untouched; an extra draw would shift the later values of whoever shares it.
TEST(ColourPickerTest, AValidRequestIsHeldInTheRangesWithoutDrawing) {
    ColourPickerConfig config;
    MtRandom random(7);
    std::vector<std::string> keys;
    const ArgbColor made = config.MakeValid(0.5f, 1.0f, 0.1f, random, Colours{Red}, Colours{},
                                            [&](std::string_view key) { keys.emplace_back(key); });
    EXPECT_EQ(made.Argb, ArgbColor::FromHsv(0.5f, 0.95f, 0.3f).Argb);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(random.TotalCount(), 0);
}

// The requested colour is itself in the set, at distance 0, so the request has to fail. When both
// sets contain it, the first one is reported and the second is not, which fixes the order of the
// checks.
TEST(ColourPickerTest, ARejectedRequestNamesTheSetThatFailed) {
    ColourPickerConfig config;
    const ArgbColor requested = ArgbColor::FromHsv(0.0f, 0.9f, 0.9f);
    struct Case {
        Colours first;
        Colours second;
        std::string_view key;
    };
    const std::vector<Case> cases = {{{requested}, {}, ColourPickerConfig::TooCloseToFirstKey},
                                     {{}, {requested}, ColourPickerConfig::TooCloseToSecondKey},
                                     {{requested}, {requested}, ColourPickerConfig::TooCloseToFirstKey}};
    for (const Case& c : cases) {
        MtRandom random(3);
        std::vector<std::string> keys;
        const ArgbColor made = config.MakeValidColour(requested, random, c.first, c.second,
                                                      [&](std::string_view key) { keys.emplace_back(key); });
        // Exactly one key is expected, however many attempts the replacement takes: the callback
        // explains the refusal of the request, not of each candidate.
        EXPECT_EQ(keys, (std::vector<std::string>{std::string(c.key)}));
        EXPECT_FALSE(config.IsTooSimilar(made, c.first) || config.IsTooSimilar(made, c.second));
        EXPECT_EQ(random.TotalCount() % 3, 0) << "three draws per attempt";
    }
}

// The threshold of 1000 lies above the largest possible distance, which is about 765 between black
// and white, so one colour in the first set is enough to refuse every candidate.
TEST(ColourPickerTest, WhenEveryCandidateFailsARandomColourFollowsKeyC) {
    ColourPickerConfig config;
    config.SimilarityThreshold = 1000; // everything is too similar to anything
    MtRandom random(11);
    std::vector<std::string> keys;
    config.MakeValid(0.2f, 0.5f, 0.5f, random, Colours{Black}, Colours{},
                     [&](std::string_view key) { keys.emplace_back(key); });
    EXPECT_EQ(keys, (std::vector<std::string>{std::string(ColourPickerConfig::NoValidColourKey)}));
    // 400 attempts of three draws are used up, then three more make the final colour, which is
    // returned although it is too similar as well: 1203 draws in all.
    EXPECT_EQ(random.TotalCount(), 3 * 400 + 3);
}

// Two generators with the same seed stand side by side: equal colours and equal counts show that
// the path without presets consumes the same draws as RandomValidColour, with none spent on
// ordering an empty list.
TEST(ColourPickerTest, PresetsAreDrawnInARandomOrderAndFallBackToARandomColour) {
    ColourPickerConfig config;
    MtRandom a(5);
    MtRandom b(5);
    EXPECT_EQ(config.RandomPresetColour(a, Colours{}, Colours{}).Argb,
              config.RandomValidColour(b, Colours{}, Colours{}).Argb)
        << "no presets: the same draws as a random valid colour";
    EXPECT_EQ(a.TotalCount(), b.TotalCount());

    const ArgbColor blue(0xFF0000FF);
    const ArgbColor green(0xFF00FF00);
    config.PresetColours = {Red, blue, green};
    for (int32_t seed = 0; seed < 4; ++seed) {
        // Red is refused by the first set and green by the second, which leaves blue. Several
        // seeds are tried because the presets are visited in a random order, and the answer must
        // not depend on which one comes up first.
        MtRandom random(seed);
        EXPECT_EQ(config.RandomPresetColour(random, Colours{Red}, Colours{green}).Argb, blue.Argb) << seed;
    }
}

// A range needs two entries, so both an empty one and a single 0.5 are refused. The config sits in
// the "world" descriptor, where creating the rules reports the fault as a ContentError; reading
// the limits directly gives the plain index error instead.
TEST(ColourPickerTest, RangesWithoutAMinimumAndMaximumFailTheRules) {
    for (const std::vector<float>& range : {std::vector<float>{}, std::vector<float>{0.5f}}) {
        auto config = std::make_shared<ColourPickerConfig>();
        config->ValueRange = range;
        auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
        descriptors->Add("world", EntityDescriptor::FromConfigs("world", {config}));
        auto none = std::make_shared<const RuleSet::Table>();
        EXPECT_THROW(
            RuleSet::Create(descriptors, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>()),
            ContentError);
        EXPECT_THROW(config->ValueLimits(), IndexOutOfRangeError);
    }
}

// Panel parts -----------------------------------------------------------

class Swatch final : public WidgetNode, public ColourSwatch {
public:
    // Keeps the two functions the picker hands over, so that a test can see whether they were set
    // and call them itself, without drawing anything.
    explicit Swatch(std::string id) { Id = std::move(id); }
    void SetColourSource(std::function<ArgbColor()> source) override { colour = std::move(source); }
    void SetHighlightTest(std::function<bool()> test) override { highlighted = std::move(test); }
    static const TypeInfo& StaticType() {
        // The description is made on the first call and shared by later ones; Type() returns the
        // same object for each instance.
        static const TypeInfo& info =
            TypeInfo::Describe<Swatch>("ColourTestSwatch").Base<WidgetNode>().Interface<ColourSwatch>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::function<ArgbColor()> colour;
    std::function<bool()> highlighted;
};

// A button whose click is unset until the picker sets it.
std::shared_ptr<ClickableControl> MakeButton() {
    auto button = std::make_shared<ClickableControl>();
    button->Id = std::string(ColourPickerConfig::SwatchButtonId);
    // Cleared on purpose: a non-empty Activated afterwards can then only come from the picker.
    button->Activated = nullptr;
    return button;
}

// A palette of twelve swatches, each with its button.
class PaletteLoader final : public WidgetLoader {
public:
    // Each load starts the two lists afresh, because they hold raw pointers into the panel just
    // built. The panel owns the swatches and each swatch owns its button, so the pointers are good
    // only while that panel lives.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode*, WidgetArgs&) override {
        EXPECT_EQ(id, ColourPickerConfig::PresetPanelId);
        auto panel = std::make_shared<WidgetNode>();
        swatches.clear();
        buttons.clear();
        for (int i = 0; i < 12; ++i) {
            // The picker finds its swatches by id, the prefix followed by an index that starts at
            // 0.
            auto swatch = std::make_shared<Swatch>(std::string(ColourPickerConfig::SwatchIdPrefix) + std::to_string(i));
            auto button = MakeButton();
            swatch->AddChild(button);
            panel->AddChild(swatch);
            swatches.push_back(swatch.get());
            buttons.push_back(button.get());
        }
        return panel;
    }
    std::vector<Swatch*> swatches;
    std::vector<ClickableControl*> buttons;
};

// Refuses a second panel while one is attached, so showing the presets twice passes only if the
// picker removes the old panel first. The close callback is ignored, as the preset test closes by
// clicking a swatch.
class DropButton final : public ChoiceButtonControl {
public:
    std::shared_ptr<WidgetNode> AttachPanel(std::shared_ptr<WidgetNode> p, std::function<void()>) override {
        if (panel != nullptr) throw InvalidOperationError("attached twice");
        panel = std::move(p);
        return panel;
    }
    void RemovePanel() override { panel.reset(); }
    std::shared_ptr<WidgetNode> panel;
};

TEST(ColourPickerTest, ThePresetDropDownShowsNinePresetsAndPicksOne) {
    PaletteLoader loader;
    WidgetRoot::Instance().SetLoader(&loader);
    ColourPickerConfig config;
    // The product wraps in 32 bits, which is harmless here, since the values only need to differ.
    // Index 0 gives 0xFF000010, index 2 gives 0xFD000030 and index 4 gives 0xFB000050.
    for (uint32_t i = 0; i < 12; ++i) config.PresetColours.push_back(ArgbColor(0xFF000010u * (i + 1)));
    std::vector<uint32_t> raised;
    config.ColourChanged.Add([&](ArgbColor c) { raised.push_back(c.Argb); });
    std::vector<uint32_t> told;
    DropButton button;

    config.ShowPresetDropDown(button, config.PresetColours[4], [&](ArgbColor c) { told.push_back(c.Argb); });
    config.ShowPresetDropDown(button, config.PresetColours[4], [&](ArgbColor c) { told.push_back(c.Argb); });
    ASSERT_NE(button.panel, nullptr) << "showing again replaces the panel";
    for (std::size_t i = 0; i < 12; ++i) {
        // The template has twelve swatches and there are twelve presets, so the limit of nine is
        // the picker's own. The last three swatches and their buttons are left unset.
        EXPECT_EQ(static_cast<bool>(loader.swatches[i]->colour), i < 9) << i;
        EXPECT_EQ(static_cast<bool>(loader.buttons[i]->Activated), i < 9) << i;
    }
    EXPECT_EQ(loader.swatches[2]->colour().Argb, config.PresetColours[2].Argb);
    // The highlight marks the swatch whose preset equals the current colour, here index 4, which
    // was passed as the selected one.
    EXPECT_TRUE(loader.swatches[4]->highlighted());
    EXPECT_FALSE(loader.swatches[2]->highlighted());

    // A click raises ColourChanged, calls the callback with the same colour and takes the panel
    // down.
    loader.buttons[2]->Activated();
    EXPECT_EQ(raised, (std::vector<uint32_t>{config.PresetColours[2].Argb}));
    EXPECT_EQ(told, raised);
    EXPECT_EQ(button.panel, nullptr);
    WidgetRoot::Instance().Reset();
}

// The chooser's template, keeping the arguments it was loaded with.
class ChooserLoader final : public WidgetLoader {
public:
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode*, WidgetArgs& a) override {
        EXPECT_EQ(id, ColourPickerConfig::ChooserPanelId);
        // A copy is kept because the arguments belong to the caller, and the test reads them after
        // the picker has returned.
        args = a;
        return std::make_shared<WidgetNode>();
    }
    template <class T>
    T Argument(std::string_view name) const {
        // The stored type must match T exactly: any_cast does not convert, it throws
        // std::bad_any_cast. A renderer is therefore asked for as WorldRenderer* even when it is
        // null.
        return std::any_cast<T>(args.Get(std::string(name)));
    }
    WidgetArgs args;
};

// Keeps the close callback so that the test can decide when the panel closes. Unlike DropButton it
// accepts a second panel over the first, and RemovePanel does not run the callback.
class ClosingButton final : public ChoiceButtonControl {
public:
    std::shared_ptr<WidgetNode> AttachPanel(std::shared_ptr<WidgetNode> p, std::function<void()> onClose) override {
        panel = std::move(p);
        close = std::move(onClose);
        return panel;
    }
    void RemovePanel() override { panel.reset(); }
    std::shared_ptr<WidgetNode> panel;
    std::function<void()> close;
};

// Records what the picker passes to a preview. Each call overwrites all four fields, so one spy
// can serve several calls without keeping a mark from an earlier one. The descriptor is held as a
// plain pointer and not owned.
class PreviewSpy final : public EntityPreviewWidget {
public:
    void SetPreview(const EntityDescriptor& d, const TypeIndexedSet& v) override {
        descriptor = &d;
        faction = v.GetOrDefault<FactionInit>() != nullptr ? v.GetOrDefault<FactionInit>()->Value() : "";
        owner = v.GetOrDefault<OwnerInit>() != nullptr ? v.GetOrDefault<OwnerInit>()->InternalName : "";
        marked = v.GetOrDefault<PreviewMark>() != nullptr;
    }
    // What the preview type's configuration adds for the chooser.
    class PreviewMark final : public Object {
    public:
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<PreviewMark>("ColourTestPreviewMark");
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }
    };
    const EntityDescriptor* descriptor = nullptr;
    std::string faction, owner;
    bool marked = false;
};

// Adds the mark only when asked for the colour picker's kind of preview, so a marked spy proves
// both that the entity's configs were consulted and that the right kind was passed. Create returns
// null because the config exists only for its preview values.
class MarkingConfig final : public ComponentConfig, public PreviewValueSource {
public:
    void AddPreviewValues(int32_t kind, TypeIndexedSet& values) const override {
        if (kind == ColourPickerKind) values.Add(std::make_shared<PreviewSpy::PreviewMark>());
    }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<MarkingConfig>("ColourTestMarkingConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<PreviewValueSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(ColourPickerTest, TheChooserRaisesEachColourAndClosesWithTheLastOne) {
    ChooserLoader loader;
    WidgetRoot::Instance().SetLoader(&loader);
    Testing::RulesWorld w;
    w.Start();
    ColourPickerConfig config;
    std::vector<uint32_t> raised;
    config.ColourChanged.Add([&](ArgbColor c) { raised.push_back(c.Argb); });
    std::vector<uint32_t> closed;
    ClosingButton button;
    const ArgbColor red(0xFFFF0000u), blue(0xFF0000FFu), green(0xFF00FF00u);

    config.ShowColourDropDown(button, red, "east", w.World(), [&](ArgbColor c) { closed.push_back(c.Argb); });
    ASSERT_NE(button.panel, nullptr);
    EXPECT_EQ(loader.Argument<ArgbColor>(ColourPickerConfig::InitialColourArgument).Argb, red.Argb);
    EXPECT_EQ(loader.Argument<WorldRenderer*>(ColourPickerConfig::RendererArgument), nullptr);
    auto change = loader.Argument<std::function<void(ArgbColor)>>(ColourPickerConfig::ChangeArgument);
    // Each change raises ColourChanged at once, while the closing callback waits: blue and green
    // are both raised, but only green, the last one, is reported on closing.
    change(blue);
    change(green);
    button.close();
    EXPECT_EQ(raised, (std::vector<uint32_t>{blue.Argb, green.Argb}));
    EXPECT_EQ(closed, (std::vector<uint32_t>{green.Argb}));

    // Closed with no change: the colour it was given.
    config.ShowColourDropDown(button, red, "east", w.World(), [&](ArgbColor c) { closed.push_back(c.Argb); });
    // The last colour starts anew with each showing. Had it been carried over from the first one,
    // this close would report green instead of red.
    button.close();
    EXPECT_EQ(closed.back(), red.Argb);
    WidgetRoot::Instance().Reset();
}

TEST(ColourPickerTest, ThePreviewShowsTheFactionsEntityWithTheChooserValues) {
    ChooserLoader loader;
    WidgetRoot::Instance().SetLoader(&loader);
    Testing::RulesWorld w;
    // Only the tank carries the marking config, so the mark tells the two previews apart
    // independently of the descriptor's name.
    w.AddDescriptor("tank", {std::make_shared<MarkingConfig>()});
    w.AddDescriptor("jeep", {});
    w.viewerFaction = "east";
    w.Start();
    // The viewer becomes the owner of the world entity, and the preview is expected to name that
    // same participant as its owner.
    w.World().SetWorldEntityOwner(w.viewer);
    ColourPickerConfig config;
    config.FactionPreviewEntities.Set("east", "tank");
    ClosingButton button;
    config.ShowColourDropDown(button, ArgbColor(0xFFFF0000u), "east", w.World(), {});
    auto setup = loader.Argument<ColourPickerConfig::PreviewSetup>(ColourPickerConfig::PreviewSetupArgument);
    PreviewSpy spy;
    // The loader only receives the setup function; nothing reaches the spy until it is called
    // here, as the chooser's preview would do.
    setup(spy);
    ASSERT_NE(spy.descriptor, nullptr);
    EXPECT_EQ(spy.descriptor->Name(), "tank");
    EXPECT_TRUE(spy.marked);
    EXPECT_EQ(spy.owner, w.viewer->InternalName());
    EXPECT_EQ(spy.faction, "east");

    // Another faction falls back to PreviewEntity; without one it is an
    // error naming the faction, as is a type the rules lack.
    EXPECT_THROW(config.SetUpPreview(spy, "west", w.World()), KeyNotFoundError);
    config.PreviewEntity = "jeep";
    config.SetUpPreview(spy, "west", w.World());
    EXPECT_EQ(spy.descriptor->Name(), "jeep");
    EXPECT_FALSE(spy.marked);
    config.PreviewEntity = "boat";
    // Written with try and catch because EXPECT_THROW cannot look at the message, which has to
    // name the missing type.
    try {
        config.SetUpPreview(spy, "west", w.World());
        ADD_FAILURE() << "no error";
    } catch (const KeyNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("boat"), std::string::npos);
    }
    WidgetRoot::Instance().Reset();
}

} // namespace ColourPickerTests
} // namespace Veltor::Common
