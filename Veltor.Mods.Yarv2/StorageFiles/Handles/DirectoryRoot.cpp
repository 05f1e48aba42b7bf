#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryRoot.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusReading.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryView.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/FileSystemPaths.h"
#include "Veltor.Mods.Yarv2/StorageValues/PathSegments.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

DirectoryRoot::DirectoryRoot(std::shared_ptr<SharedFileHandle> handle) : handle_(std::move(handle)) {
    if (!handle_) throw ArgumentNullError("handle");
}

DirectoryRoot::~DirectoryRoot() { Dispose(); }

ValueOutcome<std::shared_ptr<DirectoryRoot>> DirectoryRoot::Open(std::string_view path) {
    using Outcome = ValueOutcome<std::shared_ptr<DirectoryRoot>>;
    const auto fail = [] { return Outcome::Failure(StorageResult::Kind27Code14()); };
    std::string fullPath;
    PlatformConstants constants;
    if (!TryNormaliseAbsolutePath(path, fullPath) || !GetCurrentPlatformConstants(constants)) return fail();
    OwnedDescriptor descriptor(NativeDescriptorCalls::Posix().Open(fullPath.c_str(), constants.DirectoryOpenFlags()));
    if (!descriptor.IsOpen()) return fail();
    FileStatusRecord status;
    if (!ReadFileStatus(descriptor.Get(), constants, status) || !status.IsDirectory()) return fail();
    auto handle = std::make_shared<SharedFileHandle>(std::move(descriptor), constants, status);
    return Outcome::Success(std::make_shared<DirectoryRoot>(std::move(handle)));
}

ValueOutcome<std::shared_ptr<OpenedFile>> DirectoryRoot::OpenFile(std::string_view relativePath) {
    std::optional<std::vector<std::string>> segments;
    std::shared_ptr<SharedFileHandle> handle;
    if (!PathSegments::TryParse(relativePath, segments) || !TryGetHandle(handle))
        return ValueOutcome<std::shared_ptr<OpenedFile>>::Failure(StorageResult::Kind27Code14());
    // The use taken here travels with the opened file.
    return OpenFileAt(std::move(handle), relativePath, *segments);
}

ValueOutcome<std::shared_ptr<DirectoryView>> DirectoryRoot::CreateView() {
    using Outcome = ValueOutcome<std::shared_ptr<DirectoryView>>;
    std::shared_ptr<SharedFileHandle> handle;
    if (!TryGetHandle(handle)) return Outcome::Failure(StorageResult::Kind27Code14());
    return Outcome::Success(std::make_shared<DirectoryView>(std::move(handle)));
}

bool DirectoryRoot::TryGetHandle(std::shared_ptr<SharedFileHandle>& handle) {
    handle.reset();
    std::lock_guard guard(lock_);
    if (!handle_ || !handle_->TryAddRef()) return false;
    handle = handle_;
    return true;
}

void DirectoryRoot::Dispose() {
    std::shared_ptr<SharedFileHandle> handle;
    {
        std::lock_guard guard(lock_);
        handle = std::move(handle_);
    }
    if (handle) handle->Release();
}

} // namespace Veltor::Yarv2
