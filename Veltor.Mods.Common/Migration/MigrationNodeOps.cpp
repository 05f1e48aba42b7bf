/*
 * Tests and rewrites the keys, values and child lists of tree entries, and lays out collected
 * messages as one text. Key comparisons go through KeyEquals and KeyContains, and the child
 * lookups hand these as tests to FilterChildren, a lazy walk that yields pointers into the live
 * list. The edits work on that same list of values, so adding, removing or moving a child can
 * shift its siblings and invalidate child pointers taken earlier. A caller therefore finishes a
 * lookup before it changes the length of the list being walked; renaming the children found is
 * fine meanwhile.
 */
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace Veltor::Common {

namespace {

using ChildTest = std::function<bool(const MutableTextEntry&)>;

// The view points into a static array, so it outlives the call. The mark test raises for an entry
// without a key, so callers check for the key first.
std::string_view Prefix(const MutableTextEntry& entry, bool withMark) {
    static constexpr char mark[] = {MigrationNodeOps::RemovalMark, '\0'};
    return withMark && MigrationNodeOps::HasRemovalMark(entry) ? std::string_view(mark, 1) : std::string_view();
}

// The size test keeps prefix and key from overlapping in the text: "-Foo" is "-" followed by "Foo"
// because 4 = 1 + 3. No joined string has to be built for the comparison.
bool Concatenates(std::string_view text, std::string_view prefix, std::string_view key) {
    return text.size() == prefix.size() + key.size() && text.starts_with(prefix) && text.ends_with(key);
}

// The first '@' when it is not the first character.
std::size_t SuffixStart(std::string_view key) {
    // The first '@' alone decides: "Foo@2" gives 3, while "@a@b" gives npos although a second '@'
    // follows.
    const std::size_t at = key.find(MigrationNodeOps::SuffixMark);
    return at == 0 ? std::string_view::npos : at;
}

// Walks the live list by index: a list whose length changed since the walk
// began is refused rather than read past its end.
Generator<MutableTextEntry*> FilterChildren(MutableTextEntry& entry, ChildTest test) {
    // The entry is held by reference while the coroutine is suspended, so it must outlive the
    // generator. The test is a by-value parameter and lives in the coroutine's own frame.
    std::vector<MutableTextEntry>& children = entry.Node.Children;
    const std::size_t count = children.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The consumer runs between two steps, so the length is compared again before each index
        // is used.
        if (children.size() != count)
            throw InvalidOperationError(
                fmt::format("The children of '{}' changed while they were looked through.", entry.Key.View()));
        if (test(children[i])) co_yield &children[i];
    }
    // Catches a change made after the last child was yielded, when the loop ends without another
    // check.
    if (children.size() != count)
        throw InvalidOperationError(
            fmt::format("The children of '{}' changed while they were looked through.", entry.Key.View()));
}

} // namespace

bool MigrationNodeOps::HasRemovalMark(const MutableTextEntry& entry) {
    if (!entry.Key) throw NullReferenceError("The entry has no key.");
    const std::string_view key = entry.Key.View();
    return !key.empty() && key.front() == RemovalMark;
}

bool MigrationNodeOps::KeyEquals(const MutableTextEntry& entry, std::string_view key, bool ignoreSuffix,
                                 bool matchRemovals) {
    // Checked before Prefix, which can raise for a missing key.
    if (!entry.Key) return false;
    const std::string_view own = entry.Key.View();
    const std::string_view prefix = Prefix(entry, matchRemovals);
    // The whole key is compared first, so "Foo@2" is still found by its full name when suffixes
    // are ignored.
    if (Concatenates(own, prefix, key)) return true;
    if (!ignoreSuffix) return false;
    const std::size_t at = SuffixStart(own);
    // With both options on, "-Foo@2" is cut to "-Foo" and matches "Foo" behind the prefix "-".
    // With matchRemovals off the prefix is empty, and the same key matches only when the mark is
    // part of the name asked for.
    return at != std::string_view::npos && Concatenates(own.substr(0, at), prefix, key);
}

