/*
 * Claimed names are checked while a rule set is built: each one must be offered by some claimable
 * definition, and one kind may not claim a name twice. Every case passes a list of kinds to
 * RuleSetOf and expects either no exception or a ContentError that contains the offending name.
 */
#include "Veltor.Mods.Common/Markers/ClaimedNameList.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Markers/ClaimableDefinition.h"

#include "../Drawing/RuleSetOf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ClaimedNameListTests {

using Testing::KindList;
using Testing::RuleSetOf;

// A definition whose name may be claimed.
class Claimable final : public ComponentConfig, public ClaimableDefinition {
public:
    explicit Claimable(std::string name) : name_(std::move(name)) {}
    const std::string& ClaimableName() const override { return name_; }
    static const TypeInfo& StaticType() {
        // Declaring the interface in the type description, besides inheriting it in C++, makes it
        // part of what the type system knows of this type.
        static const TypeInfo& info = TypeInfo::Describe<Claimable>("ClaimTestDefinition")
                                          .Base<ComponentConfig>()
                                          .Interface<ClaimableDefinition>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string name_;
};

std::shared_ptr<ClaimedNamesConfig> Claims(std::vector<std::string> names) {
    auto config = std::make_shared<ClaimedNamesConfig>();
    config->ClaimedNames = std::move(names);
    return config;
}

TEST(ClaimedNamesConfig, ClaimsMustNameADefinitionAndBeUniqueOnTheirKind) {
    // Makes new definitions on each call, so cases share no objects.
    const auto slots = [] {
        return std::vector<std::shared_ptr<ComponentConfig>>{std::make_shared<Claimable>("north"),
                                                             std::make_shared<Claimable>("south")};
    };
    struct Case {
        const char* What;
        KindList Kinds;
        // Null when the rule set must be accepted.
        const char* RefusedName;
    };
    // The unknown name comes after a known one, so the check has to go past the first entry. The
    // doubled name is split over two components of tank, which shows that uniqueness counts for
    // the whole kind and not per component; two kinds may still share a name.
    const Case cases[] = {
        {"nothing claimed, nothing to claim", {{"tank", {Claims({})}}}, nullptr},
        {"known names", {{"slots", slots()}, {"tank", {Claims({"north", "south"})}}}, nullptr},
        {"an unknown name", {{"slots", slots()}, {"tank", {Claims({"north", "east", "west"})}}}, "east"},
        {"one name twice on one kind",
         {{"slots", slots()}, {"tank", {Claims({"south"}), Claims({"north", "south"})}}},
         "south"},
        {"one name on two kinds",
         {{"slots", slots()}, {"tank", {Claims({"north"})}}, {"jeep", {Claims({"north"})}}},
         nullptr},
    };
    for (const Case& c : cases) {
        if (c.RefusedName == nullptr) {
            EXPECT_NO_THROW(RuleSetOf(c.Kinds)) << c.What;
            continue;
        }
        try {
            RuleSetOf(c.Kinds);
            ADD_FAILURE() << c.What << ": no error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.RefusedName), std::string::npos) << c.What << ": " << e.what();
        }
    }
}

} // namespace ClaimedNameListTests
} // namespace Veltor::Common
