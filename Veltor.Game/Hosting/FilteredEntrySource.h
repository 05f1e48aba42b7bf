#pragma once

// What the start-up hands Server::CollectFilteredEntries: numbered entries
// in order, and two key values whose text is shown as another text.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {

// One entry: a value (compared by identity with the source's keys), its
// text form and its number.
class NumberedEntry final : public Object {
public:
    NumberedEntry(std::shared_ptr<const Object> value, std::string text, int32_t number)
        : Value(std::move(value)), Text(std::move(text)), Number(number) {}
    std::shared_ptr<const Object> Value;
    std::string Text;
    int32_t Number = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<NumberedEntry>("NumberedEntry");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct FilteredEntrySource {
    // Every entry must be a NumberedEntry.
    std::vector<std::shared_ptr<const Object>> Entries;
    // An entry whose value is one of the keys shows the key's replacement.
    std::shared_ptr<const Object> FirstKey;
    std::string FirstReplacement;
    std::shared_ptr<const Object> SecondKey;
    std::string SecondReplacement;
};

} // namespace Veltor
