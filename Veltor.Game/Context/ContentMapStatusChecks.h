#pragma once

// The host's map checks over a loaded content. The content and its map
// cache belong to the content's owner thread, so Examine, which the host
// thread calls, hands its work to that thread and waits for it; the facts
// and the map's rules then travel back. The lint rules run on the status
// cache's thread over the map's immutable record and rules only.
//
// A map brings rules of its own when its map text has a rules section, and
// exactly such a map asks to be checked: the content's rules are checked
// with the content.
//
// Close, on the owner thread, before the content goes: a waiting Examine
// and every later one end with ObjectDisposedError, and work posted but
// not yet run does nothing. Whoever stops the host closes its checks
// before it waits for the host thread, so the two never wait for each other;
// for the same reason the owner thread never waits for the host's lobby lock,
// which the host may hold while it examines a map.

#include "Veltor.Game/Hosting/MapStatusChecks.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class CompletionTask;
class ContentContext;
class MapMetadata;
class MapRules;
class OwnerThreadDispatcher;
class TypeInfo;

class ContentMapStatusChecks final : public MapStatusChecks,
                                     public std::enable_shared_from_this<ContentMapStatusChecks> {
public:
    // Created on the content's owner thread, and owned by a shared_ptr.
    explicit ContentMapStatusChecks(ContentContext& content);
    ~ContentMapStatusChecks() override;

    // KeyNotFoundError for a map the content's map cache does not have
    // available; the errors of building its rules pass out.
    MapFacts Examine(std::string_view mapId) override;
    // InvalidOperationError for a map Examine did not look at.
    void RunLintChecks(std::string_view mapId, const Report& onError, const Report& onWarning) override;

    // Runs the work on the owner thread with the content and waits for it
    // (at once when called there); its error passes out. ObjectDisposedError
    // once closed, and for a waiter the close lets go.
    void RunOnOwner(const std::function<void(ContentContext&)>& work);
    // On the owner thread: looks at the task at each of the owner's steps
    // and, once it has finished, runs the work with the content there;
    // nothing runs once closed.
    void WhenFinished(std::shared_ptr<CompletionTask> task, std::function<void(ContentContext&)> work);

    void Close();
    bool Closed() const;

private:
    struct Examined {
        std::shared_ptr<const MapMetadata> Record;
        std::shared_ptr<const MapRules> Rules;
    };
    struct Shared;

    MapFacts ExamineHere(const std::string& mapId);

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<OwnerThreadDispatcher> owner_;
    // The lint rule classes of the content's code, listed on the owner thread.
    std::vector<const TypeInfo*> lintRules_;
    std::mutex examinedLock_;
    std::map<std::string, Examined, std::less<>> examined_;
};

} // namespace Veltor
