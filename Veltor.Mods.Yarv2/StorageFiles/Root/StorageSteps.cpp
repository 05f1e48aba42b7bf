/*
 * Runs single steps of a longer storage operation and turns their results into outcomes or small
 * codes the caller can act on. Cancellation is the exception: it leaves as an
 * OperationCanceledError, and the hook steps ask for it before and after their call when
 * checkToken is set. The content checks build on each other, from opening a file by name through
 * its identity and size down to its bytes. Nothing is kept between calls; root, descriptors and
 * bytes come from the caller.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageSteps.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace Veltor::Yarv2 {

void CheckToken(const CancellationSource* token) {
    if (token && token->IsCancellationRequested()) throw OperationCanceledError();
}

StorageOutcome CallPathGuard(const StorageRoot& root, const std::string& path, bool isDirectory, bool checkToken,
                             const CancellationSource* token) {
    if (checkToken) CheckToken(token);
    StorageOutcome answer = root.PathHook().Check(path, isDirectory);
    // The guard's own failure is passed on as it is, and it wins over a cancellation that arrives
    // during the check. CallDirectoryHook has the same order but replaces the hook's failure with
    // the generic one.
    if (!answer.Succeeded()) return answer;
    if (checkToken) CheckToken(token);
    return StorageOutcome::Success();
}

StorageOutcome CallDirectoryHook(const StorageRoot& root, const std::string& directoryPath, bool checkToken,
                                 const CancellationSource* token) {
    if (checkToken) CheckToken(token);
    if (!root.DirectoryHook().Changed(directoryPath).Succeeded()) return StorageRoot::GenericFailure();
    if (checkToken) CheckToken(token);
    return StorageOutcome::Success();
}

StorageOutcome RunCheckpoint(const StorageRoot& root, int32_t step, bool checkToken, const CancellationSource* token) {
    if (checkToken) CheckToken(token);
    // The observer is optional. This step has no failure outcome: it succeeds or something raises.
    if (root.Observer()) root.Observer()(step);
    if (checkToken) CheckToken(token);
    return StorageOutcome::Success();
}

StorageOutcome SyncDirectoryDescriptor(const StorageRoot& root, int descriptor) {
    if (descriptor < 0 || root.Calls().Sync(descriptor) != 0) return StorageRoot::GenericFailure();
    return StorageOutcome::Success();
}

void KeepFirstFailure(std::optional<StorageOutcome>& slot, const StorageOutcome& outcome) {
    // After a success, failure A and failure B the slot holds A.
    if (!slot && !outcome.Succeeded()) slot = outcome;
}

int32_t VerifyFileContent(const StorageRoot& root, int directory, const std::string& name,
                          const FileStatusRecord& expected, std::span<const uint8_t> bytes) {
    const NativeDescriptorCalls& calls = root.Calls();
    const int file = calls.OpenAt(directory, name.c_str(), root.Constants().FileOpenFlags());
    if (file < 0) return 2;
    OwnedDescriptor owned(file);
    FileStatusRecord status;
    // SameFile catches a name that now leads to another file, which counts as 2 even if its bytes
    // are equal.
    if (!calls.Status(file, status) || !IsRegularSingleLink(status) || !status.SameFile(expected)) return 2;
    // Comparing sizes first settles a mismatch without reading: 12 bytes on disk against 10
    // expected gives 1.
    if (status.Size() != static_cast<int64_t>(bytes.size())) return 1;
    const int copy = calls.Duplicate(file);
    if (copy < 0) return 2;
    // The stream owns the duplicate while owned keeps the first descriptor, so each closes its
    // own. A read that raises ends as 1, not 2.
    DescriptorStream stream(OwnedDescriptor(copy), DescriptorAccess::Read, StorageStreamBuffer);
    return StreamEqualsBytes(stream, bytes) ? 0 : 1;
}

bool FileContentMatches(const StorageRoot& root, int directory, const std::string& name,
                        const FileStatusRecord& expected, std::span<const uint8_t> bytes) {
    return VerifyFileContent(root, directory, name, expected, bytes) == 0;
}

bool StreamEqualsBytes(Stream& stream, std::span<const uint8_t> bytes) {
    try {
        // For 200000 bytes the buffer holds 81920, and full reads take 81920, 81920 and 36160.
        // Without bytes it still holds one.
        std::vector<uint8_t> buffer(std::max<std::size_t>(1, std::min(bytes.size(), StorageStreamBuffer)));
        std::size_t compared = 0;
        while (compared < bytes.size()) {
            const std::size_t want = std::min(buffer.size(), bytes.size() - compared);
            const int32_t got = stream.Read(std::span<uint8_t>(buffer.data(), want));
            // An end before all bytes were compared is a mismatch. Shorter reads are fine, as
            // compared grows only by what arrived.
            if (got <= 0) return false;
            if (!std::equal(buffer.begin(), buffer.begin() + got,
                            bytes.begin() + static_cast<std::ptrdiff_t>(compared)))
                return false;
            compared += static_cast<std::size_t>(got);
        }
        // One more read must find the end, or a longer stream with the right beginning would pass.
        return stream.ReadByte() == -1;
    } catch (const std::exception&) {
        return false;
    }
}

bool IsPlainRelativePath(std::string_view path) noexcept {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        // Without a further slash the end of the path closes the component. "a/b" gives "a" and
        // "b" and passes; "/a", "a//b" and "a/" each give an empty component and are refused.
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view component = path.substr(start, slash - start);
        if (component.empty() || component == "." || component == "..") return false;
        if (slash == path.size()) return true;
        start = slash + 1;
    }
}

} // namespace Veltor::Yarv2
