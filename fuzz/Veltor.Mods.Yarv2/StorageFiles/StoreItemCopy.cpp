// Bytes as one item copy into a storage root: the first byte picks the
// target's kind (a data item, a journal link or a manifest, which no copy
// may write), whether the expected digest is the content's and whether the
// copy is cancelled before it starts; the second gives how far the
// expected length lies from the content's; the rest is the content. The
// copy must succeed exactly when everything agrees, leave the item's bytes
// and nothing else then, leave no file at all otherwise, and keep no
// descriptor open.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/CopyResult.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ItemCopy.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RecordPathMapper.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StorageErrors.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StoreTask.h"
#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/ManualStorageClock.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"

#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace StoreItemCopy {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::ByteReader;
using Fuzzing::Check;
namespace fs = std::filesystem;

// Listing the folder needs a descriptor of its own, which is counted too. It is there in every
// call, so two counts taken around a copy still compare equal. The path ties this target to
// systems with a Linux-style /proc.
std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// Counts direct children of any type, so a half-written temporary file shows up as well. A missing
// directory throws, and Run does not catch that, so a copy must also leave the folders themselves
// in place.
std::size_t EntriesIn(const fs::path& directory) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

struct Reply : StoreReply {};

// Every request gets the same failure, so a copy that succeeds has done so without a reply from
// the store.
struct NullStore : StoreRequest {
    ValueOutcome<std::shared_ptr<const StoreReply>> Request(const OperationRecord&) override {
        return ValueOutcome<std::shared_ptr<const StoreReply>>::Failure(StorageResult::Kind39Code0());
    }
};

// Both hooks agree to everything, so no failure that Run sees can stem from a hook's refusal.
struct AcceptingPathHook : StoragePathHook {
    StorageOutcome Check(const std::string&, bool) override { return StorageOutcome::Success(); }
};

struct AcceptingDirectoryHook : StorageDirectoryHook {
    StorageOutcome Changed(const std::string&) override { return StorageOutcome::Success(); }
};

// One root for the whole run; each input starts from empty item folders.
struct Store {
    // Members are initialised in the order they are declared: the root path needs the temporary
    // folder, the session needs the requests and the lease needs the session. Destruction runs
    // backwards, so the root goes before the folder it lies in.
    Veltor::Testing::TempDirectory temp;
    fs::path rootPath = fs::path(temp.Path()) / "store";
    std::shared_ptr<NullStore> requests = std::make_shared<NullStore>();
    std::shared_ptr<SessionHandle> session = std::make_shared<SessionHandle>(requests, std::make_shared<Reply>());
    std::shared_ptr<EntryHandle> lease = NewEntryHandle(session, std::make_shared<int>(1), nullptr);
    std::shared_ptr<const StorageClock> clock = std::make_shared<ManualStorageClock>(0);
    StorageId id = StorageId::New();
    // The 3 must match the number Run passes with this name when it builds the journal target.
    std::string journal = JournalName::New(3);
    fs::path parts;
    fs::path segments;
    std::shared_ptr<StorageRoot> root;

    Store() {
        // Where the root's own layout puts the data item.
        parts = (rootPath / RecordPathMapper().RelativePath(OperationRecord::ItemOp14(id, "data"))).parent_path();
        // This path is spelled out by hand, unlike the one for parts, so it has to follow any
        // change in where the root puts journal files.
        segments = rootPath / "journals" / journal / "segments";
        // The folders must exist before the root is opened, since realpath gives null for a path
        // that does not exist.
        fs::create_directories(parts);
        fs::create_directories(segments);
        session->SetCurrent(lease->State());
        StorageRootOptions options;
        // A plain pointer; the requests member keeps the store alive for as long as the root.
        options.Store = requests.get();
        char resolved[PATH_MAX];
        auto opened = StorageRoot::Open(::realpath(rootPath.c_str(), resolved), std::make_shared<AcceptingPathHook>(),
                                        std::make_shared<AcceptingDirectoryHook>(), options);
        Check(opened.Succeeded());
        root = opened.Value();
    }
};

// Built at the first input rather than at load time, so the temporary folder is made after
// LLVMFuzzerInitialize has stated its preference.
Store& TheStore() {
    static Store store;
    return store;
}

