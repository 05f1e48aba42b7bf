/*
 * Merges lists of data-tree entries and resolves their inheritance and removals.
 * MergeTextNodeLists combines the repeated keys of each source, folds the sources in order so that
 * later values win, and collects the top-level nodes in a tree. A Resolver then expands the
 * "Extends" entries and applies the "-key" entries, first in each named node and then across the
 * top level. Until then both kinds travel through the merge as plain entries. One MergeWork
 * accompanies a whole call, bounding its work and remembering the node pairs it has merged.
 */
#include "Veltor.Game/DataTree/TextMerge.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/RecentFileParses.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/FillDictionaryCheckingConflicts.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Veltor {

namespace {

using ChildList = TextNode::ChildList;
using KeyIndex = std::unordered_map<std::string_view, int32_t>;

// "-Armor" removes "Armor". An absent key views as empty text and so is no removal.
bool IsRemoval(const SharedText& key) noexcept { return key.View().starts_with('-'); }

// The suffix lets one node inherit several times: "Extends" and "Extends_2" are different keys, so
// merging keeps both instead of letting one replace the other.
bool IsInheritance(const SharedText& key) noexcept {
    std::string_view k = key.View();
    return key && (k == "Extends" || k.starts_with("Extends_"));
}

std::span<const TextEntry> Entries(const ChildList& list) noexcept {
    return list ? std::span<const TextEntry>(*list) : std::span<const TextEntry>();
}

// No entries give a null list, which Entries reads back as an empty span.
ChildList MakeMergedList(std::vector<TextEntry>&& entries) {
    if (entries.empty()) return nullptr;
    return std::make_shared<const std::vector<TextEntry>>(std::move(entries));
}

// The state of one merge call: a count of its work, so that crafted text
// ends in an error instead of running for ever, and the nodes it merged.
// Inherited subtrees are shared, so the same two nodes meet again and again
// (exponentially often in crafted text); merging is a pure function of the
// two, so each pair is merged once.
class MergeWork {
public:
    // The count runs over the whole call, not one node, so many small merges reach the limit as
    // surely as one large one.
    void Step(std::size_t count = 1) {
        steps_ += static_cast<int64_t>(count);
        if (steps_ > MaxMergeSteps)
            throw ContentError(fmt::format("Merging the data-tree text takes more than {} steps; its inheritance "
                                           "expands too far.",
                                           MaxMergeSteps));
    }

    // The pointer leads into the map's own element, which later insertions do not move.
    const TextNode* FindMerged(const TextNode& existing, const TextNode& override) const {
        auto it = merged_.find(KeyOf(existing, override));
        return it == merged_.end() ? nullptr : &it->second.Result;
    }

    void AddMerged(const TextNode& existing, const TextNode& override, const TextNode& result) {
        merged_.emplace(KeyOf(existing, override), Merged{existing, override, result});
    }

private:
    using Key = std::array<const void*, 4>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept {
            std::size_t h = 0;
            for (const void* p : key) h = (h ^ std::hash<const void*>{}(p)) * 0x9E3779B97F4A7C15ull;
            return h;
        }
    };
    // The inputs are kept so that their addresses stay theirs.
    struct Merged {
        TextNode Existing, Override, Result;
    };

    // Identifies a pair by the addresses of its values and child arrays, which is quick at any
    // size. Equal nodes held in different instances count as another pair and are merged again,
    // which costs time but gives the same result. The order matters, as the override's value wins.
    static Key KeyOf(const TextNode& existing, const TextNode& override) noexcept {
        return {existing.Value().Get(), existing.ChildArray().get(), override.Value().Get(),
                override.ChildArray().get()};
    }

    int64_t steps_ = 0;
    std::unordered_map<Key, Merged, KeyHash> merged_;
};

// For each entry, whether a removal of its key comes after it: such an entry
// is on its way out and does not count as a repeat of its key.
std::vector<bool> EntriesRemovedLater(std::span<const TextEntry> entries) {
    std::vector<bool> removed;
    std::unordered_map<std::string_view, std::size_t> lastRemoval;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (IsRemoval(entries[i].Key())) lastRemoval[entries[i].Key().View().substr(1)] = i;
    // Without removals the result stays empty rather than all false, so a caller must test for
    // that before indexing it.
    if (lastRemoval.empty()) return removed;
    removed.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto it = lastRemoval.find(entries[i].Key().View());
        // For Hp, -Hp, Hp the last removal of Hp is at 1, so the entry at 0 is marked and the one
        // at 2 is not. The key test keeps an entry without a key from matching a bare "-".
        removed[i] = entries[i].Key() && it != lastRemoval.end() && it->second > i;
    }
    return removed;
}

