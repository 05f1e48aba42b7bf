/*
 * Carries map questions to the thread that owns the content and keeps what each examination found
 * for a later lint run. Examine goes through RunOnOwner to ExamineHere, which stores the map's
 * record and rules in examined_; RunLintChecks reads them there, so it must follow an Examine of
 * the same map. A null Content in Shared is the sign of closing that both posted work and waiters
 * look for. Shared's lock guards that pointer and the answers, examinedLock_ guards the stored
 * results, and the two are never held together.
 */
#include "Veltor.Game/Context/ContentMapStatusChecks.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Dispatchers/OwnerThreadDispatcher.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/LintCheckRun.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapLintRule.h"
#include "Veltor.Game/Map/MapMetadata.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <exception>
#include <optional>

namespace Veltor {

// What the owner thread's posted work and the waiting host thread share.
struct ContentMapStatusChecks::Shared {
    // Held only to read or write Content and the answers, never while work runs, so the work may
    // itself call Closed or RunOnOwner.
    std::mutex Lock;
    // Shared by all waiters, hence notify_all; each waiter tests its own answer when it wakes.
    std::condition_variable Done;
    // Null once closed.
    ContentContext* Content = nullptr;
};

namespace {

ObjectDisposedError ClosedError() { return ObjectDisposedError("the content's map checks"); }

} // namespace

ContentMapStatusChecks::ContentMapStatusChecks(ContentContext& content)
    : shared_(std::make_shared<Shared>()), owner_(content.OwnerDispatcher()) {
    if (owner_ == nullptr) throw ArgumentNullError("content", "The content has no owner thread dispatcher.");
    shared_->Content = &content;
    // Without a creator the list stays empty and RunLintChecks runs no rules.
    if (ObjectCreator* creator = content.Creator()) lintRules_ = creator->GetTypesAssignableTo<MapLintRule>();
}

ContentMapStatusChecks::~ContentMapStatusChecks() {
    // Closures still queued hold their own reference to the shared state, so they find a null
    // Content there instead of reaching into this destroyed object.
    std::lock_guard guard(shared_->Lock);
    shared_->Content = nullptr;
    shared_->Done.notify_all();
}

void ContentMapStatusChecks::Close() {
    std::lock_guard guard(shared_->Lock);
    // Changed under the lock so that a waiter cannot test the old value and then fall asleep after
    // the notification has passed.
    shared_->Content = nullptr;
    shared_->Done.notify_all();
}

bool ContentMapStatusChecks::Closed() const {
    std::lock_guard guard(shared_->Lock);
    return shared_->Content == nullptr;
}

MapStatusChecks::MapFacts ContentMapStatusChecks::Examine(std::string_view mapId) {
    const std::string id(mapId);
    MapFacts facts;
    RunOnOwner([&](ContentContext&) { facts = ExamineHere(id); });
    return facts;
}

void ContentMapStatusChecks::RunOnOwner(const std::function<void(ContentContext&)>& work) {
    // Posting and waiting here would block the very thread that has to run the posted work.
    if (owner_->IsOwnerThread()) {
        ContentContext* content = nullptr;
        {
            std::lock_guard guard(shared_->Lock);
            content = shared_->Content;
        }
        if (content == nullptr) throw ClosedError();
        work(*content);
        return;
    }
    struct Answer {
        bool Ready = false;
        std::exception_ptr Error;
    };
    // On the heap because a close can release the waiter while the closure is still queued; the
    // closure then still holds a valid answer.
    auto answer = std::make_shared<Answer>();
    // The waiter outlives the work's run: it waits until the work has run
    // or the checks closed, and after a close (on the owner thread) the work
    // never runs.
    owner_->Post([shared = shared_, answer, &work] {
        ContentContext* content = nullptr;
        {
            std::lock_guard guard(shared->Lock);
            content = shared->Content;
        }
        if (content == nullptr) return;
        std::exception_ptr error;
        try {
            work(*content);
        } catch (...) {
            // The error is carried to the waiting thread and rethrown there, so it does not
            // surface in the owner's dispatcher.
            error = std::current_exception();
        }
        // The error is stored before Ready under the same lock, so a waiter that sees Ready also
        // sees the error.
        std::lock_guard guard(shared->Lock);
        answer->Error = error;
        answer->Ready = true;
        shared->Done.notify_all();
    });
    std::unique_lock lock(shared_->Lock);
    shared_->Done.wait(lock, [&] { return answer->Ready || shared_->Content == nullptr; });
    // A finished answer counts even if a close came right after it: only a wait that ended without
    // one reports the closing.
    if (!answer->Ready) throw ClosedError();
    if (answer->Error) std::rethrow_exception(answer->Error);
}

void ContentMapStatusChecks::WhenFinished(std::shared_ptr<CompletionTask> task,
                                          std::function<void(ContentContext&)> work) {
    // Holds all that a queued look needs, so the watch keeps itself alive from one post to the
    // next without a reference to the checks object.
    struct Watch {
        std::shared_ptr<Shared> State;
        std::shared_ptr<OwnerThreadDispatcher> Owner;
        std::shared_ptr<CompletionTask> Task;
        std::function<void(ContentContext&)> Work;

        static void Look(const std::shared_ptr<Watch>& watch) {
            ContentContext* content = nullptr;
            {
                std::lock_guard guard(watch->State->Lock);
                content = watch->State->Content;
            }
            if (content == nullptr) return;
            if (!watch->Task->IsFinished()) {
                // Posting again instead of looping leaves the owner thread free for other work
                // between looks. A task that finishes between the second and third look has its
                // work run at the third.
                watch->Owner->Post([watch] { Look(watch); });
                return;
            }
            // Runs outside the lock, and its errors are not caught here.
            watch->Work(*content);
        }
    };
    auto watch = std::make_shared<Watch>(Watch{shared_, owner_, std::move(task), std::move(work)});
    owner_->Post([watch] { Watch::Look(watch); });
}

MapStatusChecks::MapFacts ContentMapStatusChecks::ExamineHere(const std::string& mapId) {
    ContentContext* content = nullptr;
    {
        std::lock_guard guard(shared_->Lock);
        content = shared_->Content;
    }
    // A closed content, a cache of another type, an unknown id and an entry without a map all come
    // out as null and end in the one KeyNotFoundError below.
    auto* cache = content != nullptr ? dynamic_cast<MapCache*>(content->MapCache()) : nullptr;
    // Looked up without making a placeholder for a map the cache lacks.
    MapCacheEntry* entry = cache != nullptr ? cache->FindEntryForWorker(mapId) : nullptr;
    MapEntry* map = entry != nullptr ? entry->MapObject() : nullptr;
    if (map == nullptr || map->Status() != MapEntryStatus::Available)
        throw KeyNotFoundError(fmt::format("The content has no map {} to check.", mapId));
    // If building the rules throws, nothing is stored, and the result of an earlier examination of
    // this map stays in place.
    Examined examined{map->Metadata(), map->CreateFullRules()};
    MapFacts facts;
    facts.BringsRules = examined.Record->Sections[0].has_value();
    facts.NeedsCheck = facts.BringsRules;
    // A record without a player set counts as zero definitions.
    facts.DefinitionCount =
        examined.Record->Players != nullptr ? static_cast<int32_t>(examined.Record->Players->Players().Count()) : 0;
    // Needed because RunLintChecks reads the map from another thread. Examining a map again
    // replaces its stored record and rules.
    std::lock_guard guard(examinedLock_);
    examined_.insert_or_assign(mapId, std::move(examined));
    return facts;
}

void ContentMapStatusChecks::RunLintChecks(std::string_view mapId, const Report& onError, const Report& onWarning) {
    Examined examined;
    {
        std::lock_guard guard(examinedLock_);
        auto found = examined_.find(mapId);
        if (found == examined_.end())
            throw InvalidOperationError(fmt::format("The map {} was not examined before its checks.", mapId));
        // Copying the two shared pointers lets the rules run without the lock and keeps this
        // record and these rules alive if a new examination replaces the entry meanwhile.
        examined = found->second;
    }
    // A failing check is reported as an error of the map; the others still run.
    for (const TypeInfo* type : lintRules_) {
        try {
            // Each run makes a new rule object, so a rule carries no member state from one map to
            // the next. An error while creating it is reported like one thrown by its run.
            std::unique_ptr<Object> object = ObjectCreator::CreateDefault(*type);
            auto* rule = TypeCast<MapLintRule>(object.get());
            if (rule == nullptr) continue;
            rule->Run(onError, onWarning, mapId, *examined.Record, *examined.Rules);
        } catch (...) {
            // Without an error callback the failure is dropped and the loop goes on.
            if (onError) onError(LintCheckRun::FailureMessage(type->Name(), std::current_exception()));
        }
    }
}

} // namespace Veltor
