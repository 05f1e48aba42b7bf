#pragma once

// The inheritance of the rule files as written, before they are merged: the
// package's descriptor files and the map's own descriptor definitions (its
// files, then its inline entries). Per top-level definition key, every value
// of an "Extends" entry at any depth is collected, across every entry with
// that key; then each value must name a definition key of the collection,
// and no definition may name one parent twice. A rule file that does not
// read is one error naming it (and, for text, the line), and the others are
// still read. Only errors.
//
// Only a map check: a dedicated host's map check is handed no content to
// read the package's rule files from.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Tooling/Lint/MapLintCheck.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ReadOnlyFileSystem;
}

namespace Veltor::Common {

class RuleFileReferenceCheck final : public Object, public MapLintCheck {
public:
    // Definition key -> the values collected under it, in the order met.
    using KeyedValues = OrderedMap<std::string, std::vector<std::optional<std::string>>>;

    static constexpr std::string_view CollectionKey = "Extends";
    // A value that names no definition.
    static constexpr std::string_view UnknownParentLabel = "inherits from an unknown definition";
    // A value given twice for one definition.
    static constexpr std::string_view RepeatedParentLabel = "inherits twice from one definition";

    void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
             const GridMap& map) override;

    // Appends the top-level entries of each file in order; reports each file
    // that does not read.
    static void ReadRuleFiles(const Report& onError, const ReadOnlyFileSystem& files,
                              std::span<const std::string> names, std::vector<TextEntry>& entries);
    static void CollectKeyedValues(const Report& onError, std::span<const TextEntry> entries);
    static KeyedValues CollectionOf(std::span<const TextEntry> entries);
    static void VerifyKeyedValues(const Report& onError, std::string_view label, const KeyedValues& index);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