// The duplicate check of MergeTextNodes: one table for the process, reused
// under its lock instead of a table per node.
class DuplicateCheck {
public:
    static void Run(const TextNode* existing, const TextNode* override, MergeWork& work) {
        // A node with fewer than two children has nothing to repeat.
        if ((existing == nullptr || existing->Children().size() < 2) &&
            (override == nullptr || override->Children().size() < 2))
            return;
        static DuplicateCheck shared;
        std::lock_guard lock(shared.mutex_);
        // Clears the table on every way out, also when a check throws, because its views and
        // pointers lead into this call's entries. It is declared after the lock, so the clearing
        // happens while the lock is still held.
        struct Emptied {
            DuplicateCheck& check;
            ~Emptied() { check.table_.clear(); }
        } emptied{shared};
        if (existing != nullptr) shared.Check(existing->Children(), work);
        if (override != nullptr) shared.Check(override->Children(), work);
    }

private:
    void Check(std::span<const TextEntry> children, MergeWork& work) {
        if (children.size() < 2) return;
        work.Step(children.size());
        std::vector<bool> removed = EntriesRemovedLater(children);
        const TextEntry* first = children.data();
        FillDictionaryCheckingConflicts(
            children,
            [&](const TextEntry& entry) -> std::optional<std::string_view> {
                // The entry's index is its distance from the first one, which holds only while the
                // entries are passed by reference from this very span.
                if (!entry.Key() || (!removed.empty() && removed[static_cast<std::size_t>(&entry - first)]))
                    return std::nullopt;
                return entry.Key().View();
            },
            [](const TextEntry& entry) { return &entry; }, "Repeated keys in one node:", table_,
            [](std::string_view key) { return fmt::format("'{}'", key); },
            [](const TextEntry* entry) { return entry->ToString(); });
    }

    std::mutex mutex_;
    std::unordered_map<std::string_view, const TextEntry*> table_;
};

// MergeNodes and MergeLists call each other, going down one level of the tree each round.
std::optional<TextNode> MergeNodes(const TextNode* existing, const TextNode* override, MergeWork& work);

// Appends b's entries to a's, merging equal keys as AppendOrMergeEntry does.
ChildList MergeLists(const ChildList& a, const ChildList& b, MergeWork& work) {
    // With one side empty the other's array is returned itself, not a copy. Its address then stays
    // the same, which the pair memory and the resolver's set of resolved lists go by.
    if (!a || a->empty()) return b;
    if (!b || b->empty()) return a;
    std::vector<TextEntry> result;
    // Positions in `result`: `last` has the latest definition of each key, lastRemoval the latest
    // removal, filed under the name without its '-'.
    result.reserve(a->size() + b->size());
    // Views of keys of a's and b's entries, which outlive this call.
    KeyIndex last, lastRemoval;
    last.reserve(result.capacity());
    auto append = [&](const TextEntry& entry) {
        work.Step();
        const SharedText& key = entry.Key();
        auto index = static_cast<int32_t>(result.size());
        if (!key) {
            result.push_back(entry);
        } else if (IsRemoval(key)) {
            // A removal is appended even when the same one is already there, since its place among
            // the definitions decides what it removes.
            result.push_back(entry);
            lastRemoval[key.View().substr(1)] = index;
        } else if (auto it = last.find(key.View()); it == last.end()) {
            result.push_back(entry);
            last.emplace(key.View(), index);
        } else {
            int32_t i = it->second;
            auto removal = lastRemoval.find(key.View());
            // An entry merges into the last definition of its key unless a removal came after that
            // one. Take Hp: 1, -Hp, Hp: 2, Hp: 3. Hp: 2 finds its definition at 0 and the removal
            // at 1, so it is appended at 2. Hp: 3 then finds the definition at 2, past the
            // removal, and merges into it, which leaves Hp: 1, -Hp, Hp: 3.
            if (removal == lastRemoval.end() || removal->second < i) {
                const TextEntry& old = result[static_cast<std::size_t>(i)];
                // The merged entry keeps the old position but takes the later entry's comment and
                // location. Both nodes are given, so MergeNodes returns a value here.
                result[static_cast<std::size_t>(i)] =
                    TextEntry(key, *MergeNodes(&old.Node(), &entry.Node(), work), entry.Comment(), entry.Location());
            } else {
                result.push_back(entry);
                it->second = index;
            }
        }
    };
    for (const TextEntry& entry : *a) append(entry);
    for (const TextEntry& entry : *b) append(entry);
    return MakeMergedList(std::move(result));
}

