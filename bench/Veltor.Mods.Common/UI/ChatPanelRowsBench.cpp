// 10 000 chat lines logged while the in-match chat panel (menu mode) shows
// the log: each becomes a row cloned from its template, laid out and added
// to the chat window's list, which follows the newest line. Against
// cloning, laying out and appending the same rows to a plain scroll area.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Chat/InMatchChatPanel.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "TestSupport/Network/QuietFrameConnection.h"

#include "SevenPixelFonts.h"

#include "TestSupport/Widgets/WidgetParts.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ChatPanelRowsBench {

using namespace Veltor;
using namespace Veltor::Common;

// Times the adding of chat rows to a scroll list, once through the chat panel and once by hand.
// ChatBench holds what both need: fonts, a loader that builds the row, a session with two clients,
// and the line texts made in advance. In BM_ChatRowsOurs the lines go into the notification log,
// and the panel built beforehand turns them into rows. BM_ChatRowsReference clones the same row,
// lays it out and appends it itself. Both make a new widget for each iteration while the timer is
// paused.
constexpr int32_t Lines = 10000;

using SevenFonts = Veltor::Bench::SevenPixelFonts;

// No translations: the panel's texts stay their keys.
class ChatNoFiles final : public ReadOnlyFileSystem {
public:
    std::unique_ptr<Stream> Open(std::string_view name) const override { throw FileNotFoundError(std::string(name)); }
    bool TryOpen(std::string_view, std::unique_ptr<Stream>&) const override { return false; }
    bool Exists(std::string_view) const override { return false; }
};

// A chat row: 300 wide, one line, its message label.
class RowLoader final : public WidgetLoader {
public:
    // Builds the same row whatever id is asked for and gives it that id. Without a parent the row
    // belongs to the caller alone, which is how the reference gets its template.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs&) override {
        auto row = std::make_shared<ContainerWidget>();
        row->Id = std::string(id);
        row->Bounds = IntRect(0, 0, 300, 10);
        auto message = std::make_shared<TextLabelControl>();
        message->Id = std::string(ChatRowIds::Message);
        message->FontName = "Regular";
        // Starts at 60 and is 240 wide, so the label ends at the row's right edge of 300.
        message->Bounds = IntRect(60, 0, 240, 10);
        row->AddChild(message);
        if (parent != nullptr) parent->AddChild(row);
        return row;
    }
};

template <class T>
std::shared_ptr<T> Part(WidgetNode& parent, std::string_view id, IntRect bounds) {
    return Veltor::Testing::AddWidgetPart<T>(parent, id, bounds);
}

struct ChatBench {
    ChatBench() {
        // Fonts come first, so that they are in place before any text is laid out.
        LabelFonts::Install(&fonts);
        Localization::Shared().Initialize("en", {}, ChatNoFiles());
        WidgetRoot::Instance().Reset();
        WidgetRoot::Instance().SetLoader(&rows);
        auto session = std::make_unique<SessionInfo>();
        SessionClient me;
        me.Index = 1;
        me.Name = "Me";
        me.Slot = "Multi0";
        session->Clients.push_back(me);
        // A copy of the first client with another index and name. Index 2 is the sender of the
        // logged lines.
        SessionClient other = me;
        other.Index = 2;
        other.Name = "Other";
        session->Clients.push_back(other);
        manager.SetGameSetup(std::move(session));
        // The texts are made here so that building strings does not count towards the timed loops.
        texts.reserve(Lines);
        for (int32_t i = 0; i < Lines; ++i) texts.push_back("line " + std::to_string(i) + " of the chat, a few words");
    }
    ~ChatBench() {
        // The widgets go before the fonts are taken out. The fonts and the loader are members, so
        // they still exist while this body runs.
        WidgetRoot::Instance().Reset();
        LabelFonts::Install(nullptr);
        NotificationLog::Reset();
    }

