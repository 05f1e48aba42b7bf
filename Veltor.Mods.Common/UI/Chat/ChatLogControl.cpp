/*
 * Keeps the rows as child widgets, oldest first, with ExpiryTimes running parallel to them:
 * whatever adds or removes a row must change both. Initialize has to run first, since it loads the
 * templates that AddMessage clones and measures the clip band that DrawRows uses. AddMessage and
 * RemoveNewest shift the other rows so that the newest one rests on the bottom margin, while
 * RemoveOldest, also called by Tick and by the row limit, moves nothing. Both draw passes go
 * through DrawRows, which picks the rows to draw.
 */
#include "Veltor.Mods.Common/UI/Chat/ChatLogControl.h"

#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

namespace {

// The label whose font sets the log's line height: the template itself
// when it is a label, else its message label.
const TextLabelControl& ChatLogLineLabel(WidgetNode& rowTemplate, const std::string& id) {
    if (const auto* label = TypeCast<TextLabelControl>(&rowTemplate)) return *label;
    if (const auto* label = rowTemplate.GetById<TextLabelControl>(ChatRowIds::Message)) return *label;
    throw InvalidOperationError(fmt::format("The chat log's row template {} has no text label {} to measure its "
                                            "line height with.",
                                            id, ChatRowIds::Message));
}

} // namespace

ChatLogControl::ChatLogControl() = default;
ChatLogControl::~ChatLogControl() = default;

void ChatLogControl::Initialize(WidgetArgs& args) {
    WidgetNode::Initialize(args);
    // Kinds 1 and 2 get no template, so AddMessage throws for them.
    const std::pair<int32_t, const std::string*> kinds[] = {
        {3, &ChatTemplate}, {0, &SystemTemplate}, {4, &SenderTemplate}, {5, &NoticeTemplate}, {6, &FeedbackTemplate}};
    RowTemplates.clear();
    for (const auto& [kind, id] : kinds) {
        WidgetArgs none;
        RowTemplates[kind] = WidgetRoot::Instance().LoadWidget(*id, nullptr, none);
    }
    const LabelFace& font = LabelFonts::Get(ChatLogLineLabel(*RowTemplates.at(3), ChatTemplate).FontName);
    const int32_t lineHeight = font.Measure("").Y;
    // With Bounds.Height 100, BottomMargin 4 and a line height of 15, 96 / 15 gives 6 lines and a
    // band of 90 pixels, so ClipRect runs from 10 pixels below the log's top to its bottom edge.
    const int32_t lines = Divide(Bounds.Height - BottomMargin, lineHeight);
    const int32_t band = lines * lineHeight;
    const Int2Pair origin = RenderOrigin();
    ClipRect = IntRect(origin.X, origin.Y + Bounds.Height - band, Bounds.Width, band);
}

void ChatLogControl::AddMessage(const NotificationMessage& message) {
    const auto found = RowTemplates.find(message.Kind());
    if (found == RowTemplates.end())
        throw KeyNotFoundError(
            fmt::format("The chat log {} has no row template for messages of kind {}.", Label(), message.Kind()));
    std::shared_ptr<WidgetNode> row = found->second->Clone();
    SetupChatMessageRow(*row, message, Bounds.Width, false);
    const int32_t height = row->Bounds.Height;
    // With a height of 100, spacing 4 and no bottom margin, a first row of 15 goes to Y 85; a
    // second of 30 pushes it up by 34 to 51 and lands at 51 + 15 + 4 = 70, so the lower edge is
    // again at 100.
    if (!Children().empty()) {
        for (const std::shared_ptr<WidgetNode>& child : Children()) child->Bounds.Y -= height + RowSpacing;
        const WidgetNode& last = *Children().back();
        row->Bounds.Y = last.Bounds.Y + last.Bounds.Height + RowSpacing;
    } else {
        // Rows lie in the log's own frame: its top is 0.
        row->Bounds.Y = Bounds.Height - (height + BottomMargin);
    }
    AddChild(std::move(row));
    // Recorded even when DisplayTimeMs is 0, to keep the two lists the same length; Tick then
    // returns before reading it.
    ExpiryTimes.push_back(WidgetRoot::Instance().Clock().NowMilliseconds() + DisplayTimeMs);
    while (static_cast<int64_t>(Children().size()) > MaxRows && !Children().empty()) RemoveOldest();
}

