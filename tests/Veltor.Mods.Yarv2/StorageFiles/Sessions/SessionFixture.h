/*
 * Sets up what the session tests share, in two stages: the member initialisers build the temporary
 * path, the store, the lease and the reporter, then the constructor opens the root and makes its
 * owner. Tests call NewSession for a session over these parts, and may replace the owner first,
 * because the members are read at each call.
 */
#pragma once

// A storage root in a temporary directory with a session on it: the
// owner record, a progress reporter that records what it is told, and a
// lease that is its store's current entry.

#include "../Capabilities/CapabilityBuilders.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ProgressReporter.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/SessionOwner.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StorageSession.h"

#include "tests/TestSupport/Files/TempDirectory.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace SessionFixture {

using namespace CapabilityBuilders;
namespace fs = std::filesystem;

struct AcceptingPathHook : StoragePathHook {
    StorageOutcome Check(const std::string&, bool) override { return StorageOutcome::Success(); }
};

struct AcceptingDirectoryHook : StorageDirectoryHook {
    StorageOutcome Changed(const std::string&) override { return StorageOutcome::Success(); }
};

struct Reply : StoreReply {};

// Answers each request with one fixed failure, so nothing in these tests can depend on a reply
// from the store.
struct NullStore : StoreRequest {
    ValueOutcome<std::shared_ptr<const StoreReply>> Request(const OperationRecord&) override {
        return ValueOutcome<std::shared_ptr<const StoreReply>>::Failure(StorageResult::Kind39Code0());
    }
};

inline fs::path ResolvedTemp(const Veltor::Testing::TempDirectory& temp) {
    char resolved[PATH_MAX];
    return fs::path(::realpath(temp.Path().c_str(), resolved));
}

class SessionTest : public RecordTest {
protected:
    // The lease is made current before the root opens. The options and the owner are given raw
    // pointers, so the fixture's own shared pointers must keep the store and the root alive.
    // ASSERT_TRUE cannot be used here, as it returns from the function, which a constructor does
    // not allow.
    SessionTest() {
        fs::create_directory(rootPath);
        handleSession->SetCurrent(lease->State());
        StorageRootOptions options;
        options.Store = store.get();
        auto opened = StorageRoot::Open(rootPath.string(), std::make_shared<AcceptingPathHook>(),
                                        std::make_shared<AcceptingDirectoryHook>(), options);
        EXPECT_TRUE(opened.Succeeded());
        root = opened.Value();
        owner = std::make_shared<SessionOwner>(root.get());
    }

    // The two markers are fresh on each call, while root, owner and reporter are shared between
    // sessions.
    std::shared_ptr<StorageSession> NewSession() {
        return std::make_shared<StorageSession>(root, owner, NewMarker(), reporter, NewMarker());
    }

    // Declaration order matters from here on: rootPath reads temp, handleSession reads store, and
    // lease reads handleSession. Destruction runs backwards, so the root pointer is dropped before
    // the temporary directory goes.
    Veltor::Testing::TempDirectory temp;
    fs::path rootPath = ResolvedTemp(temp) / "store";
    std::shared_ptr<NullStore> store = std::make_shared<NullStore>();
    std::shared_ptr<SessionHandle> handleSession = std::make_shared<SessionHandle>(store, std::make_shared<Reply>());
    std::shared_ptr<EntryHandle> lease = NewEntryHandle(handleSession, std::make_shared<int>(1), nullptr);
    std::vector<int32_t> progress;
    // The callback captures the fixture and appends stage numbers to progress, so it must not be
    // called after the fixture is gone.
    std::shared_ptr<const Veltor::Yarv2::ProgressReporter> reporter =
        std::make_shared<const Veltor::Yarv2::ProgressReporter>(
            [this](ProgressStage stage) { progress.push_back(static_cast<int32_t>(stage)); });
    std::shared_ptr<StorageRoot> root;
    std::shared_ptr<SessionOwner> owner;
    EntryRecords records;
};

} // namespace SessionFixture
