#pragma once

// What is done with a settings file that does not read (a line nested too
// deep, a key twice in a section): the user's settings are read as far as
// the file goes, and nothing of it is lost. The whole file is kept beside
// it as it was ("settings.yaml.damaged", or "settings.yaml.damaged-2" and
// on when that name is taken), and the file itself keeps the lines before
// the one the error names, so that what was readable is read and the next
// save writes the rest of the settings after it. A file whose values do
// not all read (a number where a word stands) is kept beside it as well,
// and its lines stay in it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class SettingsFileRecovery {
public:
    SettingsFileRecovery() = delete;

    static constexpr std::string_view CopySuffix = ".damaged";

    struct Report {
        std::filesystem::path File;
        std::filesystem::path Copy;
        // The line the error names (from 1); none when it names none, and
        // then no line of the file is kept.
        std::optional<int32_t> Line;
        std::string Error;

        // One line for the user: the file, the line, the error, the copy.
        std::string Text() const;
    };

    // Copies the file aside and cuts it before the faulty line. IoError when
    // the copy or the cut file cannot be written (the file is then as it
    // was).
    static Report Salvage(const std::filesystem::path& file, std::string_view error);

    // Keeps the whole file beside it as it is, in a free copy name, unless a
    // copy of those very bytes is there already; the copy's path. IoError
    // when the copy cannot be written.
    static std::filesystem::path KeepCopy(const std::filesystem::path& file);
    // One line for the user about values of the file that do not read
    // (UserSettings::ValueProblems): the file, each problem, the copy.
    static std::string ValuesText(const std::filesystem::path& file, const std::vector<std::string>& problems,
                                  const std::filesystem::path& copy);

    // The line of the file that the error's message names ("<file>:<line>");
    // none when it names none.
    static std::optional<int32_t> ErrorLine(std::string_view error, const std::filesystem::path& file);
    // The first name of CopySuffix, then CopySuffix-2, -3 ... next to the
    // file that no file has.
    static std::filesystem::path FreeCopyPath(const std::filesystem::path& file);
};

} // namespace Veltor
