/*
 * Turns one data-tree entry into a key binding and tests two bindings for a common context. The
 * constructor reads the entry's own value first and its children after, so a platform chord can
 * overwrite the general one. Contexts are lower-cased on the way in, which lets the later test
 * compare plain strings.
 */
#include "Veltor.Game/Application/KeyBindings/KeyBindingDefinition.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <optional>

namespace Veltor {

namespace {

std::optional<std::string_view> ValueOf(const TextNode& node) {
    if (!node.Value()) return std::nullopt;
    return node.Value().View();
}

} // namespace

KeyBindingDefinition::KeyBindingDefinition(std::string name, const TextNode& node) : name_(std::move(name)) {
    using Loader = TypedObjectLoader;
    // An absent or empty value leaves the chord Invalid until a platform entry supplies one.
    if (node.Value() && !node.Value().View().empty())
        defaultChord_ = Loader::ParseFieldValueAs<KeyChord>(name_, ValueOf(node));

    const OrderedMap<std::string, TextNode> children = node.ToDictionary();
    // A Description child without a value gives an empty description; only a missing child keeps
    // the default text.
    if (const TextNode* description = children.Find(std::string(DescriptionKey)))
        description_ = std::string(ValueOf(*description).value_or(std::string_view()));
    if (const TextNode* categories = children.Find(std::string(CategoriesKey)))
        categories_ = Loader::ParseFieldValueAs<std::set<std::string>>(name_, ValueOf(*categories));
    if (const TextNode* contexts = children.Find(std::string(ContextsKey))) {
        for (const std::string& context : Loader::ParseFieldValueAs<std::set<std::string>>(name_, ValueOf(*contexts)))
            contexts_.insert(AsciiLowerCase(context));
    }
    if (const TextNode* platforms = children.Find(std::string(PlatformKey))) {
        const std::string platform = PlatformKindName(PlatformPaths::CurrentPlatform());
        if (const TextEntry* entry = platforms->EntryWithKey(platform))
            defaultChord_ = Loader::ParseFieldValueAs<KeyChord>(name_, ValueOf(entry->Node()));
    }
    if (const TextNode* readOnly = children.Find(std::string(ReadOnlyKey)))
        isReadOnly_ = Loader::ParseFieldValueAs<bool>(name_, ValueOf(*readOnly));
}

bool KeyBindingDefinition::SharesContextWith(const KeyBindingDefinition& other) const {
    // Both sets are ordered: one merge-like walk.
    auto a = contexts_.begin();
    auto b = other.contexts_.begin();
    // With {chat, world} and {menu, world}, chat is passed over, then menu, and world matches. If
    // either set is empty the loop never runs and the answer is false.
    while (a != contexts_.end() && b != other.contexts_.end()) {
        if (*a == *b) return true;
        if (*a < *b)
            ++a;
        else
            ++b;
    }
    return false;
}

} // namespace Veltor
