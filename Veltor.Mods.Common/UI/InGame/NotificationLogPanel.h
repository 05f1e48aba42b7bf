#pragma once

// Feeds the system notices (kind 5) and local feedback (kind 6) of the
// engine's notification log into a chat-style log (LogId), folding an
// immediate repeat of the newest notice into its row with a repeat number
// ("text (3)"), so that a burst of equal lines counts up on one row. Each
// new row may play a configured interface sound.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class NotificationMessage;
class SimulationWorld;
struct SoundSetTables;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChatLogControl;

class NotificationLogPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view LogId = "NOTIFICATIONS_LOG";
    // The logic setting, and the interface value used without one, that
    // names the row sound.
    static constexpr std::string_view RowSoundSetting = "NotificationRowSound";
    static constexpr std::string_view SoundCategory = "Sounds";
    static constexpr std::string_view RepeatPrefix = " (";
    static constexpr std::string_view RepeatSuffix = ")";

    // sounds: the tables the row sound plays from (none: silent).
    // NullReferenceError without the log.
    NotificationLogPanel(WidgetNode& widget, const SoundSetTables* sounds, const WidgetLogicSettings* settings);
    ~NotificationLogPanel() override;
    NotificationLogPanel(const NotificationLogPanel&) = delete;
    NotificationLogPanel& operator=(const NotificationLogPanel&) = delete;

    // The sounds of the world's rules.
    static std::unique_ptr<NotificationLogPanel> Create(WidgetNode& widget, SimulationWorld& world,
                                                        const std::shared_ptr<const WidgetLogicSettings>& settings);

    static bool IsShownKind(const NotificationMessage& notification) noexcept;
    void AddNotification(const NotificationMessage& notification);
    void AddRow(const NotificationMessage& row, bool silent);

    int32_t RepeatCount() const noexcept { return repeatCount_; }
    const std::optional<std::string>& RowSound() const noexcept { return rowSound_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    void Unsubscribe();

    const SoundSetTables* sounds_;
    ChatLogControl* log_;
    std::optional<std::string> rowSound_;
    std::unique_ptr<NotificationMessage> last_;
    int32_t repeatCount_ = 0;
    std::optional<EventHandlerId> handler_;
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
