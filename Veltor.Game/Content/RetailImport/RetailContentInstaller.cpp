/*
 * Installs the candidate files one after another on the caller's thread, then inspects the target
 * folder to report what it now holds. File errors become a CopyFailed outcome; other exceptions
 * travel through the future.
 */
#include "Veltor.Game/Content/RetailImport/RetailContentInstaller.h"

#include "Veltor.Game/Content/RetailImport/ContentStatusProbe.h"
#include "Veltor.Game/Content/RetailImport/RetailContentFiles.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace Veltor {

namespace fs = std::filesystem;

std::future<ContentImportOutcome> RetailContentInstaller::InstallAsync(const RetailImportRequest& request,
                                                                       std::stop_token cancellation) {
    std::promise<ContentImportOutcome> result;
    try {
        result.set_value(Install(request, cancellation));
    } catch (...) {
        result.set_exception(std::current_exception());
    }
    return result.get_future();
}

ContentImportOutcome RetailContentInstaller::Install(const RetailImportRequest& request,
                                                     const std::stop_token& cancellation) const {
    const fs::path target = fs::path(request.SetupFolder) / std::string(ContentFolderName);
    try {
        fs::create_directories(target);
        for (const std::string& file : request.CandidateFiles) {
            // Checked between files: a copy under way is finished, and files already renamed into
            // place stay after a cancellation.
            if (cancellation.stop_requested())
                return ContentImportOutcome(false, ContentImportOutcome::Cancelled, "The import was cancelled.");
            std::optional<std::size_t> index = RetailContentFiles::RequiredIndexOf(fs::path(file).filename().string());
            if (!index || !IsCandidateFile(file)) continue;
            // Uses the listed spelling, not the source's: "TESK-ART.DAT" is installed as
            // "tesk-art.dat".
            const fs::path destination = target / std::string(RetailContentFiles::RequiredNames[*index]);
            // An empty file does not count as existing and is replaced even when keepExisting_ is
            // set.
            if (keepExisting_ && RetailContentFiles::FileHasContent(target, RetailContentFiles::RequiredNames[*index]))
                continue;
            std::error_code same;
            // A destination that does not exist yet gives false here rather than an exception, and
            // the copy goes ahead.
            if (fs::equivalent(file, destination, same)) continue; // picked the content folder itself
            fs::path temporary = destination;
            // The temporary file lies beside its destination, so the rename stays within one
            // folder; a leftover from an earlier run is overwritten.
            temporary += ".part";
            fs::copy_file(file, temporary, fs::copy_options::overwrite_existing);
            fs::rename(temporary, destination);
        }
    } catch (const fs::filesystem_error& error) {
        return ContentImportOutcome(false, ContentImportOutcome::CopyFailed,
                                    fmt::format("A file could not be copied: {}", error.what()));
    } catch (const IoError& error) {
        return ContentImportOutcome(false, ContentImportOutcome::CopyFailed,
                                    fmt::format("A file could not be copied: {}", error.what()));
    }
    // Imported means that no copy failed, not that the content is whole: with a single candidate
    // and an empty target, the detail says Partial.
    return ContentImportOutcome(true, ContentImportOutcome::Imported, "", ContentStatusProbe().Inspect(target));
}

} // namespace Veltor
