#pragma once

// A result file of the scenario runner written one line at a time. Every
// line goes through to the storage device before the call returns, so a run
// that the machine loses mid-case still leaves every finished row readable.
// No mode follows a symbolic link at the final name, and create-new refuses
// any existing name, so a link planted in a run folder is never written
// through.

#include <filesystem>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ScenarioLineFile {
public:
    enum class Mode {
        CreateNew, // an existing file (or link) of the name is an error
        Append,    // created when missing, written at its end
        Create,    // created when missing, emptied when present
    };

    ScenarioLineFile() = default;
    // IoError naming the path when the file cannot be opened.
    ScenarioLineFile(const std::filesystem::path& path, Mode mode);
    ScenarioLineFile(ScenarioLineFile&& other) noexcept;
    ScenarioLineFile& operator=(ScenarioLineFile&& other) noexcept;
    ScenarioLineFile(const ScenarioLineFile&) = delete;
    ScenarioLineFile& operator=(const ScenarioLineFile&) = delete;
    // Closes without reporting; call Close to learn of a failure.
    ~ScenarioLineFile();

    bool IsOpen() const noexcept { return descriptor_ >= 0; }
    const std::filesystem::path& Path() const noexcept { return path_; }
    // The open descriptor, -1 once closed.
    int Descriptor() const noexcept { return descriptor_; }

    // Writes the line and a line end, then waits for the device
    // (fdatasync). ObjectDisposedError once closed; IoError naming the path
    // when a write or the flush fails.
    void WriteLineAndFlush(std::string_view line);
    // The same without waiting for the device; the runner's rows never use
    // it, it serves the comparison of what the flush costs.
    void WriteLine(std::string_view line);

    // Closes the file; IoError naming the path when closing fails. Nothing
    // happens when the file is already closed.
    void Close();

    // Appends one line to the file at path (created when missing), flushed
    // through to the device, and closes it again, reporting every failure.
    static void AppendLine(const std::filesystem::path& path, std::string_view line);

private:
    void WriteAll(std::string_view line);

    std::filesystem::path path_;
    int descriptor_ = -1;
};

} // namespace Veltor::Yarv2
