#pragma once

// The file an install action writes one target into. The bytes go to a
// fresh temporary file beside the target (created exclusively, never
// through a link); Commit moves it to the target's name only when it is
// complete, and never over a file that appeared meanwhile. Without a commit
// the temporary file is removed, so a failed or interrupted extraction
// leaves nothing that a later run would take for an installed file.

#include <filesystem>
#include <memory>

namespace Veltor {
class FileStream;
class Stream;
} // namespace Veltor

namespace Veltor::Common {

class InstallTargetFile {
public:
    // The target's folder must exist. IoError when the temporary file
    // cannot be created.
    explicit InstallTargetFile(std::filesystem::path target);
    ~InstallTargetFile();
    InstallTargetFile(const InstallTargetFile&) = delete;
    InstallTargetFile& operator=(const InstallTargetFile&) = delete;

    Stream& Output();
    const std::filesystem::path& TemporaryPath() const noexcept { return temporary_; }

    // Flushes and closes the file and renames it to the target. IoError
    // (and the temporary file removed) when the target exists by now or
    // the rename fails.
    void Commit();

private:
    void Discard() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::unique_ptr<FileStream> file_;
};

} // namespace Veltor::Common
