#pragma once

// What an entity or a participant keeps of the scripts' view of it: the
// member binding that the script layer builds on first use. The simulation
// only creates it lazily, hands it out and tells it when its entity is
// destroyed; the script layer gives it its members.

#include <functional>
#include <memory>

namespace Veltor {

class ScriptWrapper {
public:
    virtual ~ScriptWrapper() = default;
    // The subject entity is destroyed: members that need a living entity go.
    virtual void OnEntityDestroyed() {}
};

// Builds a subject's wrapper when it is first needed.
using ScriptWrapperFactory = std::function<std::unique_ptr<ScriptWrapper>()>;

// A wrapper built on first use from the factory given first.
class LazyScriptWrapper {
public:
    // Keeps the first factory; later ones change nothing.
    void Ensure(ScriptWrapperFactory factory) {
        if (!factory_ && !wrapper_) factory_ = std::move(factory);
    }
    bool IsSet() const noexcept { return wrapper_ != nullptr || static_cast<bool>(factory_); }
    bool IsCreated() const noexcept { return wrapper_ != nullptr; }
    // Builds the wrapper when needed; null when no factory was given.
    ScriptWrapper* Force() {
        if (wrapper_ == nullptr && factory_) {
            ScriptWrapperFactory factory = std::move(factory_);
            factory_ = nullptr;
            wrapper_ = factory();
        }
        return wrapper_.get();
    }

private:
    ScriptWrapperFactory factory_;
    std::unique_ptr<ScriptWrapper> wrapper_;
};

} // namespace Veltor
