#pragma once

// A data object kept with whether what it stands for is available: when the
// holder is made with a lookup, the object the lookup finds under the data
// object's ID must be there, not flagged and enabled; without a lookup it
// counts as not available. The construction closure captures the data
// object and takes the lookup; the builder captures the holders' owner (the
// lookup they use) and takes the data object and whether to look it up.

#include <cstdint>
#include <memory>
#include <utility>

namespace Veltor::Tesk {

class IdentifiedObject {
public:
    virtual ~IdentifiedObject() = default;
    virtual int32_t Id() const = 0;
};

class IdLookupEntry {
public:
    virtual ~IdLookupEntry() = default;
    virtual bool Flagged() const = 0;
    virtual bool Enabled() const = 0;
};

class IdLookup {
public:
    virtual ~IdLookup() = default;
    // Null when nothing is filed under the ID.
    virtual const IdLookupEntry* Find(int32_t id) const = 0;
};

class LookupHolder {
public:
    // NullReferenceError for a null data object when a lookup is given.
    LookupHolder(std::shared_ptr<const IdentifiedObject> data, const IdLookup* lookup);

    const std::shared_ptr<const IdentifiedObject>& Data() const noexcept { return data_; }
    bool Available() const noexcept { return available_; }

private:
    std::shared_ptr<const IdentifiedObject> data_;
    bool available_ = false;
};

struct LookupHolderConstruction {
    std::shared_ptr<const IdentifiedObject> Data;

    LookupHolder operator()(const IdLookup* lookup) const { return LookupHolder(Data, lookup); }
};

struct LookupHolderBuilder {
    const IdLookup* Owner = nullptr;

    LookupHolder operator()(std::shared_ptr<const IdentifiedObject> data, bool lookUp) const {
        return LookupHolder(std::move(data), lookUp ? Owner : nullptr);
    }
};

} // namespace Veltor::Tesk
