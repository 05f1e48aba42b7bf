#include "Veltor.Mods.Yarv2/StorageFiles/Root/ItemCopy.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/OpenFlags.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/CopyResult.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootLockFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageSteps.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StorageErrors.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StoreTask.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/TransferBudget.h"
#include "Veltor.Mods.Yarv2/StorageValues/TaggedName.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <fmt/format.h>

#include <cerrno>
#include <span>
#include <vector>

namespace Veltor::Yarv2 {

namespace {

// The attempts at a free temporary name before the copy gives up.
constexpr int32_t CopyNameAttempts = 8;

// A budget refusal met inside the copy, carried out past the removal of the
// partial file to become the copy's failed result.
struct BudgetRefusal {
    StorageResult Result;
};

// A temporary name the root's start-up sweep recognises, so that a copy cut
// off by a crash leaves nothing behind for good: the identifier of a fresh
// tagged name between the root's temporary prefix and suffix.
std::string TemporaryCopyName() {
    const std::string tagged = TaggedName::NewC();
    const std::string_view id = std::string_view(tagged).substr(tagged.find('-') + 1);
    return fmt::format("{}{}{}", StorageRoot::TemporaryPrefix, id, StorageRoot::TemporarySuffix);
}

// Whether the name is free in the directory; an entry there, or one that
// cannot be looked at, is not.
bool NameIsFree(const NativeDescriptorCalls& calls, int directory, const std::string& name) {
    struct stat native {};
    if (calls.StatusAtNoFollow(directory, name.c_str(), native) == 0) return false;
    return errno == ENOENT;
}

// Closes the descriptors through the root's calls on every way out.
class CopyHandles {
public:
    explicit CopyHandles(const NativeDescriptorCalls& calls) : calls_(calls) {}
    CopyHandles(const CopyHandles&) = delete;
    CopyHandles& operator=(const CopyHandles&) = delete;
    ~CopyHandles() {
        calls_.Close(file);
        calls_.Close(parent);
    }