void ChatLogControl::RemoveNewest() {
    if (Children().empty()) return;
    // The shared pointer keeps the row alive after RemoveChild, so its height can still be read
    // for the shift, which undoes the one AddMessage made.
    const std::shared_ptr<WidgetNode> newest = Children().back();
    RemoveChild(newest.get());
    if (!ExpiryTimes.empty()) ExpiryTimes.pop_back();
    const int32_t shift = newest->Bounds.Height + RowSpacing;
    for (const std::shared_ptr<WidgetNode>& child : Children()) child->Bounds.Y += shift;
}

void ChatLogControl::RemoveOldest() {
    if (Children().empty()) return;
    const std::shared_ptr<WidgetNode> oldest = Children().front();
    RemoveChild(oldest.get());
    if (!ExpiryTimes.empty()) ExpiryTimes.erase(ExpiryTimes.begin());
}

void ChatLogControl::Tick() {
    if (DisplayTimeMs == 0) return;
    // Testing the front is enough while DisplayTimeMs stays the same, since later rows then expire
    // later. With 10000, a row added at 5000 goes on the first tick at 15000 or after.
    const int64_t now = WidgetRoot::Instance().Clock().NowMilliseconds();
    while (!Children().empty() && !ExpiryTimes.empty() && ExpiryTimes.front() <= now) RemoveOldest();
}

void ChatLogControl::DrawRows(void (WidgetNode::*walk)()) {
    if (Children().empty()) return;
    // A copy: a row's draw may change the list.
    const std::vector<std::shared_ptr<WidgetNode>> rows = Children();
    const bool tall = Bounds.Height < rows.back()->Bounds.Height;
    const bool clip = tall && ClipRows;
    UiDrawTarget& target = UiDrawTarget::Current();
    if (clip) target.BeginClip(ClipRect);
    // Ends the clip on each way out, including the early return below and an exception from a
    // row's draw.
    struct EndClip {
        UiDrawTarget& target;
        bool on;
        ~EndClip() {
            if (on) target.EndClip();
        }
    } end{target, clip};
    if (tall) {
        ((*rows.back()).*walk)();
        return;
    }
    const UiRect area = RenderBounds();
    // Goes from newest to oldest and, with ClipRows on, skips rows wholly outside the log; no clip
    // is active here, so a row that overlaps the edge draws whole.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        WidgetNode& row = **it;
        if (ClipRows && !row.RenderBounds().IntersectsWith(area)) continue;
        (row.*walk)();
    }
}

void ChatLogControl::DrawPassAOuter() {
    if (!IsShown()) return;
    DrawPassA();
    DrawRows(&WidgetNode::DrawPassAOuter);
}

void ChatLogControl::DrawPassBOuter() {
    if (!IsShown()) return;
    DrawPassB();
    DrawRows(&WidgetNode::DrawPassBOuter);
}

UiRect ChatLogControl::EventBounds() const { return {}; }

bool ChatLogControl::HitTest(Int2Pair point) const {
    (void)point;
    return false;
}

const TypeInfo& ChatLogControl::StaticType() {
    using T = ChatLogControl;
    // RowTemplates, ExpiryTimes and ClipRect are not registered, being filled at run time.
    static const TypeInfo& info = TypeInfo::Describe<T>("ChatLogControl")
                                      .Base<WidgetNode>()
                                      .Field("ChatTemplate", &T::ChatTemplate)
                                      .Field("SystemTemplate", &T::SystemTemplate)
                                      .Field("SenderTemplate", &T::SenderTemplate)
                                      .Field("NoticeTemplate", &T::NoticeTemplate)
                                      .Field("FeedbackTemplate", &T::FeedbackTemplate)
                                      .Field("DisplayTimeMs", &T::DisplayTimeMs)
                                      .Field("RowSpacing", &T::RowSpacing)
                                      .Field("BottomMargin", &T::BottomMargin)
                                      .Field("MaxRows", &T::MaxRows)
                                      .Field("ClipRows", &T::ClipRows)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
