/*
 * Drives a CommandFlagToggle through the unit that owns it: commands and condition flags go in,
 * and the resulting flag level, the component's own ToggledOn state and the recorded notices are
 * compared. The fixture registers a notice recorder as a world part, builds one unit with the
 * configured toggle and grants "ready", so a test starts with the component enabled. The tests
 * separate two ways of losing the flag: "stunned" suspends it and keeps the choice, while the loss
 * of "ready" discards the choice.
 */
#include "Veltor.Mods.Common/Flags/CommandFlagToggle.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CommandRecord.h"

#include "../Helpers/RulesWorld.h"
#include "FlagFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CommandFlagToggleTests {

using Testing::FlagWorld;

// Every notice, as "channel:name" or "text:..".
class NoticeLog final : public Object, public ParticipantNotices {
public:
    explicit NoticeLog(std::vector<std::string>* log) : log_(log) {}
    void PlayNotification(const ParticipantObject&, std::string_view channel, std::string_view notification,
                          std::string_view) override {
        log_->push_back(std::string(channel) + ":" + std::string(notification));
    }
    void ShowTextNotification(const ParticipantObject&, std::string_view text) override {
        log_->push_back("text:" + std::string(text));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<NoticeLog>("ToggleTestNoticeLog").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string>* log_;
};

class ToggleTest : public ::testing::Test {
protected:
    ToggleTest() {
        // The recorder gets the address of the fixture's log, so notices from the whole world land
        // in one list in the order they were played.
        w.worldParts.push_back([this] { return std::make_unique<NoticeLog>(&log); });
        w.Start();
        config.FlagName = "stance";
        config.CommandName = "ToggleStance";
        config.OnSound = "up";
        config.OnText = "Stance taken";
        config.OffVoice = "down";
        config.Condition = std::make_shared<FlagExpression>("ready");
        config.SecondFlagExpression = std::make_shared<FlagExpression>("stunned");
        // Runs after both expressions are assigned and before the component is built from the
        // config.
        config.EvaluateDefaultConditions();
        auto toggle = std::make_unique<CommandFlagToggle>(config);
        component = toggle.get();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(toggle));
        unit = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
        // The token is kept so that a test can disable the component later by revoking it.
        ready = unit->GrantFlag("ready");
    }
    // Goes through DeliverCommand instead of calling the component, so the match on the command
    // name is tested too.
    void Toggle(const char* name = "ToggleStance") {
        unit->DeliverCommand(CommandRecord::CreateBasic(name, unit->shared_from_this(), true));
    }
    int32_t Level() const { return FlagWorld::Level(*unit, "stance"); }

    const std::vector<std::string> OnNotices = {"Sounds:up", "text:Stance taken"};
    const std::vector<std::string> OffNotices = {"Speech:down"};

    // Must stay declared before w: members are destroyed in reverse order, and the world's
    // recorder holds a raw pointer to this list.
    std::vector<std::string> log;
    Testing::RulesWorld w;
    CommandFlagToggleConfig config;
    CommandFlagToggle* component = nullptr;
    SimEntity* unit = nullptr;
    int32_t ready = NoFlagToken;
};

TEST_F(ToggleTest, EachToggleSwitchesTheFlagWithItsNotices) {
    Toggle("Stop");
    EXPECT_EQ(Level(), 0) << "another command";
    Toggle();
    EXPECT_EQ(Level(), 1);
    EXPECT_TRUE(component->ToggledOn());
    EXPECT_EQ(log, OnNotices);
    Toggle();
    EXPECT_EQ(Level(), 0);
    EXPECT_FALSE(component->ToggledOn());
    std::vector<std::string> both = OnNotices;
    both.insert(both.end(), OffNotices.begin(), OffNotices.end());
    EXPECT_EQ(log, both);
}

TEST_F(ToggleTest, TheSecondConditionHoldsTheFlagOffWithoutForgettingTheChoice) {
    const int32_t stun = unit->GrantFlag("stunned");
    // This toggle is dropped, not queued: once the stun ends the log is still empty.
    Toggle();
    EXPECT_FALSE(component->ToggledOn()) << "ignored while held off";
    unit->RevokeFlag(stun);
    EXPECT_TRUE(log.empty());

    Toggle();
    // Removes the notices of the toggle above, leaving those caused by the stun alone.
    log.clear();
    const int32_t again = unit->GrantFlag("stunned");
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(log, OffNotices);
    // The choice and the effect differ here: the level is 0 while ToggledOn stays true, which is
    // what brings the flag back without a new command.
    EXPECT_TRUE(component->ToggledOn());
    unit->RevokeFlag(again);
    EXPECT_EQ(Level(), 1);
    std::vector<std::string> offThenOn = OffNotices;
    offThenOn.insert(offThenOn.end(), OnNotices.begin(), OnNotices.end());
    EXPECT_EQ(log, offThenOn);
    EXPECT_TRUE(component->ToggledOn());
}

TEST_F(ToggleTest, DisablingForgetsTheChoice) {
    Toggle();
    unit->RevokeFlag(ready);
    EXPECT_EQ(Level(), 0);
    EXPECT_FALSE(component->ToggledOn());
    Toggle();
    EXPECT_EQ(Level(), 0) << "ignored while disabled";
    // A new "ready" enables the component again but does not restore the earlier choice; another
    // command would be needed.
    unit->GrantFlag("ready");
    EXPECT_EQ(Level(), 0);
    EXPECT_FALSE(component->ToggledOn());
    EXPECT_EQ(component->Token(), NoFlagToken);
}

} // namespace CommandFlagToggleTests
} // namespace Veltor::Common