    int parent = -1;
    int file = -1;

private:
    const NativeDescriptorCalls& calls_;
};

void CheckBudget(TransferBudget& budget) {
    const StorageOutcome allowed = budget.Check();
    if (!allowed.Succeeded()) throw BudgetRefusal{allowed.Error()};
}

// The bytes of the source into the open temporary file, proved against
// the expected length and digest and synced to the device.
void WriteProvedBytes(const StorageRoot& root, int file, const ItemCopyRequest& request, TransferBudget& budget,
                      const CancellationSource* token) {
    const NativeDescriptorCalls& calls = root.Calls();
    if (calls.ChangeMode(file, NewFileMode) != 0)
        throw IoError("The copied item's permissions could not be set.", errno);
    const int copy = calls.Duplicate(file);
    if (copy < 0) throw IoError("The copied item's file could not be opened for writing.", errno);
    DescriptorStream stream(OwnedDescriptor(copy), DescriptorAccess::Write);
    IncrementalDigest digest;
    std::vector<uint8_t> block(ItemCopyBlock);
    int64_t total = 0;
    for (;;) {
        CheckBudget(budget);
        CheckToken(token);
        const int32_t read = request.Source->Read(block);
        if (read == 0) break;
        if (read < 0) throw IoError("The item's source answered a negative length.");
        if (CheckedAdd(total, static_cast<int64_t>(read)) > request.ExpectedLength)
            throw InvalidDataError(
                fmt::format("The item's source holds more than the expected {} bytes.", request.ExpectedLength));
        const StorageOutcome counted = budget.Account(read);
        if (!counted.Succeeded()) throw BudgetRefusal{counted.Error()};
        const std::span<const uint8_t> bytes(block.data(), static_cast<std::size_t>(read));
        stream.Write(bytes);
        digest.Append(bytes);
        total += read;
        if (request.Progress)
            request.Progress(ProgressReport(ProgressStage::Verifying, std::nullopt, 0, std::nullopt, total,
                                            request.ExpectedLength, std::nullopt));
    }
    stream.Flush();
    if (calls.Sync(file) != 0) throw IoError("The copied item could not be flushed to the device.", errno);
    if (total != request.ExpectedLength)
        throw InvalidDataError(
            fmt::format("The item's source held {} bytes, not the expected {}.", total, request.ExpectedLength));
    if (digest.HexSoFar() != request.ExpectedDigest)
        throw InvalidDataError("The copied item's digest differs from the expected one.");
}

// The copy from its parent directory on: nothing before this touches the
// file system, and everything this creates is gone again when it raises.
CopyResult CopyIntoNewFile(const StorageRoot& root, const std::string& relativePath, const ItemCopyRequest& request,
                           TransferBudget& budget, const CancellationSource* token) {
    const NativeDescriptorCalls& calls = root.Calls();
    std::vector<std::string> parents = SplitComponents(relativePath);
    const std::string leaf = parents.back();
    parents.pop_back();

    // Held until the temporary file is gone or renamed, so that no sweep
    // at another open removes it meanwhile.
    OwnedDescriptor writing;
    if (!HoldRootTemporaryFilesForWrite(root, writing)) return CopyResult::Failed(StorageErrors::InvalidArgument());
    CopyHandles held(calls);
    FileStatusRecord parentStatus;
    if (!OpenParentByComponents(root, parents, held.parent, parentStatus) || !NameIsFree(calls, held.parent, leaf))
        return CopyResult::Failed(StorageErrors::InvalidArgument());

    std::string created;
    for (int32_t attempt = 0; attempt < CopyNameAttempts && held.file < 0; ++attempt) {
        created = TemporaryCopyName();
        held.file = calls.OpenAtWithMode(held.parent, created.c_str(), OpenFlagsCreateExclusiveWrite, NewFileMode);
        if (held.file < 0 && errno != EEXIST) return CopyResult::Failed(StorageErrors::InvalidArgument());
    }
    if (held.file < 0) return CopyResult::Failed(StorageErrors::InvalidArgument());

    try {
        WriteProvedBytes(root, held.file, request, budget, token);
        // An entry that appeared under the name meanwhile is never replaced:
        // the rename itself refuses a taken name, with no gap after a check.
        if (calls.RenameAtNoReplace(held.parent, created.c_str(), held.parent, leaf.c_str()) != 0) {
            const int error = errno;
            if (error == EEXIST)
                throw IoError(fmt::format("The entry {} appeared while its item was copied.", relativePath), error);
            throw IoError("The copied item could not take its name.", error);
        }
        created = leaf;
        // Only a name that is on the device counts as written, so the
        // directory is flushed before anyone hears of the item.
        if (!SyncDirectoryDescriptor(root, held.parent).Succeeded())
            throw IoError("The copied item's directory could not be flushed to the device.", errno);
        if (request.Target->Kind() == 14 && request.Completion) request.Completion(*request.Target);
    } catch (...) {
        if (calls.UnlinkAt(held.parent, created.c_str(), 0) != 0 ||
            !SyncDirectoryDescriptor(root, held.parent).Succeeded())
            throw IoError(fmt::format("The partly copied item {} could not be removed.", relativePath), errno);
        throw;
    }
    return CopyResult::Success(WrittenEntry{*request.Target});
}

bool IsLowerHexDigit(char c) noexcept { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

} // namespace

void ValidateDigestArgument(const std::string& digest) {
    constexpr std::size_t DigestLength = 64;
    bool usable = digest.size() == DigestLength;
    for (char c : digest) usable = usable && IsLowerHexDigit(c);
    if (!usable) throw ArgumentError("An expected digest is 64 lower-case hexadecimal digits.", "expectedDigest");
}

std::shared_ptr<StoreTask<CopyResult>> StorageRoot::CopyItemAsync(const EntryHandle* lease, ItemCopyRequest request,
                                                                  const CancellationSource* token) {
    // The copy runs on after the caller lets go of the root; it holds the
    // root itself, so that a root let go meanwhile is not freed under it.
    std::shared_ptr<StorageRoot> self = weak_from_this().lock();
    if (!self) throw InvalidOperationError("An item copy runs only on a root held by a shared owner.");
    return StoreTask<CopyResult>::Run("storage copy", [this, self = std::move(self), lease,
                                                       request = std::move(request), token]() {
        const bool admitted = OwnsRecord(lease) && request.Target && IsParentDirectoryKind(request.Target->Kind()) &&
                              request.Source && request.Limits && request.ExpectedLength >= 0;
        TransferBudget budget;
        if (!admitted || !budget.TryStart(*request.Limits, request.ExpectedLength))
            return CopyResult::Failed(StorageErrors::InvalidArgument());
        ValidateDigestArgument(request.ExpectedDigest);
        const StorageOutcome allowed = budget.Check();
        if (!allowed.Succeeded()) return CopyResult::Failed(allowed.Error());

        std::lock_guard guard(lock_);
        // A closed root, or one in path mode, has no descriptor to create
        // the file relative to.
        if (closed_.load() || !descriptorMode_) return CopyResult::Failed(StorageErrors::InvalidArgument());
        const std::string relative = mapper_->RelativePath(*request.Target);
        if (!IsPlainRelativePath(relative)) return CopyResult::Failed(StorageErrors::InvalidArgument());
        try {
            return CopyIntoNewFile(*this, relative, request, budget, token);
        } catch (const BudgetRefusal& refusal) {
            return CopyResult::Failed(refusal.Result);
        } catch (const OperationCanceledError&) {
            if (token == nullptr || !token->IsCancellationRequested()) throw;
            return CopyResult::Failed(StorageErrors::Cancelled());
        }
    });
}

} // namespace Veltor::Yarv2
