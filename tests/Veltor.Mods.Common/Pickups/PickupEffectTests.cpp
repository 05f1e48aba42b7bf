/*
 * Tests the parts that the effects have in common: loading the fields from text, the share that
 * GetShare reports, and the notices that Activate sends. The share and activation tests prepare a
 * config, put it on a "box" descriptor, begin the world and ask the effect for a collector. The
 * collector's owner matters, because in this fixture the ally alone has an entry registry.
 */
#include "Veltor.Mods.Common/Pickups/PickupEffect.h"
#include "Veltor.Mods.Common/Pickups/PickupEffectConfig.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"

#include "PickupFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PickupEffectTests {

using namespace Testing;

TEST(PickupEffectConfig, LoadsItsFields) {
    PickupEffectConfig config;
    for (const TextEntry& entry :
         ParseTextString("Bonus:\n\tEffectImage: sparkle\n\tEffectSequence: idle\n\tEffectPalette: fx\n\tSound: ding\n"
                         "\tNotification: Bonus\n\tText: Got it\n\tRequiredEntries: radar, lab\n"
                         "\tExcludedTypes: harvester\n\tDrawWeight: 7\n\tEarliestFrame: 1500\n",
                         "test", true))
        TypedObjectLoader::LoadFieldsFromTextNode(config, entry.Node());
    EXPECT_EQ(config.EffectImage, "sparkle");
    EXPECT_EQ(config.EffectSequence, "idle");
    EXPECT_EQ(config.EffectPalette, "fx");
    EXPECT_EQ(config.Sound, "ding");
    EXPECT_EQ(config.Notification, "Bonus");
    EXPECT_EQ(config.Text, "Got it");
    // The comma list is split and the blank after the comma is dropped.
    EXPECT_EQ(config.RequiredEntries, (std::vector<std::string>{"radar", "lab"}));
    EXPECT_EQ(config.ExcludedTypes, std::vector<std::string>{"harvester"});
    EXPECT_EQ(config.DrawWeight, 7);
    EXPECT_EQ(config.EarliestFrame, 1500);
}

TEST(PickupEffect, TheShareFollowsAvailability) {
    struct Case {
        const char* Name;
        // Changes the default config, whose share is 10; a case expects either that 10 or 0.
        std::function<void(PickupEffectConfig&)> Set;
        int32_t Frame;
        bool AllyCollects;
        bool EntriesMet;
        int32_t Share;
    };
    const auto none = [](PickupEffectConfig&) {};
    // EarliestFrame is inclusive: with 1500 the share is 0 at frame 1499 and 10 at frame 1500. A
    // required entry without a registry counts as unmet.
    const Case cases[] = {
        {"default", none, 0, false, false, 10},
        {"disabled", [](PickupEffectConfig& c) { c.Condition = std::make_shared<FlagExpression>("never"); }, 0, false,
         false, 0},
        {"too early", [](PickupEffectConfig& c) { c.EarliestFrame = 1500; }, 1499, false, false, 0},
        {"in time", [](PickupEffectConfig& c) { c.EarliestFrame = 1500; }, 1500, false, false, 10},
        {"excluded", [](PickupEffectConfig& c) { c.ExcludedTypes = {"unit"}; }, 0, false, false, 0},
        {"exact names",
         [](PickupEffectConfig& c) {
             // Neither equals the collector's name "unit": case counts, and a longer name is no
             // match.
             c.ExcludedTypes = {"Unit", "units"};
         },
         0, false, false, 10},
        {"entries met", [](PickupEffectConfig& c) { c.RequiredEntries = {"radar"}; }, 0, true, true, 10},
        {"entries unmet", [](PickupEffectConfig& c) { c.RequiredEntries = {"radar"}; }, 0, true, false, 0},
        {"no registry", [](PickupEffectConfig& c) { c.RequiredEntries = {"radar"}; }, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        PickupWorld w;
        auto config = std::make_shared<PickupEffectConfig>();
        c.Set(*config);
        // Has to follow Set, which may have put in the condition. Nothing grants the flag "never",
        // so that case evaluates to disabled.
        config->EvaluateDefaultCondition();
        w.AddDescriptor("box", {SpotConfig(), config});
        w.Begin();
        if (c.EntriesMet) w.entries->satisfied = {"radar"};
        SimEntity* box = w.At("box", Int3Position(2560, 2560, 0));
        // The viewer has no registry, so picking the viewer is what makes the "no registry" case.
        SimEntity* collector = w.Unit(c.AllyCollects ? w.ally : w.viewer, Int3Position(2560, 2560, 0));
        w.World().SetFrameNumber(c.Frame);
        EXPECT_EQ(box->Get<PickupEffect>().GetShare(*collector), c.Share) << c.Name;
    }
}

TEST(PickupEffect, ActivationGivesTheFeedbackItHas) {
    for (bool plain : {true, false}) {
        PickupWorld w;
        auto config = std::make_shared<PickupEffectConfig>();
        if (!plain) {
            config->Notification = "Bonus";
            config->Text = "Got it";
        }
        w.AddDescriptor("box", {SpotConfig(), config});
        w.Begin();
        SimEntity* box = w.At("box", Int3Position(2560, 2560, 0));
        SimEntity* collector = w.Unit(w.viewer, Int3Position(2560, 2560, 0));
        box->Get<PickupEffect>().Activate(*collector);
        EXPECT_EQ(w.notices->spoken, plain ? std::vector<std::string>{} : std::vector<std::string>{"Sounds:Bonus"});
        // An effect without text still sends an empty text notice, while one without a
        // notification name speaks nothing.
        EXPECT_EQ(w.notices->shown, std::vector<std::string>{plain ? "" : "Got it"});
    }
}

} // namespace PickupEffectTests
} // namespace Veltor::Common
