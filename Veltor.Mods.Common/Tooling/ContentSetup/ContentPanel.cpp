#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPanel.h"

#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDownload.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPackageRecord.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSetupEntry.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSource.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/DownloadPanel.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/SourceInstallPanel.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace Veltor::Common {

namespace ContentPanelDetail {

template <class T>
T& RequireContentChild(WidgetNode& parent, std::string_view id) {
    T* found = parent.GetById<T>(id);
    if (found == nullptr)
        throw NullReferenceError(fmt::format("The content panel has no {} '{}'.", T::StaticType().Name(), id));
    return *found;
}

void ShowContentText(TextLabelControl& label, std::string text) {
    label.TextSource = [text = std::move(text)]() -> std::optional<std::string> { return text; };
}

} // namespace ContentPanelDetail

using namespace ContentPanelDetail;

ContentPanel::ContentPanel(LayoutContent& content, WidgetNode& widget,
                           std::shared_ptr<const ContentDefinition> definition, Action onBack)
    : content_(std::move(definition)) {
    if (content_ == nullptr) throw ArgumentNullError("definition");
    sourceTable_ = std::make_shared<const ContentSourceTable>(content_->LoadSources(content.FileSystem()));
    downloadTable_ = content_->LoadDownloads(content.FileSystem());

    WidgetNode& panel = RequireContentChild<WidgetNode>(widget, PanelId);
    list_ = &RequireContentChild<ScrollAreaControl>(panel, ListId);
    packageRowTemplate_ = RequireContentChild<WidgetNode>(*list_, RowTemplateId).Clone();

    TextLabelControl& header = RequireContentChild<TextLabelControl>(panel, HeaderId);
    header.FitHeightToText();
    const int32_t h = header.Bounds.Height;
    panel.Bounds.Height += h;
    panel.Bounds.Y -= h / 2;
    list_->Bounds.Y += h;

    ClickableControl& source = RequireContentChild<ClickableControl>(panel, SourceButtonId);
    source.Bounds.Y += h;
    source.IsVisible = [this] { return canInstallFromSource_; };
    source.SetClickAction([this] {
        WidgetArgs args;
        args.Set(std::string(SourceInstallPanel::SourcesArgument), sourceTable_);
        args.Set(std::string(SourceInstallPanel::ContentArgument), content_);
        WidgetRoot::Instance().OpenWindow(ContentSetupEntry::InstallWindow, args);
    });

    ClickableControl& back = RequireContentChild<ClickableControl>(panel, BackButtonId);
    back.Bounds.Y += h;
    back.SetClickAction([onBack = std::move(onBack)] {
        // Closing disposes this panel and its button: keep the action first.
        Action action = onBack;
        WidgetRoot::Instance().CloseWindow();
        if (action) action();
    });

    RefreshList();
}

std::string ContentPanel::SourceTitle(const std::string& key) const { return sourceTable_->Get(key)->Title; }

void ContentPanel::RefreshList() {
    list_->RemoveChildren();
    static const ContentSetupEntry::Action doNothing = [] {};
    for (const auto& [key, package] : content_->Packages) {
        std::shared_ptr<WidgetNode> row = packageRowTemplate_->Clone();
        ShowContentText(RequireContentChild<TextLabelControl>(*row, TitleId), LocalizeText(package->Title));
        const bool required = package->Required;
        RequireContentChild<WidgetNode>(*row, RequiredId).IsVisible = [required] { return required; };

        std::vector<std::string> titles;
        for (const std::string& sourceKey : package->SourceKeys) {
            std::string title = SourceTitle(sourceKey);
            if (std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(std::move(title));
        }
        std::string sourcesText;
        for (const std::string& title : titles) {
            if (!sourcesText.empty()) sourcesText += SourceSeparator;
            sourcesText += title;
        }
        const bool hasSources = !sourcesText.empty();
        WidgetNode& sources = RequireContentChild<WidgetNode>(*row, SourcesId);
        sources.HintValue = sourcesText;
        sources.IsVisible = [hasSources] { return hasSources; };

        const bool installed = package->IsInstalled();
        const bool downloadable = !installed && !package->DownloadKey.empty();
        ClickableControl& download = RequireContentChild<ClickableControl>(*row, DownloadId);
        download.IsVisible = [downloadable] { return downloadable; };
        if (downloadable) {
            std::shared_ptr<const ContentDownload> record = downloadTable_.Get(package->DownloadKey);
            download.SetClickAction([record] {
                WidgetArgs args;
                args.Set(std::string(DownloadPanel::DownloadArgument), record);
                args.Set(std::string(DownloadPanel::OnCompleteArgument), DownloadPanel::CompletionAction(doNothing));
                WidgetRoot::Instance().OpenWindow(ContentSetupEntry::DownloadWindow, args);
            });
        }
        RequireContentChild<WidgetNode>(*row, InstalledId).IsVisible = [installed] { return installed; };
        auto& missing = RequireContentChild<TextLabelControl>(*row, MissingId);
        missing.IsVisible = [installed, downloadable] { return !installed && !downloadable; };
        if (!hasSources) ShowContentText(missing, LocalizeText(ManualInstallKey));
        list_->AddChild(std::move(row));
    }
    canInstallFromSource_ = std::any_of(content_->Packages.begin(), content_->Packages.end(), [](const auto& entry) {
        return !entry.second->SourceKeys.empty() && !entry.second->IsInstalled();
    });
}

const TypeInfo& ContentPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ContentPanel>("ContentPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Content, WidgetArgKeys::Widget, ContentSetupEntry::ContentArgument,
                          ContentSetupEntry::OnBackArgument},
                         &ContentPanel::Create);
    return info;
}

} // namespace Veltor::Common
