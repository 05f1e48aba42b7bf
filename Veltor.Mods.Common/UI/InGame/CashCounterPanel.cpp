/*
 * Keeps a displayed balance that chases the real one, a step each tick, with sounds and a tooltip
 * alongside. The constructor resolves the participant, account and label once and keeps plain
 * pointers to them, so these must outlive the panel's ticks. Each tick then reads the account,
 * moves the shown value, plays a sound if one is due and hands the label its new text.
 */
#include "Veltor.Mods.Common/UI/InGame/CashCounterPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/WorldSoundTables.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Text/TextFormatting.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

ParticipantObject& CashCounterParticipant(const SimulationWorld& world) {
    ParticipantObject* participant = world.LocalParticipant();
    if (participant == nullptr || participant->ParticipantEntity() == nullptr)
        throw NullReferenceError("The cash display needs the local participant and its entity.");
    return *participant;
}

// Without loaded settings the ticks count as audible.
bool CashTicksAudible() { return !HasSettings() || CurrentSettings().Sound.CashTicks; }

} // namespace

CashCounterPanel::CashCounterPanel(WidgetNode& widget, SimulationWorld& world)
    : world_(&world), participant_(&CashCounterParticipant(world)),
      account_(&participant_->ParticipantEntity()->Get<ResourceAccount>()),
      label_(widget.GetById<HintLabelControl>(CashLabelId)) {
    // Starting at the real balance means that opening the panel neither counts up from zero nor
    // plays a sound.
    displayed_ = Actual();
    if (label_ == nullptr)
        throw NullReferenceError(fmt::format("The cash display has no hint label '{}'.", CashLabelId));
    label_->HintTextSource = [this]() -> std::optional<std::string> { return tooltip_; };
}

CashCounterPanel::~CashCounterPanel() = default;

int64_t CashCounterPanel::Actual() const {
    // Both parts are widened before the addition: 2,000,000,000 cash plus 500,000,000 resources
    // would not fit in 32 bits.
    return static_cast<int64_t>(account_->Cash()) + static_cast<int64_t>(account_->Resources());
}

int64_t CashCounterPanel::StepFor(int64_t difference) {
    // The fraction is a display value, taken in single precision.
    const float fraction = static_cast<float>(difference) * 0.07f;
    const int64_t share = SaturatingCast<int64_t>(fraction);
    // Expects a difference of zero or more. A difference of 1000 gives 70; 100 gives 7, raised to
    // 37; 20 is also raised to 37 but then cut to 20, so the display lands on the balance and
    // never overshoots it.
    return std::min(std::max<int64_t>(share, MinimumStep), difference);
}

void CashCounterPanel::Tick() {
    // A tick-down sound waits for two silent ticks, so that a long decrease
    // ticks on one tick in three.
    const bool downSoundReady = cooldown_ == 0;
    // Readiness is sampled before this decrement; sampled after it, the sound would play on every
    // second tick instead of every third.
    if (cooldown_ > 0) --cooldown_;
    const int64_t actual = Actual();
    const int64_t step = StepFor(actual > displayed_ ? actual - displayed_ : displayed_ - actual);
    if (displayed_ < actual) {
        displayed_ += step;
        if (CashTicksAudible()) Play(account_->Config().CashTickUpNotification);
    } else if (displayed_ > actual) {
        displayed_ -= step;
        if (CashTicksAudible() && downSoundReady) {
            Play(account_->Config().CashTickDownNotification);
            cooldown_ = TickDownCooldown;
        }
    }

    const std::pair<int32_t, int32_t> key{account_->Resources(), account_->Capacity()};
    // The key starts empty, so the first tick builds the tooltip; later it is localized again only
    // when resources or capacity change.
    if (tooltipKey_ != key) {
        tooltip_ = LocalizeText(TooltipKey, {ResourcesArgument, key.first, CapacityArgument, key.second});
        tooltipKey_ = key;
    }
    // The source owns a copy of the text, so it does not read the panel.
    label_->TextSource = [text = FormatWithCulture("{}", displayed_)]() -> std::optional<std::string> { return text; };
}

void CashCounterPanel::Play(const std::string& notification) const {
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr || notification.empty()) return;
    const SoundSetTables* tables = WorldSoundTables(*world_);
    if (tables == nullptr) return;
    player->PlayNotification(tables, participant_, NotificationCategory, notification, participant_->FactionName());
}

const TypeInfo& CashCounterPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CashCounterPanel>("CashCounterPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &CashCounterPanel::Create);
    return info;
}

} // namespace Veltor::Common
