#pragma once

// The run folder of a survey and the files in it: a log and a results file
// that later runs of the same name append to (the header only goes into an
// empty results file), and a status file replaced whole on every write
// (a fresh temporary file, flushed, renamed over it), so that a watching
// process never reads half of one. No file is written through a link. Every line reaches the
// storage device before the call returns.

#include "Veltor.Mods.Yarv2/Scenarios/ScenarioLineFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class SurveyRunFiles {
public:
    struct Names {
        std::string_view Folder; // under <support>/ScenarioRuns/
        std::string_view Log;
        std::string_view Results;
        std::string_view Header; // the results file's first line
        std::string_view Status;
    };

    // <support>/ScenarioRuns/<folder>/<run name>, created when missing.
    // IoError naming the file when one cannot be opened.
    SurveyRunFiles(const Names& names, const std::string& runName);

    const std::filesystem::path& RunDirectory() const noexcept { return runDirectory_; }
    std::filesystem::path StatusPath() const { return runDirectory_ / std::string(names_.Status); }

    // "<UTC time> <category> <message>" with control characters dropped;
    // also opens and ends a trace scope "scenario:<category>" carrying the
    // two progress values. After Dispose the line goes to the engine log.
    void Log(std::string_view category, std::string_view message, int64_t progress, int64_t total);
    void WriteResult(std::string_view line);
    void WriteStatus(std::string_view text) const;
    // Closes the log, then the results file; the close errors, joined, or
    // empty. Nothing the second time.
    std::string Dispose();

private:
    Names names_;
    std::filesystem::path runDirectory_;
    ScenarioLineFile logFile_;
    ScenarioLineFile resultsFile_;
};

} // namespace Veltor::Yarv2
