/*
 * Checks that content was found, then that the catalogue has its id; the first failed check shows
 * a dialog and ends the call with false.
 */
#include "Veltor.Mods.Common/UI/MissingContentPrompt.h"

#include "Veltor.Game/Content/ContentManifest.h"
#include "Veltor.Game/Content/InstalledPackageCatalog.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"

namespace Veltor::Common {

namespace {

bool ShowMissingContentNotice(std::string_view key, const DialogArguments& arguments,
                              std::function<void()> onDismissed) {
    // An empty callback becomes a no-op, so the dialog is given a callable one.
    if (!onDismissed) onDismissed = [] {};
    ShowConfirmationDialog(MissingContentKeys::Title, key, {}, arguments, {}, {}, std::move(onDismissed),
                           MissingContentKeys::Dismiss);
    // Constant, so a caller can show the notice and answer in one return.
    return false;
}

} // namespace

bool PromptForMissingContent(const ContentManifest* content, const std::string&,
                             const InstalledPackageCatalog* installed, std::function<void()> onDismissed) {
    // Must come first: the next check reads the content's id.
    if (content == nullptr) return ShowMissingContentNotice(MissingContentKeys::NotFound, {}, std::move(onDismissed));
    // A missing catalogue counts as not installed.
    if (installed == nullptr || installed->FindPackage(content->Id()) == nullptr)
        return ShowMissingContentNotice(MissingContentKeys::NotInstalled,
                                        DialogArguments{MissingContentKeys::ContentArgument, content->Id()},
                                        std::move(onDismissed));
    return true;
}

} // namespace Veltor::Common
