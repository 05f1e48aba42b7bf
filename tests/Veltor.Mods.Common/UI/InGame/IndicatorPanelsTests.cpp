/*
 * Builds supply and storage indicators over a small simulated world and checks the texts, colours
 * and numbers they bind to their controls. The shared fixture puts the controls into one widget
 * tree under the ids the panels use, and keeps pointers to them. A test first gives the world its
 * supply, demand or stored resources, then constructs a panel on that tree and reads the sources
 * bound to the controls. The alert panel is tested without a tree: its state is stepped by hand,
 * and its overlay follows the colour held in that state.
 */
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Displays/GaugeBarControl.h"
#include "Veltor.Mods.Common/UI/InGame/ComponentAlertPanel.h"
#include "Veltor.Mods.Common/UI/InGame/StorageBarPanel.h"
#include "Veltor.Mods.Common/UI/InGame/SupplyBarPanel.h"
#include "Veltor.Mods.Common/UI/InGame/SupplyLabelPanel.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/InGame/SupplyStateColours.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/Visibility/MapVisibilitySourceComponent.h"
#include "Veltor.Mods.Common/Visibility/MapVisibilitySourceComponentConfig.h"

#include "../../Economy/SupplyFixture.h"
#include "DisplayWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace IndicatorPanelsTests {

constexpr uint32_t Lime = 0xFF32CD32u;
constexpr uint32_t Orange = 0xFFFFA500u;
constexpr uint32_t Red = 0xFFFF0000u;

// The local shared pointer ends with the call, so the returned reference stays valid only while
// the parent keeps the child.
template <class T>
T& AddIndicator(WidgetNode& parent, std::string_view id) {
    auto child = std::make_shared<T>();
    child->Id = std::string(id);
    parent.AddChild(child);
    return *child;
}

// The supply world with its first participant as the local one, and the
// indicators' controls.
struct Indicators : Testing::SupplyWorld {
    // The controls must be in the tree before a test constructs a panel, since the panels get
    // nothing but the widget and the world.
    Indicators() {
        DisplayTesting::UseKeysAsTexts();
        World().SetLocalParticipant(first);
        bar = &AddIndicator<GaugeBarControl>(*widget, SupplyBarPanel::BarId);
        label = &AddIndicator<TextLabelControl>(*widget, SupplyLabelPanel::LabelId);
        // A colour unlike the three state colours, so a test can tell the label's own colour from
        // one chosen by the panel.
        label->TextColour = ArgbColor(0xFF123456u);
        picture = &AddIndicator<PictureControl>(*widget, SupplyLabelPanel::PictureId);
        storage = &AddIndicator<GaugeBarControl>(*widget, StorageBarPanel::BarId);
    }
    // Demand is added as a contributor with a negative amount. A zero adds no contributor at all,
    // so Supply(30, 0) leaves one contributor of 30.
    void Supply(int32_t supply, int32_t demand) {
        if (supply != 0) Contributor(first, supply);
        if (demand != 0) Contributor(first, -demand);
    }
    std::string LabelText() const { return label->TextSource().value_or("<none>"); }

    // Initialised before the constructor body runs, which then adds the children. The raw pointers
    // below are valid as long as this tree holds them.
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    GaugeBarControl* bar = nullptr;
    TextLabelControl* label = nullptr;
    PictureControl* picture = nullptr;
    GaugeBarControl* storage = nullptr;
};

