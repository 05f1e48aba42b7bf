#pragma once

// The rule lint run as a utility sub-command: every lint check the
// content's object creator knows runs over the package's default rules, the
// sprite sequences of each terrain set, the package itself and every bundled
// map; or, given a map path, over that one map. Each check of a kind is made
// and run in the creator's order; a check that fails is reported as an error
// naming it, and the run goes on (LintCheckRun).
//
// Errors and warnings are written as one line each through the context's line
// sink, with their prefix, and each distinct problem once: a mistake in the
// default rules is met again by every map that builds its rules on them. The
// loaders' own warnings (a rules line no field reads) are the run's warnings.
// A check tool that found a problem fails: the exit code is 1 with a summary
// line when anything was reported, an error or a warning; with
// AllowWarningsOption among the arguments, warnings alone leave it 0. With the
// environment variable WarningsAsErrorsVariable set to WarningsAsErrorsValue
// (letter case aside), warnings are reported and counted as errors.
//
// A sprite file that a sequence names and the content lacks is an error
// naming the sequence's place, and a sequence check's report on a descriptor
// or weapon carries the place in the rules where it was written: the game
// refuses both when it loads a map.
//
// While it runs, the loaders' reporting hooks (bad values, unknown fields)
// and the console's warnings report through EmitError and EmitWarning; they
// are restored, and the published current content is cleared, when the run
// ends, however it ends.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {
class ContentContext;
class GridMap;
class RuleSet;
class SequenceCache;
} // namespace Veltor

namespace Veltor::Common {

class RuleLintCommand final : public UtilityCommand {
public:
    using Report = std::function<void(std::string_view message)>;

    static constexpr std::string_view CommandName = "--check-rules";
    static constexpr std::string_view WarningsAsErrorsVariable = "VELTOR_LINT_WARNINGS_AS_ERRORS";
    static constexpr std::string_view WarningsAsErrorsValue = "true";
    static constexpr std::string_view AllowWarningsOption = "--allow-warnings";
    static constexpr std::string_view ErrorPrefix = "Error: ";
    static constexpr std::string_view WarningPrefix = "Warning: ";
    // Registered without log files, for the loaders the run drives.
    static constexpr std::string_view LogChannel = "lint";
    static constexpr std::string_view DebugLogChannel = "lint-debug";
    // The map classification of the bundled maps, the ones a full run checks.
    static constexpr int32_t CheckedMapClassification = 1;

    RuleLintCommand() = default;
    // The reporting callbacks point back at the command.
    RuleLintCommand(const RuleLintCommand&) = delete;
    RuleLintCommand& operator=(const RuleLintCommand&) = delete;

    std::string_view Name() const override { return CommandName; }
    // Any arguments: the first that is not AllowWarningsOption, when given,
    // is the path of one map package (relative paths against the engine
    // directory); the rest are ignored.
    bool ValidateArguments(std::span<const std::string>) const override { return true; }
    // 1 when an error or (unless allowed) a warning was reported, 0
    // otherwise. An error that escapes the run's steps is reported as one
    // error line and gives 1.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    // Write one prefixed line and count it; a message said before is not
    // said or counted again.
    void EmitError(std::string_view message);
    void EmitWarning(std::string_view message);

    // Each runs every check of its kind the creator lists.
    void CheckRules(const ContentContext& content, const RuleSet& rules);
    void CheckSequences(const ContentContext& content, const RuleSet& rules, const SequenceCache& sequences);
    // The title line, then: a map whose own rules failed to build gets that
    // failure as its one error; otherwise its own rules (and its own
    // sequences, with the default rules) are checked when it brings any, and
    // then every map check runs.
    void CheckMap(const GridMap& map, ContentContext& content);

    // Of the current (or last) run.
    int32_t ErrorCount() const noexcept { return errorCount_; }
    int32_t WarningCount() const noexcept { return warningCount_; }
    bool WarningsAsErrors() const noexcept { return warningsAsErrors_; }

    // Whether the variable's value asks for warnings as errors.
    static bool IsWarningsAsErrorsValue(const char* value);

private:
    class RunScope;

    void WriteLine(std::string_view line) const;
    void RunChecks(ContentContext& content, std::span<const std::string> arguments);
    void CheckTerrainSets(ContentContext& content, const RuleSet& defaults);
    void CheckPackage(const ContentContext& content);
    // The sprite files the sequences name and the content lacks, each an
    // error at the place that names it.
    void CheckSpriteFiles(SequenceCache& sequences);
    bool FirstTime(std::string_view line);
    const Report& WarningReport() const noexcept { return warningsAsErrors_ ? onError_ : onWarning_; }

    UtilityContext* context_ = nullptr;
    int32_t errorCount_ = 0;
    int32_t warningCount_ = 0;
    std::set<std::string, std::less<>> said_;
    bool warningsAsErrors_ = false;
    Report onError_ = [this](std::string_view message) { EmitError(message); };
    Report onWarning_ = [this](std::string_view message) { EmitWarning(message); };
};

} // namespace Veltor::Common
