/*
 * Counts a match down from the minutes picked in the lobby and tells the listeners when the time
 * is gone. The config offers the choices as option text, the constructor turns the stored text
 * back into minutes, and WorldLoaded turns those into a limit in ticks. Tick then derives the
 * ticks left from the world's frame number, which drives both the warnings and the expiry. The
 * countdown label pulls its text through CountdownText, so it shows what the last Tick left in
 * remaining_. A limit of 0 means that there is no deadline.
 */
#include "Veltor.Mods.Common/Match/MatchDeadline.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/ChoiceOptionDescriptor.h"
#include "Veltor.Game/Session/SessionGlobalSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Text/TextFormatting.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/TextSourceLabel.h"
#include "Veltor.Mods.Common/MatchOptions/MatchSettingsOf.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Veltor::Common {

namespace {

// The translation, or the text given when there is none.
std::string LocalizedOr(std::string_view key, std::string_view fallback) {
    std::string text;
    return TryLocalizeText(key, text) ? text : std::string(fallback);
}

} // namespace

// Config ----------------------------------------------------------------

OrderedMap<int32_t, std::string> MatchDeadlineConfig::DefaultWarnings() {
    OrderedMap<int32_t, std::string> warnings;
    // With empty texts these marks add a line to the log but play nothing, since Announce returns
    // on an empty notification unless SetNotification has given another.
    for (int32_t minutes : {1, 2, 3, 4, 5, 10}) warnings.Add(minutes, std::string());
    return warnings;
}

MatchOptionSequence MatchDeadlineConfig::LobbyOptions(const MapEntry& preview) const {
    return MatchOptionSequence([this, &preview] {
        ChoiceOptionDescriptor::ValueTable values;
        for (int32_t minutes : AllowedMinutes) {
            const std::array<MessageArgument, 2> count = {MessageArgument("minutes"), MessageArgument(minutes)};
            // The key is the plain number, such as "20", because MinutesOf parses the stored
            // choice back from this text. Zero has its own label, as it means no limit and not a
            // count.
            values.Add(std::to_string(minutes),
                       minutes == 0 ? preview.LocalizeOrKey(NoLimitKey) : preview.LocalizeOrKey(MinutesKey, count));
        }
        MatchOptionSequence::Records records;
        records.push_back(std::make_unique<ChoiceOptionDescriptor>(
            std::string(OptionId), OptionLabel, OptionDescription, IsVisible, DisplayOrder, std::move(values),
            std::to_string(DefaultMinutes), IsLocked));
        return records;
    });
}

void MatchDeadlineConfig::Validate() const {
    // The default has to be in the list for two reasons: LobbyOptions names it as the chosen key
    // of the table, and MinutesOf falls back to it without checking it against AllowedMinutes.
    if (std::find(AllowedMinutes.begin(), AllowedMinutes.end(), DefaultMinutes) == AllowedMinutes.end())
        throw ContentError(
            fmt::format("The time limit's DefaultMinutes {} is not one of its AllowedMinutes.", DefaultMinutes));
}

std::unique_ptr<Object> MatchDeadlineConfig::Create(EntityInitContext& context) const {
    // The runtime object keeps the bare pointer to this config and reads formats and switches
    // through it later, so the config must outlive it.
    return std::make_unique<MatchDeadline>(this, context.World());
}