std::optional<TextNode> MergeNodes(const TextNode* existing, const TextNode* override, MergeWork& work) {
    // Only nodes with children on both sides are worth remembering.
    bool remembered = existing != nullptr && override != nullptr && existing->ChildArray() && override->ChildArray();
    // Looked up ahead of the duplicate check, as a remembered pair passed that check when it was
    // first merged.
    if (remembered) {
        if (const TextNode* merged = work.FindMerged(*existing, *override)) return *merged;
    }
    // Runs even when one side is null, so a node that is merely passed through is still refused
    // for repeated keys.
    DuplicateCheck::Run(existing, override, work);
    if (existing == nullptr) return override != nullptr ? std::optional<TextNode>(*override) : std::nullopt;
    if (override == nullptr) return *existing;
    // An override without a value keeps the existing one, while a value that is present but empty
    // replaces it.
    const SharedText& value = override->Value() ? override->Value() : existing->Value();
    TextNode merged(value, MergeLists(existing->ChildArray(), override->ChildArray(), work));
    if (remembered) work.AddMerged(*existing, *override, merged);
    return merged;
}

// Merges each repeated key into its first entry, which keeps its place, comment and location;
// MergeLists takes those last two from the later entry instead.
std::vector<TextEntry> CombineKeys(std::span<const TextEntry> source, MergeWork& work) {
    std::vector<TextEntry> result;
    result.reserve(source.size());
    KeyIndex first; // views of the source's keys
    first.reserve(source.size());
    for (const TextEntry& entry : source) {
        work.Step();
        if (!entry.Key()) {
            result.push_back(entry);
            continue;
        }
        auto [it, added] = first.try_emplace(entry.Key().View(), static_cast<int32_t>(result.size()));
        if (added) {
            result.push_back(entry);
        } else {
            TextEntry& kept = result[static_cast<std::size_t>(it->second)];
            kept = kept.WithNode(*MergeNodes(&kept.Node(), &entry.Node(), work));
        }
    }
    return result;
}

// The resolution chain: the top-level nodes whose resolution is in progress,
// innermost last, each with the location of the entry that inherited it.
struct ChainLink {
    std::string_view Name;
    const TextLocation* Location;
    // Links lie in the stack frames of the calls in progress, so a link must not be stored beyond
    // the call that receives it.
    const ChainLink* Parent;
};

// Expands nodes against one tree of merged top-level nodes. The tree must not change during the
// resolver's life, because results are remembered by name and by child array.
class Resolver {
public:
    Resolver(const TextTree& tree, MergeWork& work) : tree_(tree), work_(work) {}

    // The node's children resolved; the node's own array when that changes
    // nothing.
    ChildList Resolve(const TextNode& node, const ChainLink* chain) {
        ChildList list = node.ChildArray();
        // A list already resolved holds no inheritance or removals any more, so going through it
        // again would change nothing.
        if (!list || resolved_.contains(list)) return list;
        // Nested children and inherited parents both recurse through here, so this one limit
        // bounds the stack for the two together.
        if (depth_ >= IndentedTextParser::MaxDepth)
            throw ContentError(fmt::format("{}: nesting and inheritance reach more than {} levels here.",
                                           list->front().Location().ToString(), IndentedTextParser::MaxDepth));
        ++depth_;
        // Lowers the depth again on every way out, including a throw.
        struct Leave {
            int32_t& depth;
            ~Leave() { --depth; }
        } leave{depth_};

        std::vector<TextEntry> result;
        result.reserve(list->size());
        KeyIndex index; // views of the keys of result's entries
        // Children apply in order to what has been built so far, so position decides who wins. If
        // Base holds Hp: 3 and Speed: 2, then "Extends: Base" followed by Hp: 5 gives Hp: 5 and
        // Speed: 2. With the Extends line last, Base's Hp: 3 would win.
        for (const TextEntry& child : *list) {
            work_.Step();
            if (IsInheritance(child.Key())) {
                Inherit(child, result, index, chain);
            } else if (IsRemoval(child.Key())) {
                Remove(child, result, index);
            } else {
                MergeIntoResolved(child, result, index, chain);
            }
        }
        // Keeping the original array when nothing changed lets the levels above see by address
        // that their entries are unchanged too, and saves copies of the same list.
        ChildList resolvedList = SameEntries(result, *list) ? list : MakeMergedList(std::move(result));
        // The set shares ownership of the list, so the address cannot pass to another list while
        // the resolver lives.
        if (resolvedList) resolved_.insert(resolvedList);
        return resolvedList;
    }

