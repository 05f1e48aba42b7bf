#include "Veltor.Mods.Yarv2/StorageFiles/Handles/OpenedFile.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusReading.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/RelativeWalk.h"

#include "Veltor.Game/Support/Errors.h"

#include <cerrno>

namespace Veltor::Yarv2 {

namespace {

constexpr const char* FileChangedMessage = "The file changed after it was opened.";

// Gives the handle's use back unless something took it over.
struct HandleUseGuard {
    std::shared_ptr<SharedFileHandle>& handle;
    ~HandleUseGuard() {
        if (handle) handle->Release();
    }
};

bool IsOpenedFileUnchanged(int descriptor, const PlatformConstants& constants, const FileStatusRecord& recorded) {
    FileStatusRecord now;
    return ReadFileStatus(descriptor, constants, now) && now.IsRegularFile() && now.Equals(recorded);
}

} // namespace

OpenedFile::OpenedFile(std::shared_ptr<SharedFileHandle> handle, std::string pathText,
                       std::vector<std::string> segments, std::vector<FileStatusRecord> directoryChain,
                       FileStatusRecord status, OwnedDescriptor descriptor, PlatformConstants constants)
    : handle_(std::move(handle)), segments_(std::move(segments)), directoryChain_(std::move(directoryChain)),
      pathText_(std::move(pathText)), status_(status), constants_(constants), descriptor_(std::move(descriptor)) {
    if (!handle_) throw ArgumentNullError("handle");
    if (!descriptor_.IsOpen()) {
        handle_->Release();
        handle_.reset();
        throw ArgumentOutOfRangeError("descriptor", "An opened file needs an open descriptor.");
    }
}

OpenedFile::~OpenedFile() { Dispose(); }

std::unique_ptr<HandleReadStream> OpenedFile::OpenReadStream() {
    std::lock_guard guard(lock_);
    if (!descriptor_.IsOpen()) throw ObjectDisposedError("OpenedFile");
    if (streamOpened_) throw InvalidOperationError("An opened file is read only once.");
    streamOpened_ = true;
    if (!IsOpenedFileUnchanged(descriptor_.Get(), constants_, status_)) throw IoError(FileChangedMessage);
    OwnedDescriptor duplicate(NativeDescriptorCalls::Posix().Duplicate(descriptor_.Get()));
    if (!duplicate.IsOpen()) throw IoError("The opened file's descriptor cannot be duplicated.", errno);
    if (!handle_ || !handle_->TryAddRef()) throw ObjectDisposedError("SharedFileHandle");
    return std::make_unique<HandleReadStream>(std::make_unique<DescriptorStream>(std::move(duplicate), ReadBufferSize),
                                              handle_);
}

bool OpenedFile::VerifyUnchanged() const {
    std::shared_ptr<SharedFileHandle> handle;
    {
        std::lock_guard guard(lock_);
        if (!descriptor_.IsOpen() || !handle_) throw ObjectDisposedError("OpenedFile");
        if (!IsOpenedFileUnchanged(descriptor_.Get(), constants_, status_)) throw IoError(FileChangedMessage);
        handle = handle_;
    }
    if (!handle->VerifyPathChain(segments_, directoryChain_, status_)) throw IoError(FileChangedMessage);
    return true;
}

void OpenedFile::Dispose() {
    OwnedDescriptor descriptor;
    std::shared_ptr<SharedFileHandle> handle;
    {
        std::lock_guard guard(lock_);
        descriptor = std::move(descriptor_);
        handle = std::move(handle_);
    }
    descriptor.Reset();
    if (handle) handle->Release();
}

ValueOutcome<std::shared_ptr<OpenedFile>> OpenFileAt(std::shared_ptr<SharedFileHandle> handle,
                                                     std::string_view pathText,
                                                     const std::vector<std::string>& segments) {
    using Outcome = ValueOutcome<std::shared_ptr<OpenedFile>>;
    HandleUseGuard use{handle};
    const auto fail = [] { return Outcome::Failure(StorageResult::Kind27Code14()); };
    if (!handle || segments.empty()) return fail();

    std::vector<FileStatusRecord> chain;
    FileStatusRecord status;
    OwnedDescriptor file = WalkRelativeFile(*handle, segments, chain, status);
    if (!file.IsOpen()) return fail();
    const PlatformConstants constants = handle->Constants();
    auto opened = std::make_shared<OpenedFile>(std::move(handle), std::string(pathText), segments, std::move(chain),
                                               status, std::move(file), constants);
    return Outcome::Success(std::move(opened));
}

} // namespace Veltor::Yarv2