const TypeInfo& MatchDeadlineConfig::StaticType() {
    using C = MatchDeadlineConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("MatchDeadlineConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("OptionLabel", &C::OptionLabel)
                                      .Field("OptionDescription", &C::OptionDescription)
                                      .Field("AllowedMinutes", &C::AllowedMinutes)
                                      .Field("WarningNotifications", &C::WarningNotifications)
                                      .Field("WarningFormat", &C::WarningFormat)
                                      .Field("CountdownLabelId", &C::CountdownLabelId)
                                      .Field("CountdownFormat", &C::CountdownFormat)
                                      .Field("DefaultMinutes", &C::DefaultMinutes)
                                      .Field("IsLocked", &C::IsLocked)
                                      .Field("IsVisible", &C::IsVisible)
                                      .Field("DisplayOrder", &C::DisplayOrder)
                                      .Field("SkipWarnings", &C::SkipWarnings)
                                      .Field("SkipExpiryMessage", &C::SkipExpiryMessage)
                                      .Creatable();
    return info;
}

// Runtime ---------------------------------------------------------------

int32_t MatchDeadline::MinutesOf(const MatchDeadlineConfig& config, const std::optional<std::string>& text) {
    int32_t minutes = 0;
    // Missing and unreadable text both end here. Text that parses is still checked against the
    // list: with the default settings "20" gives 20, while "15" is not offered and gives
    // DefaultMinutes, which is 0 and so no limit.
    if (!text || !InvariantText::TryParseInt32(*text, minutes)) return config.DefaultMinutes;
    const auto& allowed = config.AllowedMinutes;
    return std::find(allowed.begin(), allowed.end(), minutes) != allowed.end() ? minutes : config.DefaultMinutes;
}

MatchDeadline::MatchDeadline(const MatchDeadlineConfig* config, SimulationWorld& world)
    : config_(config), world_(&world) {
    const SessionGlobalSettings* settings = MatchSettingsOf(world);
    const std::string fallback = std::to_string(config->DefaultMinutes);
    minutes_ = MinutesOf(*config, settings == nullptr ? std::optional<std::string>(fallback)
                                                      : settings->OptionValue(MatchDeadlineConfig::OptionId, fallback));
}

std::string MatchDeadline::CountdownText() {
    if (limit_ <= 0 || expired_) return {};
    // textTicks_ starts without a value and so differs from any count, which makes the first call
    // build the text. Later calls between two ticks reuse text_.
    if (textTicks_ != remaining_) {
        textTicks_ = remaining_;
        // The clock takes 32-bit tick counts; a longer limit shows its wrapped count.
        text_ = FormatWithCulture(config_->CountdownFormat,
                                  FormatTicksAsClock(static_cast<int32_t>(remaining_), world_->Timestep()));
        ++textsMade_;
    }
    return text_;
}

void MatchDeadline::WorldLoaded(SimulationWorld& world) {
    // The world takes its speed after its own entity is made, so the ticks
    // are counted from here on.
    ticksPerSecond_ = Divide<int32_t>(1000, world.Timestep());
    // Widening minutes_ first makes the whole product 64-bit. With a timestep of 40 ms there are
    // 25 ticks a second, so 10 minutes give 10 * 25 * 60 = 15000 ticks.
    limit_ = int64_t{minutes_} * ticksPerSecond_ * 60;
    remaining_ = limit_;
    if (config_->CountdownLabelId.empty() || config_->CountdownFormat.empty()) return;
    label_ = WidgetRoot::Instance().Root().GetById<TextSourceLabel>(config_->CountdownLabelId);
    if (label_ != nullptr) label_->SetTextSource([this] { return CountdownText(); });
}

void MatchDeadline::Tick(SimEntity& entity) {
    if (limit_ < 1) return;
    SimulationWorld& world = entity.World();
    // Taken anew from the frame number and not counted down, so a limit set by SetTicksLeft is
    // used from the next Tick on.
    remaining_ = limit_ - world.FrameNumber();
    // Only equality tells the listeners. On later frames the difference is negative and Tick ends
    // at the check further down, so the expiry is not repeated.
    if (remaining_ == 0) {
        if (SimEntity* worldEntity = world.WorldEntity()) {
            // The listeners are gathered first, so the walk over All has ended before a callback
            // runs.
            std::vector<MatchDeadlineListener*> listeners;
            for (MatchDeadlineListener& l : worldEntity->All<MatchDeadlineListener>()) listeners.push_back(&l);
            for (MatchDeadlineListener* l : listeners) l->DeadlineReached(*worldEntity);
        }
        for (ParticipantObject* participant : world.Participants()) {
            SimEntity* own = participant->ParticipantEntity();
            if (own == nullptr) continue;
            std::vector<MatchDeadlineListener*> listeners;
            for (MatchDeadlineListener& l : own->All<MatchDeadlineListener>()) listeners.push_back(&l);
            for (MatchDeadlineListener* l : listeners) l->DeadlineReached(*own);
        }
        return;
    }
    if (remaining_ < 0 || config_->SkipWarnings) return;
    // A mark is met on the tick where both counts are equal. At 25 ticks a second the 5 minute
    // mark stands for 5 * 60 * 25 = 7500 ticks left, which a limit of 15000 reaches at frame 7500.
    for (const auto& [minutes, notification] : config_->WarningNotifications)
        if (remaining_ == int64_t{minutes} * 60 * ticksPerSecond_) Announce(world, minutes, notification);
}

void MatchDeadline::SetTicksLeft(int64_t ticks) {
    // The limit counts from the match's first frame, as the lobby's does.
    limit_ = ticks > 0 ? world_->FrameNumber() + ticks : 0;
    // Set here too, so that CountdownText is right before the next Tick. A call at frame 500 with
    // 1000 ticks gives a limit of 1500, and the Tick of frame 501 finds 999 left. WorldLoaded sets
    // both values again, so a call before it does not last.
    remaining_ = ticks > 0 ? ticks : 0;
    expired_ = false;
}

void MatchDeadline::Announce(SimulationWorld& world, int32_t minutes, const std::string& configured) const {
    // value_or returns a new string, which the const reference keeps alive to the end of the
    // method.
    const std::string& notification = notification_.value_or(configured);
    // One minute gets an empty suffix, so the default format gives "1 minute remaining." and, when
    // the suffix has no translation, "5 minutes remaining." for five.
    const std::string suffix = minutes > 1 ? LocalizedOr("time-limit-plural-suffix", "s") : std::string();
    NotificationLog::AddLineFrom(NotificationLog::SystemSender,
                                 FormatWithCulture(config_->WarningFormat, minutes, suffix));
    const ParticipantObject* local = world.LocalParticipant();
    if (notification.empty() || local == nullptr) return;
    if (SimEntity* worldEntity = world.WorldEntity())
        if (ParticipantNotices* notices = worldEntity->GetOrDefault<ParticipantNotices>())
            notices->PlayNotification(*local, MatchDeadlineConfig::NotificationChannel, notification,
                                      local->FactionName());
}

void MatchDeadline::DeadlineReached(SimEntity&) {
    // From here on CountdownText stays empty until SetTicksLeft clears the flag.
    expired_ = true;
    if (label_ != nullptr) label_->SetTextSource([] { return std::string(); });
    if (!config_->SkipExpiryMessage)
        NotificationLog::AddLineFrom(NotificationLog::SystemSender,
                                     LocalizedOr(MatchDeadlineConfig::ExpiredKey, "The time limit has expired."));
}

const TypeInfo& MatchDeadline::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MatchDeadline>("MatchDeadline")
                                      .Interface<WorldLoadedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<MatchDeadlineListener>();
    return info;
}

} // namespace Veltor::Common