    // The resolved children of a top-level node, computed once per merge: they
    // do not depend on the chain, which only detects cycles.
    ChildList ResolveNamed(std::string_view name, const TextNode& node, const ChainLink* chain) {
        // The caller puts `name` on the chain before calling. A result is stored only once it is
        // complete, so a name met again during its own resolution is found by the cycle check in
        // Inherit, not here.
        if (auto it = named_.find(name); it != named_.end()) return it->second;
        ChildList list = Resolve(node, chain);
        named_.emplace(std::string(name), list);
        return list;
    }

private:
    // Compares instances rather than contents, so it never descends into the children.
    static bool SameEntries(const std::vector<TextEntry>& a, const std::vector<TextEntry>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!a[i].SameAs(b[i])) return false;
        return true;
    }

    // Merges the resolved children of the named parent into `result` at the place of the Extends
    // entry, which itself is not added. The parent's own value is not taken over.
    void Inherit(const TextEntry& child, std::vector<TextEntry>& result, KeyIndex& index, const ChainLink* chain) {
        const SharedText& parentName = child.Node().Value();
        const TextNode* parent = parentName ? tree_.Find(parentName.View()) : nullptr;
        if (parent == nullptr)
            throw ContentError(fmt::format("{}: '{}' inherits from '{}', which is not defined.",
                                           child.Location().ToString(), child.Key().View(), parentName.View()));
        // If A extends B and B extends A, resolving A has A on the chain and then adds B. B's
        // entry names A, which this walk finds, and the merge ends in an error instead of endless
        // recursion.
        for (const ChainLink* link = chain; link != nullptr; link = link->Parent) {
            if (link->Name != parentName.View()) continue;
            // The outermost link may have no location, as no entry inherited it; the message then
            // leaves that part out.
            std::string from = link->Location->Line != 0 || link->Location->Name
                                   ? fmt::format(" (inherited at {})", link->Location->ToString())
                                   : std::string();
            throw ContentError(fmt::format("{}: inheriting '{}' makes a cycle: '{}'{} is already being resolved.",
                                           child.Location().ToString(), parentName.View(), parentName.View(), from));
        }
        ChainLink extended{parentName.View(), &child.Location(), chain};
        ChildList inherited = ResolveNamed(parentName.View(), *parent, &extended);
        // The extended chain goes along, so that inheritance found while merging these entries is
        // checked against the parent as well.
        for (const TextEntry& entry : Entries(inherited)) MergeIntoResolved(entry, result, index, &extended);
    }

    void Remove(const TextEntry& child, std::vector<TextEntry>& result, KeyIndex& index) {
        std::string_view key = child.Key().View().substr(1);
        auto it = index.find(key);
        if (it == index.end())
            throw ContentError(fmt::format("{}: '{}' removes '{}', which is not present there.",
                                           child.Location().ToString(), child.Key().View(), key));
        int32_t removed = it->second;
        // The index entry goes first, because its key is a view of the text in the entry erased
        // next.
        index.erase(it);
        result.erase(result.begin() + removed);
        // Entries after the gap have moved down by one: removing position 1 of four turns 2 and 3
        // into 1 and 2.
        for (auto& [k, i] : index)
            if (i > removed) --i;
    }

    // Adds the entry, or merges it into the one with its key, and resolves the outcome before
    // storing it, so that the entries in `result` are resolved at every moment. An entry without a
    // key is added as it is, apart from its children being resolved.
    void MergeIntoResolved(const TextEntry& entry, std::vector<TextEntry>& result, KeyIndex& index,
                           const ChainLink* chain) {
        const SharedText& key = entry.Key();
        int32_t existing = -1;
        if (key) {
            if (auto it = index.find(key.View()); it != index.end()) existing = it->second;
        }
        TextNode merged = *MergeNodes(existing >= 0 ? &result[static_cast<std::size_t>(existing)].Node() : nullptr,
                                      &entry.Node(), work_);
        // Resolved after the merge, not before, since a nested removal in the entry may be aimed
        // at a child that the existing node supplies.
        ChildList children = Resolve(merged, chain);
        // Left alone when the array is the same, so that WithNode can return the unchanged entry
        // and SameEntries can succeed.
        if (children != merged.ChildArray()) merged = merged.WithChildren(children);
        if (existing < 0) {
            result.push_back(entry.WithNode(std::move(merged)));
            // The view points at the shared characters, not into the entry object, so it survives
            // the vector growing or shifting its entries.
            if (key) index.emplace(result.back().Key().View(), static_cast<int32_t>(result.size() - 1));
        } else {
            TextEntry& kept = result[static_cast<std::size_t>(existing)];
            kept = kept.WithNode(std::move(merged));
        }
    }

    const TextTree& tree_;
    MergeWork& work_;
    std::unordered_map<std::string, ChildList, TransparentStringHash, std::equal_to<>> named_;
    std::unordered_set<ChildList> resolved_; // lists that resolving again would not change
    int32_t depth_ = 0;
};

