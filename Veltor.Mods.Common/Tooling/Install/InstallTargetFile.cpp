/*
 * Writes an installed file under a temporary name and renames it into place once it is complete.
 * file_ is set only while the output is open, and temporary_ is non-empty only while a temporary
 * file may need unlinking. Discard tests both, so the destructor can call it after any outcome of
 * Commit.
 */
#include "Veltor.Mods.Common/Tooling/Install/InstallTargetFile.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Veltor::Common {

namespace {

std::atomic<uint64_t> installTemporaryCounter{0};

} // namespace

InstallTargetFile::InstallTargetFile(std::filesystem::path target) : target_(std::move(target)) {
    // Unique within the process by the counter and between processes by the
    // id; the exclusive create refuses anything already there, links too.
    temporary_ = target_.parent_path() / fmt::format(".{}.{}-{}.installing", target_.filename().string(),
                                                     static_cast<long>(::getpid()), installTemporaryCounter++);
    // If this throws, the destructor does not run, so a file already at that name is left alone.
    file_ = std::make_unique<FileStream>(temporary_, FileOpenMode::CreateNew);
}

InstallTargetFile::~InstallTargetFile() { Discard(); }

Stream& InstallTargetFile::Output() {
    if (!file_) throw ObjectDisposedError("The install target is already committed.");
    return *file_;
}

void InstallTargetFile::Commit() {
    if (!file_) throw ObjectDisposedError("The install target is already committed.");
    try {
        file_->Flush();
        file_->Close();
    } catch (...) {
        Discard();
        throw;
    }
    file_.reset();
    // RENAME_NOREPLACE makes the existence test and the rename one atomic step. errno is saved
    // before unlink, which may overwrite it.
    if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        temporary_.clear();
        throw IoError(
            fmt::format("Cannot move the installed file into place at {}: {}", target_.string(), std::strerror(error)),
            error);
    }
    temporary_.clear();
}

void InstallTargetFile::Discard() noexcept {
    if (file_) {
        // An exception leaving this noexcept function would end the program; the file is unlinked
        // whether or not the close succeeds.
        try {
            file_->Close();
        } catch (...) {
        }
        file_.reset();
    }
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

} // namespace Veltor::Common
