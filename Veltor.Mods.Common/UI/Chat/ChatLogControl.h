#pragma once

// The in-match chat log: the latest chat and system messages as a stack of
// rows, the newest at the bottom. Each message becomes a row cloned from
// the template of its kind and laid out by SetupChatMessageRow; older rows
// move up as new ones arrive. The log keeps at most MaxRows rows, and with
// a DisplayTimeMs other than 0 a row goes once it has been shown that long
// (on the interface root's clock).
//
// When the newest row alone is taller than the log, only that row is drawn,
// clipped to the whole text lines that fit at the bottom (ClipRect). The
// log never takes pointer input: its event area is empty and nothing in it
// is hit.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class NotificationMessage;
}

namespace Veltor::Common {

class ChatLogControl final : public WidgetNode {
public:
    ChatLogControl();
    ~ChatLogControl() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The row templates by message kind: chat of a client (3) and of
    // another named sender (4), engine lines (0), system notices (5) and
    // feedback for the local participant (6).
    std::string ChatTemplate = "CHAT_LINE_TEMPLATE";
    std::string SystemTemplate = "SYSTEM_LINE_TEMPLATE";
    std::string SenderTemplate = "CHAT_LINE_TEMPLATE";
    std::string NoticeTemplate = "NOTICE_LINE_TEMPLATE";
    std::string FeedbackTemplate = "NOTICE_LINE_TEMPLATE";

    // Filled by Initialize.
    std::map<int32_t, std::shared_ptr<WidgetNode>> RowTemplates;
    // The run time (ms) at which each row expires, in row order.
    std::vector<int64_t> ExpiryTimes;
    // How long a row stays; 0 keeps rows until they are pushed out.
    int32_t DisplayTimeMs = 0;
    int32_t RowSpacing = 4;
    // Pixels under the newest row.
    int32_t BottomMargin = 0;
    int32_t MaxRows = 8;
    // Clip and cull the rows to the log.
    bool ClipRows = true;
    // The screen rectangle of the whole text lines that fit above the
    // bottom margin; set by Initialize.
    IntRect ClipRect;

    // A row for the message, at the bottom. KeyNotFoundError for a kind
    // without a template.
    void AddMessage(const NotificationMessage& message);
    // The newest row goes and the others move back down; nothing without
    // rows.
    void RemoveNewest();
    // The oldest row goes; nothing without rows.
    void RemoveOldest();

    // Builds the five templates through the interface root's loader and
    // measures the line height of the chat template's font (its message
    // label, or the template itself when it is a label): DivideByZeroError
    // for a zero line height, InvalidOperationError when the chat template
    // has no label, and the loader's and font table's errors.
    void Initialize(WidgetArgs& args) override;
    void Tick() override;
    void DrawPassAOuter() override;
    void DrawPassBOuter() override;
    UiRect EventBounds() const override;
    bool HitTest(Int2Pair point) const override;

private:
    void DrawRows(void (WidgetNode::*walk)());
};

} // namespace Veltor::Common