// The items of a comma-separated list, trimmed, without empty ones.
std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> items;
    // The bound includes the end of the text, so "a," yields a last empty item, which is dropped.
    // For "a, b" the starts are 0 and 2, and the next, 5, ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view item = TrimWhiteSpace(text.substr(start, comma - start));
        if (!item.empty()) items.emplace_back(item);
        start = comma + 1;
    }
    return items;
}

// The files parsed last: every map's rule set merges the content's files
// anew, so each match after the first reads them as they were, and a parse
// is most of a merge's cost. Parsed entries are never changed once made
// (their child lists are shared and constant). A file that fails to parse is
// not kept. More than the rules, sequence and interface files of a package
// and a map's own.
std::vector<TextEntry> ParseKeptEntries(std::unique_ptr<Stream> stream, const std::string& name, StringPool& pool) {
    static RecentFileParses<std::vector<uint8_t>, std::vector<TextEntry>> parsed(64);
    // Read in full even when the parse is kept, since the lookup takes the bytes as well as the
    // name.
    std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
    if (std::optional<std::vector<TextEntry>> kept = parsed.Find(name, bytes)) return std::move(*kept);
    SpanReadStream text(bytes);
    std::vector<TextEntry> entries = ParseTextStream(text, SharedText(name), true, &pool);
    // The bytes are moved away only now, because the stream above reads from them during the
    // parse.
    parsed.Keep(name, std::move(bytes), entries);
    return entries;
}

} // namespace

// Sources merge in this order: the named files, the files listed in the overrides' value, then the
// overrides' children. With names {a} and the value "b, c" the order is a, b, c, children, and the
// later one wins.
std::vector<TextEntry> LoadAndMergeTextFiles(const ReadOnlyFileSystem& fileSystem, std::span<const std::string> names,
                                             const TextNode* overrides) {
    StringPool pool;
    std::vector<std::string> all(names.begin(), names.end());
    if (overrides != nullptr && overrides->Value())
        for (std::string& name : SplitList(overrides->Value().View())) all.push_back(std::move(name));
    std::vector<std::vector<TextEntry>> sources;
    sources.reserve(all.size() + 1);
    for (const std::string& name : all) {
        sources.push_back(ParseKeptEntries(fileSystem.Open(name), name, pool));
    }
    if (overrides != nullptr && !overrides->Children().empty())
        sources.emplace_back(overrides->Children().begin(), overrides->Children().end());
    // Taken once `sources` is complete, so that no later growth can move the lists pointed at.
    std::vector<const std::vector<TextEntry>*> pointers;
    pointers.reserve(sources.size());
    for (const auto& source : sources) pointers.push_back(&source);
    return MergeTextNodeLists(pointers);
}

