#pragma once

// A rules record in three parts, each read by a loader of its own from the
// record's node: named sections (the children of its "Sections" entry), a
// list of numbers ("Numbers", comma-separated int32) and a list of names
// ("Names", comma-separated texts). Malformed text raises the loader's
// errors; a section key given twice is an ArgumentError.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class TextNode;
}

namespace Veltor::Common {

class SectionedRecord : public Object {
public:
    static constexpr std::string_view SectionsKey = "Sections";
    static constexpr std::string_view NumbersKey = "Numbers";
    static constexpr std::string_view NamesKey = "Names";

    // One section: its fields loaded by name from its node.
    struct SectionEntryRecord {
        std::vector<int32_t> Values;
        std::vector<std::string> Tags;

        static const TypeInfo& StaticType();
    };

    OrderedMap<std::string, SectionEntryRecord> Sections;
    std::vector<int32_t> Numbers;
    std::vector<std::string> Names;

    static OrderedMap<std::string, SectionEntryRecord> LoadSections(const TextNode& node);
    static std::vector<int32_t> LoadListA(const TextNode& node);
    static std::vector<std::string> LoadListB(const TextNode& node);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