bool MigrationNodeOps::KeyContains(const MutableTextEntry& entry, std::string_view text, bool ignoreSuffix,
                                   bool matchRemovals) {
    if (!entry.Key) return false;
    std::string_view own = entry.Key.View();
    if (ignoreSuffix) {
        const std::size_t at = SuffixStart(own);
        if (at != std::string_view::npos) own = own.substr(0, at);
    }
    // The mark is read from the entry's full key, so cutting the suffix off has no influence on
    // it.
    return own.find(text) != std::string_view::npos && (matchRemovals || !HasRemovalMark(entry));
}

Generator<MutableTextEntry*> MigrationNodeOps::ChildrenWithKey(MutableTextEntry& entry, std::string key,
                                                               bool ignoreSuffix, bool matchRemovals) {
    // The key is moved into the test, which travels with the generator, so the caller's string
    // need not live until the lookup is consumed.
    return FilterChildren(entry, [key = std::move(key), ignoreSuffix, matchRemovals](const MutableTextEntry& child) {
        return KeyEquals(child, key, ignoreSuffix, matchRemovals);
    });
}

Generator<MutableTextEntry*> MigrationNodeOps::ChildrenWithKeyContaining(MutableTextEntry& entry, std::string text,
                                                                         bool ignoreSuffix, bool matchRemovals) {
    return FilterChildren(entry, [text = std::move(text), ignoreSuffix, matchRemovals](const MutableTextEntry& child) {
        return KeyContains(child, text, ignoreSuffix, matchRemovals);
    });
}

MutableTextEntry* MigrationNodeOps::LastChildWithKey(MutableTextEntry& entry, std::string_view key,
                                                     bool matchRemovals) {
    MutableTextEntry* last = nullptr;
    // Runs through the whole list, since a later match replaces an earlier one: of "Foo@1" and
    // "Foo@2" the second is returned.
    for (MutableTextEntry* child : ChildrenWithKey(entry, std::string(key), true, matchRemovals)) last = child;
    return last;
}

void MigrationNodeOps::ReplaceKey(MutableTextEntry& entry, std::string_view newKey, bool keepSuffix,
                                  bool keepRemovalMark) {
    if (!entry.Key) throw NullReferenceError("The entry has no key to replace.");
    const std::string_view own = entry.Key.View();
    // Assembled in a string of its own, because the view of the old key is still read for the
    // suffix. With both options on and "Bar" as the new key, "-Foo@2" becomes "-Bar@2".
    std::string key(Prefix(entry, keepRemovalMark));
    key += newKey;
    // Here an '@' at position 0 counts as a suffix too, unlike in the comparisons: "@x" becomes
    // "Bar@x" when the suffix is kept.
    const std::size_t at = own.find(SuffixMark);
    if (keepSuffix && at != std::string_view::npos) key += own.substr(at);
    entry.Key = SharedText(std::move(key));
}

void MigrationNodeOps::ReplaceChildKeys(MutableTextEntry& entry, std::string_view key, std::string_view newKey,
                                        bool keepSuffix, bool keepRemovalMark) {
    // Renaming leaves the length of the list alone, so the running lookup accepts it. The walk
    // only moves forward, so a child whose new key matches again is not renamed twice.
    for (MutableTextEntry* child : ChildrenWithKey(entry, std::string(key), true, true))
        ReplaceKey(*child, newKey, keepSuffix, keepRemovalMark);
}

void MigrationNodeOps::SetValueText(MutableTextEntry& entry, SharedText text) { entry.Node.Value = std::move(text); }

MutableTextEntry& MigrationNodeOps::AppendChild(MutableTextEntry& entry, MutableTextEntry child) {
    // Growing the list may reallocate it, which invalidates pointers to the children already
    // there, including results of earlier calls.
    entry.Node.Children.push_back(std::move(child));
    return entry.Node.Children.back();
}

