#pragma once

// The list of the mod's content packages with their state: installed,
// required, where they can be found, and a download button for those that
// can be downloaded; below it a button that installs from a local source
// (shown while a missing package names a source) and a back button.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDefinition.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class LayoutContent;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ScrollAreaControl;

class ContentPanel final : public WidgetLogic {
public:
    static constexpr std::string_view PanelId = "PANEL";
    static constexpr std::string_view HeaderId = "HEADER";
    static constexpr std::string_view ListId = "PACKAGES";
    static constexpr std::string_view RowTemplateId = "PACKAGE_TEMPLATE";
    static constexpr std::string_view SourceButtonId = "CHECK_SOURCE_BUTTON";
    static constexpr std::string_view BackButtonId = "BACK_BUTTON";
    // A row's children.
    static constexpr std::string_view TitleId = "TITLE";
    static constexpr std::string_view RequiredId = "REQUIRED";
    static constexpr std::string_view SourcesId = "SOURCES";
    static constexpr std::string_view DownloadId = "DOWNLOAD";
    static constexpr std::string_view InstalledId = "INSTALLED";
    static constexpr std::string_view MissingId = "MISSING";

    static constexpr std::string_view SourceSeparator = "\n";
    static constexpr std::string_view ManualInstallKey = "content-manual-install";

    using Action = std::function<void()>;

    // The file system's and parser's errors for the definition's files;
    // NullReferenceError for a missing child; a package naming a download
    // or source that the files lack is the table's KeyNotFoundError.
    ContentPanel(LayoutContent& content, WidgetNode& widget, std::shared_ptr<const ContentDefinition> definition,
                 Action onBack);
    static std::unique_ptr<ContentPanel> Create(LayoutContent& content, WidgetNode& widget,
                                                const std::shared_ptr<const ContentDefinition>& definition,
                                                const Action& onBack) {
        return std::make_unique<ContentPanel>(content, widget, definition, onBack);
    }

    void RefreshList();
    void Refresh() { RefreshList(); }
    std::string SourceTitle(const std::string& key) const;
    bool CanInstallFromSource() const noexcept { return canInstallFromSource_; }
    const ContentSourceTable& SourceTable() const noexcept { return *sourceTable_; }
    const ContentDownloadTable& DownloadTable() const noexcept { return downloadTable_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<const ContentDefinition> content_;
    ScrollAreaControl* list_ = nullptr;
    std::shared_ptr<WidgetNode> packageRowTemplate_;
    std::shared_ptr<const ContentSourceTable> sourceTable_;
    ContentDownloadTable downloadTable_;
    bool canInstallFromSource_ = false;
};

} // namespace Veltor::Common
