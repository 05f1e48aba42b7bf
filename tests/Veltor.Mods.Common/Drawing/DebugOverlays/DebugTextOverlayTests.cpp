/*
 * Reads the texts that a debug overlay on an entity yields and compares their positions and words.
 * A world-level switch gates them: once it is on, the label stands above the entity's centre by
 * half a cell per footprint row, and a current action adds a text at the centre. One entity has no
 * footprint and one has three rows, both centred on the same point, so their offsets can be
 * compared directly.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugTextOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugTextOverlaySettings.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DebugTextOverlayTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

class Switch final : public Object, public DebugTextOverlaySettings {
public:
    bool OverlayEnabled() const override { return enabled; }
    // With no font the overlay must still yield its text items, as the tests read only their place
    // and words.
    const TextFace* OverlayFont() const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Switch>("DebugTextTestSwitch").Interface<DebugTextOverlaySettings>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool enabled = false;
};

// Only its pattern is read: it makes the entity's spot.
class Rows final : public FootprintComponentConfig {
public:
    explicit Rows(int32_t rows) { PatternSize = CellOffset(1, rows); }
    std::unique_ptr<Object> Create(EntityInitContext&) const override {
        return std::make_unique<Spot>(Int3Position(4096, 4096, 0));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Rows>("DebugTextTestRows").Base<FootprintComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Busy final : public EntityAction {
protected:
    // Never run by these tests, which don't advance the world; the action only has to be queued to
    // be shown.
    bool Tick(SimEntity&) override { return false; }
};

struct Text {
    Int3Position At;
    std::string Value;
    friend bool operator==(const Text&, const Text&) = default;
};

// The overlay config is a member with an initialiser, so it is ready before the constructor body
// hands it to both descriptors.
struct DebugWorld : RulesWorld {
    DebugWorld() {
        worldParts.push_back([] { return std::make_unique<Switch>(); });
        auto spot = std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(4096, 4096, 0)); });
        AddDescriptor("unit", {spot, overlay});
        AddDescriptor("block", {std::make_shared<Rows>(3), overlay});
        Start();
    }
    // Gives a reference to the live part, so a change to it shows in the next call to Texts.
    Switch& Options() { return World().WorldEntity()->Get<Switch>(); }
    // Keeps the order in which the overlay yields its items and skips whatever isn't text.
    std::vector<Text> Texts(SimEntity* e) {
        std::vector<Text> texts;
        for (const RenderablePtr& item : e->Get<DebugTextOverlay>().Texts()->Items())
            if (const auto* text = dynamic_cast<const WorldTextItem*>(item.get()))
                texts.push_back({text->Position(), text->Text()});
        return texts;
    }
    std::shared_ptr<DebugTextOverlayConfig> overlay = std::make_shared<DebugTextOverlayConfig>();
};

TEST(DebugTextOverlay, NothingWhileOffThenTheLabelAboveAndTheActionAtTheCentre) {
    DebugWorld w;
    SimEntity* e = w.Described("unit", w.enemy);
    EXPECT_TRUE(w.Texts(e).empty()) << "the switch is off";
    w.Options().enabled = true;
    e->Get<DebugTextOverlay>().SetLabel("tank #7");
    // Without a footprint the offset is that of a single row: 4096 - 512 = 3584.
    EXPECT_EQ(w.Texts(e), (std::vector<Text>{{Int3Position(4096, 3584, 0), "tank #7"}})) << "no action: the label only";
    e->QueueAction(false, std::make_shared<Busy>());
    const std::vector<Text> texts = w.Texts(e);
    ASSERT_EQ(texts.size(), 2u) << "a bot owner with no AI line";
    EXPECT_EQ(texts[1].At, Int3Position(4096, 4096, 0));
    EXPECT_NE(texts[1].Value.find(DebugTextOverlay::ActionSuffix), std::string::npos) << texts[1].Value;
}

TEST(DebugTextOverlay, TheTextsKeepHalfACellPerFootprintRowFromTheCentre) {
    DebugWorld w;
    SimEntity* e = w.Described("block", w.viewer);
    // Three rows at 512 each make 1536.
    EXPECT_EQ(e->Get<DebugTextOverlay>().TextOffset(), Int3Offset(0, 1536, 0));
    w.Options().enabled = true;
    // No label was set here, yet a first text must exist: at(0) throws on an empty list.
    EXPECT_EQ(w.Texts(e).at(0).At, Int3Position(4096, 4096 - 1536, 0));
}

} // namespace DebugTextOverlayTests
} // namespace Veltor::Common