TEST(SupplyIndicators, ColoursFollowSupplyAgainstDemand) {
    struct Case {
        int32_t supply, demand;
        uint32_t colour;
        std::string balance;
    };
    // The cases sit on the borders: 10 of 20 is exactly half and still red, 11 of 20 is orange,
    // and 20 of 20 is already lime. The balance is supply minus demand, so 11 and 20 give -9.
    for (const Case& c :
         {Case{10, 20, Red, "-10"}, Case{11, 20, Orange, "-9"}, Case{20, 20, Lime, "0"}, Case{30, 0, Lime, "30"}}) {
        Indicators w;
        w.Supply(c.supply, c.demand);
        SupplyBarPanel bar(*w.widget, w.World());
        SupplyLabelPanel label(*w.widget, w.World());
        EXPECT_EQ(w.bar->ColourSource(), ArgbColor(c.colour)) << c.supply << "/" << c.demand;
        EXPECT_EQ(w.bar->MarkSource(), static_cast<float>(c.supply));
        EXPECT_EQ(w.bar->ValueSource(), static_cast<float>(c.demand));
        EXPECT_EQ(w.LabelText(), c.balance);
        // The label knows two looks where the bar has three: red for any shortage, so also for the
        // orange case 11 of 20, and its own colour once demand is covered.
        const bool short_ = c.supply < c.demand;
        EXPECT_EQ(w.label->TextColourSource(), short_ ? ArgbColor(Red) : ArgbColor(0xFF123456u));
        EXPECT_EQ(w.picture->ImageNameSource().value_or(""),
                  short_ ? SupplyLabelPanel::ShortImage : SupplyLabelPanel::CoveredImage);
    }
}

TEST(SupplyIndicators, UnlimitedSupplyShowsTheUnlimitedText) {
    Indicators w;
    w.Supply(10, 20);
    w.Developer(w.first).SetUnlimitedSupply(true);
    // The balance is ticked after the flag changes and before the panels are built, so that they
    // read an updated balance.
    w.TickBalance(w.first);
    SupplyBarPanel bar(*w.widget, w.World());
    SupplyLabelPanel label(*w.widget, w.World());
    // The mark is -1 here and not the 10 that was supplied.
    EXPECT_EQ(w.bar->MarkSource(), -1.0f);
    EXPECT_EQ(w.LabelText(), std::string(SupplyLabelPanel::UnlimitedKey));
    // The colours still come from the numbers the balance holds.
    EXPECT_EQ(w.bar->ColourSource(), SupplyStateColours::Of(w.Balance(w.first).State()));
    EXPECT_NE(w.bar->TooltipFormatter(0, 0).find(std::string(SupplyBarPanel::TooltipKey)), std::string::npos);
}

TEST(SupplyIndicators, TheTooltipIsMadeAgainOnlyWhenItsValuesChange) {
    Indicators w;
    w.Supply(5, 0);
    SupplyLabelPanel label(*w.widget, w.World());
    const std::string first = w.picture->HintTextSource().value_or("");
    EXPECT_EQ(w.picture->HintTextSource().value_or(""), first);
    w.Contributor(w.first, -3);
    EXPECT_EQ(w.picture->HintTextSource().value_or(""), first) << "the key's text, whatever the values";
}

TEST(SupplyIndicators, NeedALocalParticipant) {
    Indicators w;
    Testing::SupplyWorld other;
    // The viewer of the other world is local there but has no balance.
    EXPECT_THROW(SupplyBarPanel(*w.widget, other.World()), NullReferenceError);
    EXPECT_THROW(StorageBarPanel(*w.widget, other.World()), NullReferenceError);
}

TEST(StorageBarPanel, FillColours) {
    struct Case {
        int32_t stored, capacity;
        uint32_t colour;
    };
    // Orange starts at 80 of 100, and 79 is still lime. Stored equal to capacity is red, which
    // makes 0 of 0 red as well, while 0 of 100 is lime.
    for (const Case& c :
         {Case{80, 100, Orange}, Case{79, 100, Lime}, Case{100, 100, Red}, Case{0, 0, Red}, Case{0, 100, Lime}}) {
        Indicators w;
        w.Account(w.first).SetCapacity(c.capacity);
        w.Account(w.first).SetResources(c.stored);
        StorageBarPanel panel(*w.widget, w.World());
        EXPECT_EQ(w.storage->ColourSource(), ArgbColor(c.colour)) << c.stored << " of " << c.capacity;
        EXPECT_EQ(w.storage->ValueSource(), static_cast<float>(c.stored));
        EXPECT_EQ(w.storage->MarkSource(), static_cast<float>(c.capacity));
    }
}

