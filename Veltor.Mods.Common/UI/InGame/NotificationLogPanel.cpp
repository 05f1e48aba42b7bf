/*
 * Turns messages of the shared notification log into rows of a chat log widget. The constructor
 * finds that widget, settles the row sound once and subscribes a handler. A message then goes
 * through AddNotification, which filters by kind and folds repeats, to AddRow, which appends the
 * row and plays the sound. The last message and the repeat count carry over from one call to the
 * next.
 */
#include "Veltor.Mods.Common/UI/InGame/NotificationLogPanel.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/WorldSoundTables.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Chat/ChatLogControl.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The widget's own setting wins over the interface value of the same name. A setting without a
// value counts as missing and falls through to that second lookup.
std::optional<std::string> NotificationRowSound(const WidgetLogicSettings* settings) {
    if (settings != nullptr) {
        if (const TextNode* node = settings->Find(std::string(NotificationLogPanel::RowSoundSetting))) {
            if (node->Value()) return std::string(node->Value().View());
        }
    }
    std::string sound;
    if (UiValueTable::TryGet(NotificationLogPanel::RowSoundSetting, sound)) return sound;
    return std::nullopt;
}

} // namespace

NotificationLogPanel::NotificationLogPanel(WidgetNode& widget, const SoundSetTables* sounds,
                                           const WidgetLogicSettings* settings)
    : sounds_(sounds), log_(widget.GetById<ChatLogControl>(LogId)), rowSound_(NotificationRowSound(settings)) {
    if (log_ == nullptr) throw NullReferenceError(fmt::format("The notification log has no log '{}'.", LogId));
    // The handler holds a plain pointer to the panel but shares ownership of the flag, so the flag
    // can still be read after the panel is gone. It has to be tested before anything else is
    // touched.
    handler_ = NotificationLog::MessageAdded().Add([this, live = live_](const NotificationMessage& message) {
        if (*live) AddNotification(message);
    });
}

std::unique_ptr<NotificationLogPanel>
NotificationLogPanel::Create(WidgetNode& widget, SimulationWorld& world,
                             const std::shared_ptr<const WidgetLogicSettings>& settings) {
    return std::make_unique<NotificationLogPanel>(widget, WorldSoundTables(world), settings.get());
}

NotificationLogPanel::~NotificationLogPanel() { Unsubscribe(); }

void NotificationLogPanel::Dispose(bool disposing) {
    Unsubscribe();
    WidgetLogic::Dispose(disposing);
}

// Runs twice when Dispose comes before the destructor. The second run finds no handler id and
// changes nothing.
void NotificationLogPanel::Unsubscribe() {
    *live_ = false;
    if (handler_) NotificationLog::MessageAdded().Remove(*handler_);
    handler_.reset();
}

bool NotificationLogPanel::IsShownKind(const NotificationMessage& notification) noexcept {
    return notification.Kind() == 5 || notification.Kind() == 6;
}

void NotificationLogPanel::AddNotification(const NotificationMessage& notification) {
    if (!IsShownKind(notification)) return;
    // A first "text" leaves the count at 0, the second makes it 1 and shows "text (2)", the third
    // shows "text (3)". An emptied log has no row to replace, so the message then starts afresh.
    if (!log_->Children().empty() && last_ != nullptr && *last_ == notification) {
        ++repeatCount_;
        const NotificationMessage repeated(
            notification.Sender(),
            fmt::format("{}{}{}{}", notification.Text(), RepeatPrefix, repeatCount_ + 1, RepeatSuffix),
            notification.Kind(), notification.ClientIndex(), notification.SenderColour(), notification.TextColour(),
            notification.Time());
        log_->RemoveNewest();
        // Keeps the message as it came, not the numbered copy, whose changed text would not equal
        // the next repeat.
        last_ = std::make_unique<NotificationMessage>(notification);
        AddRow(repeated, false);
        return;
    }
    repeatCount_ = 0;
    last_ = std::make_unique<NotificationMessage>(notification);
    AddRow(notification, false);
}

void NotificationLogPanel::AddRow(const NotificationMessage& row, bool silent) {
    log_->AddMessage(row);
    if (silent || !rowSound_ || rowSound_->empty() || sounds_ == nullptr) return;
    if (SoundPlayer* player = SoundPlayer::Current())
        player->PlayNotification(sounds_, nullptr, SoundCategory, *rowSound_, std::nullopt);
}

const TypeInfo& NotificationLogPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NotificationLogPanel>("NotificationLogPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument, WidgetArgKeys::LogicSettings},
                                                   &NotificationLogPanel::Create);
    return info;
}

} // namespace Veltor::Common