bool MigrationNodeOps::DeleteChild(MutableTextEntry& entry, const MutableTextEntry* child) {
    std::vector<MutableTextEntry>& children = entry.Node.Children;
    for (auto it = children.begin(); it != children.end(); ++it) {
        // Compares addresses without reading through the pointer, so a null child is simply not
        // found.
        if (&*it != child) continue;
        children.erase(it);
        return true;
    }
    return false;
}

int32_t MigrationNodeOps::DeleteChildrenByKey(MutableTextEntry& entry, std::string_view key, bool ignoreSuffix,
                                              bool matchRemovals) {
    // Children without a key stay, because KeyEquals answers no for them. Erasing inside a
    // ChildrenWithKey loop would instead trip its length check.
    return static_cast<int32_t>(std::erase_if(entry.Node.Children, [&](const MutableTextEntry& child) {
        return KeyEquals(child, key, ignoreSuffix, matchRemovals);
    }));
}

MutableTextEntry& MigrationNodeOps::TransferChild(MutableTextEntry* child, MutableTextEntry& from,
                                                  MutableTextEntry& to) {
    std::vector<MutableTextEntry>& source = from.Node.Children;
    const auto at = std::find_if(source.begin(), source.end(), [&](const MutableTextEntry& c) { return &c == child; });
    if (at == source.end())
        throw ArgumentError("The entry to move is not a child of the entry it is moved from.", "child");
    if (&to == child) throw ArgumentError("An entry cannot be moved into itself.", "to");
    // The target may be one of the source's own children, which shift when
    // the child leaves: it is found again by its place.
    MutableTextEntry* target = &to;
    // std::less orders pointers even when they belong to different arrays, which the built-in
    // comparison does not promise.
    const std::less<const MutableTextEntry*> before;
    // Only a target behind the child in the same list moves, by one place. In [A, B, C], moving A
    // into C leaves [B, C], so C is now where B was; moving C into A needs no correction.
    if (!before(&to, source.data()) && before(&to, source.data() + source.size()) && before(child, &to)) --target;
    // Taken out before the erase, which overwrites or destroys its place. When both parents are
    // the same entry, the child ends up last in that list.
    MutableTextEntry moved = std::move(*at);
    source.erase(at);
    target->Node.Children.push_back(std::move(moved));
    return target->Node.Children.back();
}

MutableTextEntry& MigrationNodeOps::TransferChildWithKey(MutableTextEntry* child, MutableTextEntry& from,
                                                         MutableTextEntry& to, std::string_view newKey, bool keepSuffix,
                                                         bool keepRemovalMark) {
    // ReplaceKey takes a reference, so null has to be refused before the call. The rename is done
    // in place, while the child is still in its old list.
    if (child == nullptr) throw ArgumentNullError("child");
    ReplaceKey(*child, newKey, keepSuffix, keepRemovalMark);
    return TransferChild(child, from, to);
}

std::string MigrationNodeOps::FormatMigrationMessages(std::span<const std::string> texts, int32_t level,
                                                      std::string_view bullet) {
    if (level < 0) throw ArgumentOutOfRangeError("level", fmt::format("An indent level of {} is below 0.", level));
    std::string indent;
    for (int32_t i = 0; i < level; ++i) indent += IndentUnit;
    // Three blanks after the line break stand for blank, bullet and blank. At level 1 with the
    // bullet "*", text starts after 4 + 3 = 7 characters on first and continued lines alike.
    std::string continued(Continuation);
    continued += indent;
    std::string result;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Placed between messages only, so the result gets no line break after the last one.
        if (i > 0) result += LineSeparator;
        result += indent;
        result += Space;
        result += bullet;
        result += Space;
        const std::string_view text = texts[i];
        for (std::size_t from = 0;;) {
            const std::size_t at = text.find(LineSeparator, from);
            // The last piece has no separator behind it and runs to the end of the text. An empty
            // message still gets its bullet line.
            result += text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
            if (at == std::string_view::npos) break;
            result += continued;
            from = at + LineSeparator.size();
        }
    }
    return result;
}

} // namespace Veltor::Common