void Run(const uint8_t* data, std::size_t size) {
    ByteReader input{data, size};
    const uint8_t flags = input.Byte();
    // The signed remainder lies in -3..3: byte 0xFF is -1 and gives -1, 0x07 gives 3, and any
    // multiple of four gives 0, the only offset with which a copy can succeed.
    const int32_t offset = static_cast<int8_t>(input.Byte()) % 4;
    // The minimum keeps the range empty, not reversed, for inputs of fewer than two bytes.
    const std::vector<uint8_t> content(data + std::min<std::size_t>(size, 2), data + size);
    Store& store = TheStore();
    // The store outlives each input, so a file kept by an earlier copy would upset the entry
    // counts at the end.
    fs::remove_all(store.parts);
    fs::remove_all(store.segments);
    fs::create_directories(store.parts);
    fs::create_directories(store.segments);

    // The remainder takes in the whole byte, flag bits included: 0x10 gives 1, 0x20 gives 2, and
    // 0x12 gives a data item with a wrong digest.
    const int32_t choice = flags % 3;
    const OperationRecord target = choice == 0   ? OperationRecord::ItemOp14(store.id, "data")
                                   : choice == 1 ? OperationRecord::JournalFileKind11(store.journal, 3, "manifest.dat")
                                                 : OperationRecord::ItemOp18(store.id);
    const bool rightDigest = (flags & 0x10) == 0;
    const bool cancelled = (flags & 0x20) != 0;
    IncrementalDigest digest;
    digest.Append(content);
    // One more zero byte gives a digest that is well formed but belongs to other content.
    if (!rightDigest) digest.Append(std::vector<uint8_t>{0});

    ItemCopyRequest request;
    request.Target = target;
    request.Source = std::make_shared<MemoryStream>(content, false);
    // Short content can make this negative: one byte with offset -3 expects -2, which must be
    // refused as an argument and not reported as a mismatch.
    request.ExpectedLength = static_cast<int64_t>(content.size()) + offset;
    request.ExpectedDigest = digest.HexSoFar();
    // Nothing here moves the manual clock on from 0, so the time limit does not depend on how fast
    // the machine runs.
    request.Limits = TransferLimits{1 << 20, store.clock, std::chrono::seconds(30)};
    CancellationSource token;
    if (cancelled) token.Cancel();

    const std::size_t before = OpenDescriptors();
    const bool kindAllowed = choice != 2;
    const bool lengthAllowed = request.ExpectedLength >= 0;
    const bool agrees = offset == 0 && rightDigest;
    bool mismatch = false;
    std::optional<CopyResult> result;
    try {
        // If this throws, result stays empty; that is how a mismatch differs from a returned
        // failure. Errors of other types are not caught and end the run.
        result.emplace(store.root->CopyItemAsync(store.lease.get(), request, &token)->Result());
    } catch (const InvalidDataError&) {
        mismatch = true;
    }
    Check(OpenDescriptors() == before);
    // The refused kind gets the manifest's path too, but the file is read only after a success,
    // which that kind must not have.
    const fs::path written = choice == 0 ? store.parts / "data" : store.segments / "manifest.dat";
    if (mismatch) {
        Check(kindAllowed && lengthAllowed && !cancelled && !agrees);
    } else if (result->Succeeded()) {
        Check(kindAllowed && lengthAllowed && !cancelled && agrees);
        std::ifstream in(written, std::ios::binary);
        Check(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}) == content);
    } else {
        const bool refused = !kindAllowed || !lengthAllowed;
        // Refusal outranks cancellation: flags 0x20 pick the refused kind and cancel as well, and
        // the answer must be the invalid argument.
        Check(result->Error() == (refused ? StorageErrors::InvalidArgument() : StorageErrors::Cancelled()));
        // Wrong content alone may not come back as a failed result; it has to arrive as the
        // exception.
        Check(refused || cancelled);
    }
    const bool keeps = result && result->Succeeded();
    // Both folders are counted whatever the target, so a file put in the wrong one is noticed too.
    Check(EntriesIn(store.parts) == (keeps && choice == 0 ? 1u : 0u));
    Check(EntriesIn(store.segments) == (keeps && choice == 1 ? 1u : 0u));
}

} // namespace StoreItemCopy

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Veltor::Fuzzing::PreferMemoryTempFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    StoreItemCopy::Run(data, size);
    return 0;
}
