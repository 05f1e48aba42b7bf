/*
 * Checks a value source that turns a kind, a faction and a sequence name into the number of
 * facings of that sequence. The image comes from the kind's body configuration, with the faction's
 * entry ahead of the kind's own name, and the sequence is then looked up under that image.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/SequenceValueSourceConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"

#include "../../Effects/ShownEffectWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Veltor::Common {
namespace SequenceValueSourceTests {

TEST(SequenceValueSourceTests, TheValueIsTheFacingsOfTheNamedSequenceOfTheFactionsImage) {
    Veltor::Testing::ShownEffectWorld shown;
    // The two images give idle different facings, 8 and 16, so the result tells which image was
    // used; only tank has turn. SandTank below still finds sandtank, as the image name is
    // lower-cased.
    shown.graphics.files.Set("sequences.yaml", "tank:\n"
                                               "    idle:\n        Facings: 8\n"
                                               "    turn:\n        Facings: 32\n"
                                               "sandtank:\n"
                                               "    idle:\n        Facings: 16\n");
    const SequenceCache sequences(shown.graphics.Files(), shown.graphics, nullptr, nullptr);
    auto body = std::make_shared<SpriteBodyConfig>();
    body->ImagesByFaction.Set("desert", "SandTank");
    auto tank = EntityDescriptor::FromConfigs("tank", {body});

    SequenceValueSourceConfig config;
    EXPECT_EQ(config.SequenceName, "idle");
    EXPECT_EQ(config.Value(*tank, sequences, ""), 8);
    EXPECT_EQ(config.Value(*tank, sequences, "desert"), 16);
    config.SequenceName = "turn";
    // forest has no entry, so it falls back to tank.
    EXPECT_EQ(config.Value(*tank, sequences, "forest"), 32);
    EXPECT_THROW(config.Value(*tank, sequences, "desert"), InvalidOperationError); // no such sequence

    config.SequenceName.clear();
    try {
        config.Value(*tank, sequences, "");
        ADD_FAILURE() << "an empty sequence name is an error";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("'tank'"), std::string::npos) << error.what();
    }
    config.SequenceName = "idle";
    // A kind without a sprite body has no image to ask.
    auto bare = EntityDescriptor::FromConfigs("crate", {});
    EXPECT_THROW(config.Value(*bare, sequences, ""), ContentError);
}

} // namespace SequenceValueSourceTests
} // namespace Veltor::Common