TEST(ComponentAlertPanel, PlaysOnlyWhenTheStateChanges) {
    Testing::SupplyWorld w;
    auto state = std::make_shared<ComponentAlertPanel::State>();
    state->World = &w.World();
    state->OnSound = "up";
    state->OffSound = "down";
    std::vector<std::string> played;
    // The callback refers to the local list, so a step may run only while that list exists.
    state->Play = [&played](const std::string& name) { played.push_back(name); };

    ComponentAlertPanel::Step(*state);
    EXPECT_TRUE(played.empty()) << "a first state of off plays nothing";
    MapVisibilitySourceComponentConfig config;
    // Another's source does not count.
    w.rules.Unit(w.rules.enemy, {0, 0, 0}, Testing::FlagParts(std::make_unique<MapVisibilitySourceComponent>(config)));
    ComponentAlertPanel::Step(*state);
    EXPECT_FALSE(state->Current);
    w.rules.Unit(w.rules.viewer, {0, 0, 0}, Testing::FlagParts(std::make_unique<MapVisibilitySourceComponent>(config)));
    // The first of the three steps turns the state on and plays "up". The other two find it
    // already on and add nothing, so one sound is expected.
    for (int i = 0; i < 3; ++i) ComponentAlertPanel::Step(*state);
    EXPECT_TRUE(state->Current);
    EXPECT_EQ(played, (std::vector<std::string>{"up"}));
}

TEST(ComponentAlertPanel, TheOverlayShowsOnlyWithAnAlpha) {
    auto state = std::make_shared<ComponentAlertPanel::State>();
    ColourBlockControl overlay;
    // Bound once, before the loop. The overlay has to read the shared state on each query, because
    // later changes to the colour must show without binding again.
    ComponentAlertPanel::BindOverlay(overlay, state);
    EXPECT_FALSE(overlay.IsVisible());
    struct Case {
        // The fraction becomes the alpha of a black overlay, cut down to a whole number: 0.5 of
        // 255 is 127.5, which gives 0x7F.
        float fraction;
        uint32_t colour;
    };
    // Fractions outside 0..1 (and NaN) stay within the alpha byte.
    for (const Case& c : {Case{1.0f, 0xFF000000u}, Case{0.5f, 0x7F000000u}, Case{0.0f, 0u}, Case{2.0f, 0xFF000000u},
                          Case{-1.0f, 0u}, Case{std::numeric_limits<float>::quiet_NaN(), 0u},
                          Case{std::numeric_limits<float>::infinity(), 0xFF000000u}}) {
        state->OverlayColour = ComponentAlertPanel::OverlayColourFor(c.fraction);
        EXPECT_EQ(state->OverlayColour, ArgbColor(c.colour)) << c.fraction;
        // The colour part is black in each case, so a colour of 0 means the same as an alpha of 0.
        EXPECT_EQ(overlay.IsVisible(), c.colour != 0u);
        EXPECT_EQ(overlay.CurrentColour(), ArgbColor(c.colour));
    }
}

TEST(SupplyStateColours, OneColourPerState) {
    EXPECT_EQ(SupplyStateColours::Of(SupplyState::Normal), ArgbColor(Lime));
    EXPECT_EQ(SupplyStateColours::Of(SupplyState::Low), ArgbColor(Orange));
    EXPECT_EQ(SupplyStateColours::Of(SupplyState::Critical), ArgbColor(Red));
    EXPECT_EQ(SupplyStateColours::OfKind(3), ArgbColor(Lime)) << "any other number is normal";
}

} // namespace IndicatorPanelsTests
} // namespace Veltor::Common
