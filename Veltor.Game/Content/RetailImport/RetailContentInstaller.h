#pragma once

// Copies the candidate files of a retail import into the set-up folder's
// content folder, each under its required name in lower case. Every copy
// goes to a temporary file first and is then renamed into place, so a
// failed import never leaves a half-written file under a required name.

#include "Veltor.Game/Content/RetailImport/ContentImportOutcome.h"
#include "Veltor.Game/Content/RetailImport/RetailImportRequest.h"

#include <future>
#include <stop_token>
#include <string_view>

namespace Veltor {

class RetailContentInstaller {
public:
    // The content folder below the set-up folder.
    static constexpr std::string_view ContentFolderName = "Retail";

    // keepExisting: a required file already present is not replaced.
    explicit RetailContentInstaller(bool keepExisting) : keepExisting_(keepExisting) {}

    // Runs the copy on the calling thread; the future is ready on return.
    // Success (code 0) carries the content folder's new ContentStatusInfo
    // as detail; a cancelled import is code 1, a failed copy code 3 with the
    // error's message. Files that are no candidates are skipped.
    std::future<ContentImportOutcome> InstallAsync(const RetailImportRequest& request, std::stop_token cancellation);

private:
    ContentImportOutcome Install(const RetailImportRequest& request, const std::stop_token& cancellation) const;

    bool keepExisting_;
};

} // namespace Veltor