    // The panel's widget: the chrome with its mode button, input and list.
    std::shared_ptr<ContainerWidget> MakeWidget() {
        auto widget = std::make_shared<ContainerWidget>();
        widget->Bounds = IntRect(0, 0, 400, 300);
        auto chrome = Part<ContainerWidget>(*widget, InMatchChatPanel::ChromeId, {0, 0, 400, 300});
        Part<ClickableControl>(*chrome, InMatchChatPanel::ModeButtonId, {0, 270, 50, 20});
        Part<TextInputControl>(*chrome, InMatchChatPanel::InputId, {60, 270, 300, 20});
        Part<ScrollAreaControl>(*chrome, InMatchChatPanel::ScrollPanelId, {0, 0, 324, 260});
        // Attached to the root here, so the caller has to remove it from there when its iteration
        // ends, or the widgets would pile up.
        WidgetRoot::Instance().Root().AddChild(widget);
        return widget;
    }

    SevenFonts fonts;
    RowLoader rows;
    // The clock stands still at 0 and the map lookup finds nothing, so the manager has no outside
    // state to follow.
    FrameCommandManager manager{std::make_unique<Veltor::Testing::QuietFrameConnection>(), [] { return int64_t{0}; },
                                [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); }};
    SimulationWorld world{WorldKind::Match};
    std::vector<std::string> texts;
};

void BM_ChatRowsOurs(benchmark::State& state) {
    ChatBench bench;
    WidgetLogicSettings settings;
    // Maps the Chat kind of line to the template id CHAT_ROW, which the row loader answers with
    // its row.
    settings.Set(std::string(InMatchChatPanel::TemplatesSetting),
                 TextNode(SharedText(),
                          std::vector<TextEntry>{TextEntry(SharedText("Chat"), SharedText("CHAT_ROW"), SharedText())}));
    for (auto _ : state) {
        state.PauseTiming();
        // Empties the log before the new panel is built, so that lines from the iteration before
        // do not mix with the new ones.
        NotificationLog::Reset();
        std::shared_ptr<ContainerWidget> widget = bench.MakeWidget();
        auto panel = std::make_unique<InMatchChatPanel>(*widget, bench.manager, bench.world, true, &settings);
        state.ResumeTiming();
        // The loop does not touch the panel: the lines reach it through the log. The sender is the
        // second client of the session.
        for (const std::string& text : bench.texts)
            NotificationLog::AddClientMessage(2, "Other", text, std::nullopt, std::nullopt);
        state.PauseTiming();
        // The panel goes first, while the widget it was built on is still alive and in the tree.
        panel.reset();
        WidgetRoot::Instance().Root().RemoveChild(widget.get());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_ChatRowsOurs)->Name("ChatPanelRows/Ours")->Unit(benchmark::kMillisecond);

void BM_ChatRowsReference(benchmark::State& state) {
    ChatBench bench;
    // A named object, because the loader takes its arguments by non-const reference.
    WidgetArgs none;
    const std::shared_ptr<WidgetNode> rowTemplate = bench.rows.LoadWidget("CHAT_ROW", nullptr, none);
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<ContainerWidget> widget = bench.MakeWidget();
        // A reference into the widget, which is held for the rest of the iteration and keeps the
        // list alive.
        auto& list = *widget->GetById<ScrollAreaControl>(InMatchChatPanel::ScrollPanelId);
        state.ResumeTiming();
        for (const std::string& text : bench.texts) {
            const NotificationMessage message("Other", text, 3, 2, std::nullopt, std::nullopt,
                                              NotificationMessage::Clock::now());
            std::shared_ptr<WidgetNode> row = rowTemplate->Clone();
            // The row is laid out for the list's 324 less the scroll bar, and before it is added,
            // so the list receives it at its final size.
            SetupChatMessageRow(*row, message, list.Bounds.Width - list.ScrollbarWidth, true);
            list.AddChild(std::move(row));
        }
        benchmark::DoNotOptimize(list.Children().size());
        state.PauseTiming();
        WidgetRoot::Instance().Root().RemoveChild(widget.get());
        state.ResumeTiming();
    }
    // Counts lines, so both benchmarks report a rate per chat line that can be compared directly.
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_ChatRowsReference)->Name("ChatPanelRows/Reference")->Unit(benchmark::kMillisecond);

} // namespace ChatPanelRowsBench
