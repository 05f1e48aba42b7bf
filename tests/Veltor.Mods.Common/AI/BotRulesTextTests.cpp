// The bot controller and the exclusion marker as a rules author writes them
// on descriptors.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/MissingRequiredFieldsError.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/AI/AiTargetExclusion.h"
#include "Veltor.Mods.Common/AI/BotControllerConfig.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace BotRulesTextTests {

// Runs descriptor text through the parser and EntityDescriptor::FromNode with the types that
// RegisterTypes adds. The creator is built from references to the manifest and the registry, so
// both are declared before it and destroyed after it.
class BotRulesText : public ::testing::Test {
protected:
    BotRulesText() {
        Common::RegisterTypes(registry_);
        manifest_ = std::make_unique<ContentManifest>(
            "p", ::Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"}}),
            "manifest.yaml");
        creator_ = std::make_unique<ObjectCreator>(*manifest_, registry_);
    }
    // Builds a descriptor from the first top-level node of the text, which must hold at least one,
    // since front() on an empty list is undefined. The descriptor is called "player" whatever the
    // node's key says.
    std::shared_ptr<EntityDescriptor> Load(std::string_view text) {
        entries_ = ParseTextString(text, "rules/players.yaml", true);
        return EntityDescriptor::FromNode(*creator_, "player", entries_.front().Node());
    }
    TypeRegistry registry_;
    std::unique_ptr<ContentManifest> manifest_;
    std::unique_ptr<ObjectCreator> creator_;
    std::vector<TextEntry> entries_;
};

TEST_F(BotRulesText, ControllersKeepTheirTypesAndTheMarkerLoads) {
    auto player = Load("Player:\n"
                       "    BotController@easy:\n"
                       "        BotType: easy\n"
                       "    BotController@hard:\n"
                       "        BotType: hard\n"
                       "    AiTargetExclusion:\n");
    std::vector<std::string> types;
    // The types go into a vector, so the test also fixes their order: "easy" before "hard", as in
    // the text.
    for (const BotControllerConfig* c : player->ConfigsOfType<BotControllerConfig>()) types.push_back(c->BotType);
    EXPECT_EQ(types, (std::vector<std::string>{"easy", "hard"}));
    EXPECT_TRUE(player->HasConfig<AiTargetExclusionConfig>());
}

TEST_F(BotRulesText, AControllerWithoutItsTypeNamesTheDescriptorAndTheField) {
    try {
        Load("Player:\n"
             "    BotController:\n");
        // ADD_FAILURE records the failure without throwing; without it a Load that accepts the
        // text would let the test pass.
        ADD_FAILURE() << "no error";
    } catch (const MissingRequiredFieldsError& e) {
        const std::string message = e.what();
        // The search is case-sensitive and looks for the name that Load passes on, so the key
        // "Player" does not satisfy it.
        EXPECT_NE(message.find("player"), std::string::npos) << message;
        EXPECT_NE(message.find("BotType"), std::string::npos) << message;
    }
}

} // namespace BotRulesTextTests
} // namespace Veltor::Common
