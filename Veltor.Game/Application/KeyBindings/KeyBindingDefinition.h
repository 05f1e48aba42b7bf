#pragma once

// One key binding as the content declares it in a key-binding definition
// file: the entry's key is the binding's name, its value the default chord,
// and its children the rest, all optional:
//
//     ProductionQueue: Q Ctrl
//         Description: Open the production queue
//         Categories: Interface, Production
//         Contexts: World, Chat
//         Platform:
//             MacOS: Q Meta
//         Readonly: true
//
// The child of Platform named after the running platform (PlatformKindName
// of PlatformPaths::CurrentPlatform) replaces the default chord. Context names
// compare without regard to letter case. A value that does not convert is
// the loader's ContentError, naming the binding.

#include "Veltor.Game/Input/KeyChord.h"

#include <set>
#include <string>
#include <string_view>

namespace Veltor {

class TextNode;

class KeyBindingDefinition {
public:
    static constexpr std::string_view DescriptionKey = "Description";
    static constexpr std::string_view CategoriesKey = "Categories";
    static constexpr std::string_view ContextsKey = "Contexts";
    static constexpr std::string_view PlatformKey = "Platform";
    static constexpr std::string_view ReadOnlyKey = "Readonly";
    static constexpr std::string_view DefaultDescription = "No description";

    KeyBindingDefinition(std::string name, const TextNode& node);

    const std::string& Name() const noexcept { return name_; }
    const std::string& Description() const noexcept { return description_; }
    const std::set<std::string>& Categories() const noexcept { return categories_; }
    // In lower case.
    const std::set<std::string>& Contexts() const noexcept { return contexts_; }
    KeyChord DefaultChord() const noexcept { return defaultChord_; }
    bool IsReadOnly() const noexcept { return isReadOnly_; }

    // Whether another binding in an overlapping context has the same chord;
    // kept up to date by the registry.
    bool HasConflict() const noexcept { return hasConflict_; }
    void SetHasConflict(bool value) noexcept { hasConflict_ = value; }

    // Whether the two share at least one context.
    bool SharesContextWith(const KeyBindingDefinition& other) const;

private:
    std::string name_;
    std::string description_{DefaultDescription};
    std::set<std::string> categories_;
    std::set<std::string> contexts_;
    KeyChord defaultChord_ = KeyChord::Invalid;
    bool isReadOnly_ = false;
    bool hasConflict_ = false;
};

} // namespace Veltor
