/*
 * Checks a match time limit from the lobby's choice to the end of the match. DeadlineWorld stores
 * the chosen value in the session, starts a world with ticks of 40 ms and calls WorldLoaded, after
 * which the limit in ticks can be read. RunFrames then sets the frame number by hand, ticks just
 * the deadline component and gathers messages, notifications and listener calls in seen, each with
 * its frame. The other tests cover how lobby text becomes minutes, the offered choices, the
 * countdown text and the clock format behind it.
 */
#include "Veltor.Mods.Common/Match/MatchDeadline.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Session/ChoiceOptionDescriptor.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include "../Helpers/RulesWorld.h"
#include "MatchWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace MatchDeadlineTests {

using Testing::RulesWorld;
using Log = std::vector<std::string>;

// Writes "<owner or world> deadline" to a shared log.
class DeadlineProbe final : public Object, public MatchDeadlineListener {
public:
    DeadlineProbe(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
    void DeadlineReached(SimEntity&) override { log_->push_back(name_ + " deadline"); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<DeadlineProbe>("DeadlineTestProbe").Interface<MatchDeadlineListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log* log_;
    std::string name_;
};

// Notes each played notification as the participant's name, "hears" and the notification's name.
// Text notices leave no line.
class HeardNotices final : public Object, public ParticipantNotices {
public:
    explicit HeardNotices(Log& log) : log_(&log) {}
    void PlayNotification(const ParticipantObject& p, std::string_view, std::string_view name,
                          std::string_view) override {
        log_->push_back(p.InternalName() + " hears " + std::string(name));
    }
    void ShowTextNotification(const ParticipantObject&, std::string_view) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<HeardNotices>("DeadlineTestNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log* log_;
};

// Fills the shared Localization, which other code reads as well, with the two texts the lobby
// option needs: one for no limit and one with the number of minutes.
void UseTranslations() {
    ::Veltor::Testing::MemoryFileSystem files(
        {{"limit.ftl", "options-time-limit-none = No limit\noptions-time-limit-minutes = { $minutes } minutes\n"}});
    const std::vector<std::string> list = {"limit.ftl"};
    Localization::Shared().Initialize("en", list, files);
}

// A world entity with the deadline, a probe and the notices; the viewer's
// entity with a probe of its own. The lobby chose `lobbyValue` (if any).
struct DeadlineWorld {
    explicit DeadlineWorld(std::optional<std::string> lobbyValue, MatchDeadlineConfig c = {}) : config(std::move(c)) {
        // Without a value the session gets no entry at all, which is different from an entry with
        // unusable text.
        if (lobbyValue) {
            LobbyOptionState state;
            state.Value = *lobbyValue;
            sessions.session.GlobalSettings.Options.Set(std::string(MatchDeadlineConfig::OptionId), state);
        }
        w.commands = &sessions;
        // The config is a member of this struct, so the shared_ptr gets a deleter that does
        // nothing; the usual one would delete memory that was never allocated on its own.
        w.worldRuleConfigs = {std::shared_ptr<ComponentConfig>(&config, [](ComponentConfig*) {})};
        w.worldParts.push_back([this] { return std::make_unique<DeadlineProbe>(log, "world"); });
        w.worldParts.push_back([this] { return std::make_unique<HeardNotices>(log); });
        w.viewerParts.push_back([this] { return std::make_unique<DeadlineProbe>(log, "viewer"); });
        w.Start();
        UseTranslations();
        // 1000 / 40 gives 25 ticks per second, or 1500 per minute, on which the frame numbers in
        // the tests rest.
        w.World().SetTimestep(40);
        deadline = &w.World().WorldEntity()->Get<MatchDeadline>();
        deadline->WorldLoaded(w.World());
        NotificationLog::Reset();
    }
    // Ticks frames from..to; each frame's messages, then its probe lines, are
    // noted with the frame.
    void RunFrames(int32_t from, int32_t to) {
        for (int32_t frame = from; frame <= to; ++frame) {
            // The world itself is not ticked, so a test can jump to a late frame or run through
            // thousands at little cost.
            w.World().SetFrameNumber(frame);
            const std::size_t before = log.size();
            const std::size_t messages = NotificationLog::Messages().size();
            deadline->Tick(*w.World().WorldEntity());
            // Messages are copied before the log lines whatever order they came in, so seen does
            // not tell which of the two came first within a frame.
            for (std::size_t i = messages; i < NotificationLog::Messages().size(); ++i)
                seen.push_back(std::to_string(frame) + " " + NotificationLog::Messages()[i].Text());
            for (std::size_t i = before; i < log.size(); ++i) seen.push_back(std::to_string(frame) + " " + log[i]);
        }
    }

    // Declared before w and so destroyed after it, as the world's rules point to the config
    // without owning it.
    MatchDeadlineConfig config;
    Testing::SessionManager sessions;
    RulesWorld w;
    MatchDeadline* deadline = nullptr;
    Log log;
    Log seen;
};

TEST(MatchDeadlineTest, TenMinutesAnnounceTheMarksAndEndOnTheLimit) {
    DeadlineWorld t("10");
    EXPECT_EQ(t.deadline->TicksPerSecond(), 25);
    EXPECT_EQ(t.deadline->Limit(), 15000);
    // Ten minutes are 10 * 1500 = 15000 ticks, and five minutes remain at 15000 - 7500 = 7500. Ten
    // frames past the limit show that the deadline fires once.
    t.RunFrames(1, 15010);
    EXPECT_EQ(t.seen, (Log{"7500 5 minutes remaining.", "9000 4 minutes remaining.", "10500 3 minutes remaining.",
                           "12000 2 minutes remaining.", "13500 1 minute remaining.",
                           "15000 The time limit has expired.", "15000 world deadline", "15000 viewer deadline"}))
        << "the whole limit is never announced; nothing after the limit";
    EXPECT_EQ(t.deadline->CountdownText(), "") << "the countdown is blank once it ran out";
}

TEST(MatchDeadlineTest, FifteenMinutesAnnounceTheTenMinuteMarkWithItsNotification) {
    MatchDeadlineConfig config;
    config.WarningNotifications.Set(10, "TenMinutesLeft");
    config.SkipExpiryMessage = true;
    // 15 has to be among the allowed minutes, or the lobby's choice would be replaced by the
    // default.
    config.AllowedMinutes = {0, 15};
    DeadlineWorld t("15", config);
    EXPECT_EQ(t.deadline->Limit(), 22500);
    // The limit is 22500 and ten minutes are 15000 ticks, so the mark falls on 7500. The frames on
    // both sides show that it is announced just once.
    t.RunFrames(7499, 7501);
    EXPECT_EQ(t.seen, (Log{"7500 10 minutes remaining.", "7500 Multi0 hears TenMinutesLeft"}));
    t.seen.clear();
    t.RunFrames(22500, 22500);
    EXPECT_EQ(t.seen, (Log{"22500 world deadline", "22500 viewer deadline"})) << "no expiry message";
}

TEST(MatchDeadlineTest, LobbyValuesOutsideTheOfferedOnesGiveTheDefault) {
    MatchDeadlineConfig config;
    config.DefaultMinutes = 20;
    struct Case {
        std::optional<std::string> text;
        int32_t minutes;
    };
    // "0" is an offered value and stays 0, while "7" is a proper number that is not offered and so
    // gives the default, as does text that is no number.
    const std::vector<Case> cases = {{std::nullopt, 20},      {std::string("30"), 30},  {std::string("0"), 0},
                                     {std::string("7"), 20},  {std::string("abc"), 20}, {std::string("2147483647"), 20},
                                     {std::string("-10"), 20}};
    for (const Case& c : cases)
        EXPECT_EQ(MatchDeadline::MinutesOf(config, c.text), c.minutes) << c.text.value_or("none");

    config.AllowedMinutes = {0, 2000000}; // a limit past 32 bits of ticks
    config.DefaultMinutes = 0;
    DeadlineWorld t("2000000", config);
    // 2000000 * 1500 is 3000000000, more than a signed 32-bit integer holds. The int64_t on the
    // first factor keeps the expected product from overflowing as well.
    EXPECT_EQ(t.deadline->Limit(), int64_t{2000000} * 25 * 60);
}

TEST(MatchDeadlineTest, NoLimitShowsNothingAndNeverFires) {
    DeadlineWorld t("0");
    EXPECT_EQ(t.deadline->Limit(), 0);
    EXPECT_EQ(t.deadline->CountdownText(), "");
    // Starts at frame 0, which equals the limit of 0, so a bare comparison of the two would fire
    // here.
    t.RunFrames(0, 20000);
    EXPECT_TRUE(t.seen.empty());
}

TEST(MatchDeadlineTest, TheCountdownIsMadeAgainOnlyWhenTheRemainingTicksChange) {
    MatchDeadlineConfig config;
    config.CountdownFormat = "Time left: {0}";
    config.AllowedMinutes = {0, 2};
    DeadlineWorld t("2", config);
    t.RunFrames(3000 - 1525, 3000 - 1525); // 1525 ticks of 40 ms remain: 61 s
    EXPECT_EQ(t.deadline->CountdownText(), "Time left: 01:01");
    EXPECT_EQ(t.deadline->CountdownText(), "Time left: 01:01");
    // Two reads at the same frame make one text; the second read gets the stored one.
    EXPECT_EQ(t.deadline->CountdownTextsMade(), 1);
    t.RunFrames(3000 - 1524, 3000 - 1524); // 60.96 s, still shown as 61
    EXPECT_EQ(t.deadline->CountdownText(), "Time left: 01:01");
    // 1524 ticks are 60960 ms, which round up to the same 61 s. The text is still made again,
    // because the ticks are compared and not the seconds shown.
    EXPECT_EQ(t.deadline->CountdownTextsMade(), 2);
}

TEST(MatchDeadlineTest, TheLobbyIsOfferedTheAllowedMinutesAndTheDefaultMustBeOne) {
    UseTranslations();
    const MapEntry preview(nullptr, "uid", 0, nullptr);
    MatchDeadlineConfig config;
    config.DefaultMinutes = 30;
    auto records = config.LobbyOptions(preview).ToVector();
    ASSERT_EQ(records.size(), 1u);
    // The cast to a reference throws if the record is of another kind, which fails the test.
    const auto& choice = dynamic_cast<const ChoiceOptionDescriptor&>(*records[0]);
    EXPECT_EQ(choice.Id(), MatchDeadlineConfig::OptionId);
    EXPECT_EQ(choice.DefaultValue(), "30");
    ASSERT_EQ(choice.Values().Count(), config.AllowedMinutes.size());
    // The choices keep the order of the allowed minutes, and 0 is shown as no limit instead of "0
    // minutes".
    EXPECT_EQ(choice.Values().At(0).second, "No limit");
    EXPECT_EQ(choice.Values().At(1).first, "10");
    EXPECT_EQ(choice.Values().At(1).second, "10 minutes");
    EXPECT_NO_THROW(config.Validate());

    // 25 is not among the allowed minutes, so it cannot be the default.
    config.DefaultMinutes = 25;
    EXPECT_THROW(config.Validate(), ContentError);
    // Two equal values would give two choices with the same key, which is refused when the options
    // are built.
    config.AllowedMinutes = {10, 10};
    EXPECT_THROW(config.LobbyOptions(preview).ToVector(), ArgumentError);
}

TEST(ClockTextTest, ShortAndLongForms) {
    struct Case {
        int32_t seconds;
        bool pad;
        std::string text;
    };
    // Padding affects the minutes when there is no hour: 61 s is 01:01 or 1:01. From 3600 s on an
    // hour is put in front, unpadded even when padding is asked for.
    const std::vector<Case> cases = {
        {61, true, "01:01"}, {61, false, "1:01"}, {3599, true, "59:59"}, {3600, true, "1:00:00"}, {0, true, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(FormatClockText(c.seconds, c.pad), c.text) << c.seconds;
    // One tick of 40 ms is 0.04 s and is rounded up, so the clock does not read zero while time
    // remains.
    EXPECT_EQ(FormatTicksAsClock(1, 40), "00:01") << "a part of a second counts as one";
}

} // namespace MatchDeadlineTests
} // namespace Veltor::Common
