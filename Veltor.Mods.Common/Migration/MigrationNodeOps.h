#pragma once

// The operations with which migration rules read and rewrite the entries
// they are given: key tests that understand the "@" suffix and the removal
// mark, child lookups, key replacement, child insertion, removal and
// transfer, typed value reads, and the formatter of collected messages.
// They keep no state.
//
// The suffix of a key is its part from the first '@' on; ignoring it
// compares only the text before that '@', and only when the '@' is not the
// key's first character. The positions a caller could see are the same in
// UTF-16 units and in bytes for the one place that matters (position 0),
// and '@' is ASCII, so a byte search never splits a UTF-8 sequence.
//
// A key whose first character is the removal mark marks an entry that
// removes an inherited one (TextMerge acts on it); the mark is part of the
// key.
//
// The lookups are lazy and filter the live child list as they are consumed:
// adding or removing children of the same entry while one of its lookups is
// being consumed raises InvalidOperationError at the next step. Edit other
// entries (the children found, their children) or finish the lookup first.
// The children are values, so a child found by a lookup is the entry inside
// its parent's list; the pointer stays good until that list changes.

#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Errors.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor::Common {

class MigrationNodeOps {
public:
    static constexpr char RemovalMark = '-';
    static constexpr char SuffixMark = '@';
    // The pieces of FormatMigrationMessages.
    static constexpr std::string_view IndentUnit = "    ";
    static constexpr std::string_view Space = " ";
    static constexpr std::string_view LineSeparator = "\n";
    static constexpr std::string_view Continuation = "\n   ";

    // Whether the key starts with the removal mark (an empty key does not).
    // NullReferenceError for an entry without a key.
    static bool HasRemovalMark(const MutableTextEntry& entry);
    // Whether the key is the given one; with ignoreSuffix also when the text
    // before its first '@' (not the first character) is; with matchRemovals
    // a marked key matches the unmarked name. No for an entry without a key.
    static bool KeyEquals(const MutableTextEntry& entry, std::string_view key, bool ignoreSuffix, bool matchRemovals);
    // Whether the key (before its suffix, with ignoreSuffix) contains the
    // text; a marked key only with matchRemovals. No for no key.
    static bool KeyContains(const MutableTextEntry& entry, std::string_view text, bool ignoreSuffix,
                            bool matchRemovals);

    // The value text converted as a field of that type would be, with the
    // key naming the field in the conversion's errors.
    template <class T>
    static T ValueAs(const MutableTextEntry& entry) {
        const std::optional<std::string_view> text =
            entry.Node.Value ? std::optional<std::string_view>(entry.Node.Value.View()) : std::nullopt;
        return TypedObjectLoader::ParseFieldValueAs<T>(entry.Key.View(), text);
    }

    // The children for which KeyEquals (or KeyContains) holds, in order.
    static Generator<MutableTextEntry*> ChildrenWithKey(MutableTextEntry& entry, std::string key, bool ignoreSuffix,
                                                        bool matchRemovals);
    static Generator<MutableTextEntry*> ChildrenWithKeyContaining(MutableTextEntry& entry, std::string text,
                                                                  bool ignoreSuffix, bool matchRemovals);
    // The last of ChildrenWithKey (suffixes ignored), or null.
    static MutableTextEntry* LastChildWithKey(MutableTextEntry& entry, std::string_view key, bool matchRemovals);

    // The key becomes the new one, behind the removal mark when asked and the
    // entry has it, and before the current suffix when asked and there is one.
    // NullReferenceError for an entry without a key.
    static void ReplaceKey(MutableTextEntry& entry, std::string_view newKey, bool keepSuffix, bool keepRemovalMark);
    // ReplaceKey on every child of ChildrenWithKey (entry, key, yes, yes).
    static void ReplaceChildKeys(MutableTextEntry& entry, std::string_view key, std::string_view newKey,
                                 bool keepSuffix, bool keepRemovalMark);
    static void SetValueText(MutableTextEntry& entry, SharedText text);
    // A new child of that key whose value is the value's data-tree text.
    template <class T>
    static MutableTextEntry& AppendValueChild(MutableTextEntry& entry, std::string_view key, const T& value) {
        return AppendChild(
            entry,
            MutableTextEntry(SharedText(key), SharedText(TypedObjectSaver::FormatValueAsText(value)), SharedText()));
    }
    // The child as it now stands at the end of the entry's children.
    static MutableTextEntry& AppendChild(MutableTextEntry& entry, MutableTextEntry child);
    // Removes that child (the entry in the list, not an equal one); whether
    // it was there.
    static bool DeleteChild(MutableTextEntry& entry, const MutableTextEntry* child);
    // Removes every child for which KeyEquals holds, keeping the others in
    // order; how many went.
    static int32_t DeleteChildrenByKey(MutableTextEntry& entry, std::string_view key, bool ignoreSuffix,
                                       bool matchRemovals);
    // Moves the child (one of from's children) to the end of to's children,
    // and gives it there. ArgumentError when the child is not from's or to
    // lies inside it.
    static MutableTextEntry& TransferChild(MutableTextEntry* child, MutableTextEntry& from, MutableTextEntry& to);
    // ReplaceKey, then TransferChild.
    static MutableTextEntry& TransferChildWithKey(MutableTextEntry* child, MutableTextEntry& from, MutableTextEntry& to,
                                                  std::string_view newKey, bool keepSuffix, bool keepRemovalMark);

    // One text: each message as a bulleted line at the indent level, a line
    // break inside a message continuing behind the continuation. The empty
    // text for no messages. ArgumentOutOfRangeError for a negative level.
    static std::string FormatMigrationMessages(std::span<const std::string> texts, int32_t level,
                                               std::string_view bullet);
};

} // namespace Veltor::Common
