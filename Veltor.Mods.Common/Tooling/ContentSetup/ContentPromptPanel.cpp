#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPromptPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDefinition.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDownload.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSetupEntry.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/DownloadPanel.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

namespace Veltor::Common {

namespace ContentPromptPanelDetail {

template <class T>
T& RequirePromptChild(WidgetNode& parent, std::string_view id) {
    T* found = parent.GetById<T>(id);
    if (found == nullptr)
        throw NullReferenceError(fmt::format("The content prompt has no {} '{}'.", T::StaticType().Name(), id));
    return *found;
}

} // namespace ContentPromptPanelDetail

using namespace ContentPromptPanelDetail;

ContentPromptPanel::Action& ContentPromptPanel::QuitAction() {
    static Action quit = [] { ApplicationCore::RequestExit(); };
    return quit;
}

ContentPromptPanel::ContentPromptPanel(LayoutContent& content, WidgetNode& widget,
                                       std::shared_ptr<const ContentDefinition> definition, Action onContinue)
    : context_(content), content_(std::move(definition)), onContinue_(std::move(onContinue)) {
    if (content_ == nullptr) throw ArgumentNullError("definition");
    UpdateRequiredState();

    WidgetNode& panel = RequirePromptChild<WidgetNode>(widget, PanelId);
    TextLabelControl& header = RequirePromptChild<TextLabelControl>(panel, HeaderId);
    header.FitHeightToText();
    const int32_t h = header.Bounds.Height;
    panel.Bounds.Height += h;
    panel.Bounds.Y -= h / 2;

    ClickableControl& advanced = RequirePromptChild<ClickableControl>(panel, ContentPanelButtonId);
    advanced.Bounds.Y += h;
    advanced.SetClickAction([this] {
        WidgetArgs args;
        args.Set(std::string(ContentSetupEntry::OnBackArgument),
                 ContentSetupEntry::Action([this] { UpdateRequiredState(); }));
        args.Set(std::string(ContentSetupEntry::ContentArgument), content_);
        WidgetRoot::Instance().OpenWindow(ContentSetupEntry::ContentPanelWindow, args);
    });

    ClickableControl& quick = RequirePromptChild<ClickableControl>(panel, QuickDownloadButtonId);
    quick.Bounds.Y += h;
    const bool hasQuickDownload = !content_->QuickDownload.empty();
    quick.IsVisible = [hasQuickDownload] { return hasQuickDownload; };
    quick.SetClickAction([this] { QuickDownload(); });

    ClickableControl& proceed = RequirePromptChild<ClickableControl>(panel, ContinueButtonId);
    proceed.Bounds.Y += h;
    proceed.LabelTextSource = [this, continueText = LocalizeText(ContinueKey),
                               quitText = LocalizeText(QuitKey)]() -> std::optional<std::string> {
        return requiredInstalled_ ? continueText : quitText;
    };
    proceed.SetClickAction([this] {
        if (!requiredInstalled_) return QuitAction()();
        if (onContinue_) onContinue_();
    });
}

void ContentPromptPanel::UpdateRequiredState() {
    requiredInstalled_ = ContentSetupEntry::RequiredPackagesInstalled(*content_);
}

void ContentPromptPanel::QuickDownload() {
    const std::string& id = content_->QuickDownload;
    for (const TextEntry& entry : LoadAndMergeTextFiles(context_.FileSystem(), content_->DownloadFiles)) {
        if (!entry.Key() || entry.Key().View() != id) continue;
        WidgetArgs args;
        args.Set(std::string(DownloadPanel::DownloadArgument),
                 std::shared_ptr<const ContentDownload>(std::make_shared<const ContentDownload>(entry.Node())));
        args.Set(std::string(DownloadPanel::OnCompleteArgument), DownloadPanel::CompletionAction(onContinue_));
        WidgetRoot::Instance().OpenWindow(ContentSetupEntry::DownloadWindow, args);
        return;
    }
    throw InvalidOperationError(fmt::format("No download definition is named '{}'.", id));
}

const TypeInfo& ContentPromptPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ContentPromptPanel>("ContentPromptPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Content, WidgetArgKeys::Widget, ContentSetupEntry::ContentArgument,
                          ContentSetupEntry::OnContinueArgument},
                         &ContentPromptPanel::Create);
    return info;
}

} // namespace Veltor::Common
