/*
 * Creates a survey's run folder, keeps its log and results files open for line-by-line appending,
 * and replaces its status text as a whole. The constructor must have opened both line files before
 * anything can be written; after that, log lines, rows and status writes may come in any order.
 * Disposing ends only the two line files: a later status write still goes through, because it
 * opens the folder anew each time.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/SurveyRunFiles.h"

#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioText.h"

#include <cerrno>
#include <fcntl.h>
#include <span>
#include <unistd.h>
#include <sys/stat.h>

#include <fmt/format.h>

namespace Veltor::Yarv2 {
namespace SurveyRunFilesText {

constexpr std::string_view LogChannel = "scenarios";
constexpr std::string_view TracePrefix = "scenario:";

// A failed close becomes text added to errors instead of an exception, so trouble with the log
// cannot keep the results file from being closed.
void CloseInto(std::string_view label, ScenarioLineFile& file, std::string& errors) {
    try {
        file.Close();
    } catch (const std::exception& error) {
        errors = ScenarioText::AppendMessage(
            errors, fmt::format("The {} could not be closed ({}: {}).", label, ErrorKindName(error), error.what()));
    }
}

} // namespace SurveyRunFilesText

SurveyRunFiles::SurveyRunFiles(const Names& names, const std::string& runName)
    : names_(names), runDirectory_(std::filesystem::path(PlatformPaths::DefaultSupportDirectory()) / "ScenarioRuns" /
                                   std::string(names.Folder) / runName) {
    // A folder that already exists is no error here, which lets a second run of the same name
    // append to its files.
    std::filesystem::create_directories(runDirectory_);
    logFile_ = ScenarioLineFile(runDirectory_ / std::string(names_.Log), ScenarioLineFile::Mode::Append);
    resultsFile_ = ScenarioLineFile(runDirectory_ / std::string(names_.Results), ScenarioLineFile::Mode::Append);
    // The size is asked of the open descriptor, not the path, so it describes the very file the
    // rows go to. At 0 bytes the header is written; with rows present it is not repeated.
    struct stat status {};
    if (::fstat(resultsFile_.Descriptor(), &status) != 0)
        throw IoError(fmt::format("Could not read the size of '{}'.", resultsFile_.Path().string()), errno);
    if (status.st_size == 0) resultsFile_.WriteLineAndFlush(names_.Header);
}

void SurveyRunFiles::Log(std::string_view category, std::string_view message, int64_t progress, int64_t total) {
    TraceEventRing::BeginScopeWithArgs(TraceCategory::ComponentCalls,
                                       fmt::format("{}{}", SurveyRunFilesText::TracePrefix, category), progress, total);
    // A line break inside a message would split one entry in two, hence the stripping of both
    // texts.
    const std::string line = fmt::format("{} {} {}", ScenarioText::UtcTimeStamp(),
                                         ScenarioText::StripControls(category), ScenarioText::StripControls(message));
    if (!logFile_.IsOpen()) {
        WriteLogLine(SurveyRunFilesText::LogChannel, line);
        return;
    }
    logFile_.WriteLineAndFlush(line);
}

void SurveyRunFiles::WriteResult(std::string_view line) { resultsFile_.WriteLineAndFlush(line); }

void SurveyRunFiles::WriteStatus(std::string_view text) const {
    // Through the folder, as the line files do: a link planted at the
    // status name is replaced, never written through.
    int folder;
    // A signal can interrupt the open; only that case is retried, and other errors reach the throw
    // below.
    do {
        folder = ::open(runDirectory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (folder < 0 && errno == EINTR);
    if (folder < 0) throw IoError(fmt::format("Could not open the run folder '{}'.", runDirectory_.string()), errno);
    try {
        WriteFileAtomicallyAt(folder, std::string(names_.Status),
                              std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), StatusPath());
    } catch (...) {
        ::close(folder);
        // The folder is a bare descriptor that nothing closes by itself, so the failing path
        // closes it too before passing the original exception on.
        throw;
    }
    ::close(folder);
}

std::string SurveyRunFiles::Dispose() {
    std::string errors;
    SurveyRunFilesText::CloseInto("log file", logFile_, errors);
    SurveyRunFilesText::CloseInto("results file", resultsFile_, errors);
    return errors;
}

} // namespace Veltor::Yarv2