std::vector<TextEntry> MergeTextNodeLists(std::span<const std::vector<TextEntry>* const> sources) {
    if (sources.empty()) return {};
    MergeWork work;
    ChildList folded;
    bool started = false;
    for (const std::vector<TextEntry>* source : sources) {
        // A null source is skipped and leaves the result as if it were not in the list.
        if (source == nullptr) continue;
        ChildList combined = MakeMergedList(CombineKeys(*source, work));
        folded = started ? MergeLists(folded, combined, work) : combined;
        started = true;
    }

    // The merged tree holds each key once; a key may come again only after a
    // removal of it, and then its last definition counts.
    TextTree tree;
    // Points into `folded`, which must therefore stay unchanged until the top level is built.
    // Entries without a key are left out of the result here.
    std::vector<const TextEntry*> keyed; // the folded entries with a key
    std::unordered_map<std::string_view, std::size_t> lastRemoval;
    std::unordered_map<std::string_view, std::size_t> lastDefinition;
    for (const TextEntry& entry : Entries(folded)) {
        if (!entry.Key()) continue;
        std::string_view key = entry.Key().View();
        std::size_t position = keyed.size();
        keyed.push_back(&entry);
        if (IsRemoval(entry.Key())) lastRemoval[key.substr(1)] = position;
        auto [it, added] = lastDefinition.try_emplace(key, position);
        if (added) {
            // Removal and inheritance entries go into the tree under their full key too, as the
            // top-level list below looks up each keyed entry there.
            tree.Add(std::string(key), entry.Node());
            continue;
        }
        auto removal = lastRemoval.find(key);
        // For Hp, -Hp, Hp at 0, 1, 2 the last entry finds its earlier definition at 0 and the
        // removal at 1, so its node replaces the one in the tree. A repeated removal just moves
        // its recorded position.
        if (IsRemoval(entry.Key()) || (removal != lastRemoval.end() && removal->second > it->second)) {
            if (!IsRemoval(entry.Key())) tree.Set(std::string(key), entry.Node());
            it->second = position;
            continue;
        }
        throw ContentError(fmt::format("Duplicate top-level key '{}' at {} (first at {}).", key,
                                       entry.Location().ToString(), keyed[it->second]->Location().ToString()));
    }

    Resolver resolver(tree, work);
    TextTree resolvedTree;
    for (const auto& [name, node] : tree) {
        static const TextLocation none;
        // Starting the chain with the node's own name catches a node that inherits from itself,
        // directly or through others.
        ChainLink self{name, &none, nullptr};
        resolvedTree.Add(name, TextNode(node.Value(), resolver.ResolveNamed(name, node, &self)));
    }

    // The top level resolved once more applies its own removals and
    // inheritance; each entry keeps its location for the errors that names.
    std::vector<TextEntry> top;
    top.reserve(keyed.size());
    // When a key was removed and defined again, both of its entries get the last definition's
    // node. The first is still needed, because the removal between them must find something to
    // remove.
    for (const TextEntry* entry : keyed)
        top.emplace_back(entry->Key(), resolvedTree.Get(entry->Key().View()), SharedText(), entry->Location());
    // Resolve reads just the children of this wrapper node, and the null chain says that no named
    // node is in progress.
    ChildList result = resolver.Resolve(TextNode(SharedText(""), std::move(top)), nullptr);
    return std::vector<TextEntry>(Entries(result).begin(), Entries(result).end());
}

// The span refers to the list's own array, which lasts until this call returns.
std::vector<TextEntry> MergeTextNodeLists(std::initializer_list<const std::vector<TextEntry>*> sources) {
    return MergeTextNodeLists(std::span<const std::vector<TextEntry>* const>(sources.begin(), sources.size()));
}

// Either side may be null; with both null the result is empty. Inheritance and removals are not
// resolved but stay in the children as entries.
std::optional<TextNode> MergeTextNodes(const TextNode* existing, const TextNode* override) {
    MergeWork work;
    return MergeNodes(existing, override, work);
}

// Both lists are copied first, as MergeLists shares arrays and a span owns nothing.
std::vector<TextEntry> MergeChildLists(std::span<const TextEntry> a, std::span<const TextEntry> b) {
    MergeWork work;
    ChildList merged = MergeLists(MakeMergedList(std::vector<TextEntry>(a.begin(), a.end())),
                                  MakeMergedList(std::vector<TextEntry>(b.begin(), b.end())), work);
    return std::vector<TextEntry>(Entries(merged).begin(), Entries(merged).end());
}

std::vector<TextEntry> CombineDuplicateKeys(std::span<const TextEntry> source) {
    MergeWork work;
    return CombineKeys(source, work);
}

// Inherited names are looked up in `mergedTree`, whose nodes may still hold unresolved entries of
// their own. The chain starts empty because the node's own name is not known here, so a cycle
// shows once an inherited name comes round again. The node's value is not part of the result.
std::vector<TextEntry> ResolveTextEntries(const TextNode& node, const TextTree& mergedTree) {
    MergeWork work;
    Resolver resolver(mergedTree, work);
    ChildList list = resolver.Resolve(node, nullptr);
    return std::vector<TextEntry>(Entries(list).begin(), Entries(list).end());
}

} // namespace Veltor
