#pragma once

// Combines parsed data-tree files into one tree. Entries with the same key
// are merged (later files override values and extend or override children),
// an entry whose key begins with "-" removes the entry of that key that came
// before it, and an entry whose key is "Extends" or begins with "Extends_"
// copies the resolved children of the top-level node it names to its place,
// where the entries after it can override or remove them. Inheritance and
// removals work at every depth, always against the top-level nodes.
//
//     std::vector<TextEntry> rules = MergeTextNodeLists({&baseRules, &modRules});
//
// Failures are ContentErrors naming the entries' locations: a missing parent,
// a removal of a key that is not there, an inheritance cycle, repeated keys
// within one node, a top-level key left twice, and (since crafted text must
// not exhaust the stack or the clock) inheritance and nesting that together
// go deeper than IndentedTextParser::MaxDepth levels or a merge that needs more
// than MaxMergeSteps steps.
//
// A key that a later file removes and then defines again ends as the new
// entry at every level: an entry followed by a removal of its key does not
// count as a repeat of the key.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Veltor {

class ReadOnlyFileSystem;

// Top-level key to node, in the order of the merged top-level list.
using TextTree = OrderedMap<std::string, TextNode>;

// Entries merged, resolved and checked per merge call; far above what real
// content needs, and reached in seconds.
inline constexpr int64_t MaxMergeSteps = int64_t{1} << 25;

// The resolved top-level entries of the sources, in order; a null source is
// skipped.
std::vector<TextEntry> MergeTextNodeLists(std::span<const std::vector<TextEntry>* const> sources);
std::vector<TextEntry> MergeTextNodeLists(std::initializer_list<const std::vector<TextEntry>*> sources);

// The named files, opened through the file system and parsed (comments
// discarded, one StringPool for all parsed in the call), merged in order. A
// file whose bytes are those it held when last parsed under its name is not
// parsed again: the entries of that parse are taken. The override node, when
// given, adds the files its value lists (comma-separated) after the given ones
// and its children as one last source. Errors from opening or parsing a file
// propagate; no merging starts before every file is parsed.
std::vector<TextEntry> LoadAndMergeTextFiles(const ReadOnlyFileSystem& fileSystem, std::span<const std::string> names,
                                             const TextNode* overrides = nullptr);

// The override merged onto the existing node: the override's value unless it
// has none, and the children merged by MergeChildLists. Either may be null;
// both null give nullopt. Repeated keys in the children of either are one
// ContentError listing every repeated key with the locations of all its
// entries.
std::optional<TextNode> MergeTextNodes(const TextNode* existing, const TextNode* override);

// The entries of b merged into those of a: a key already present merges into
// its last entry (which takes b's key, location and comment), unless a
// removal of the key came after that entry, in which case it is appended.
// Removal entries are always appended.
std::vector<TextEntry> MergeChildLists(std::span<const TextEntry> a, std::span<const TextEntry> b);

// One source with each repeated key merged into its first entry.
std::vector<TextEntry> CombineDuplicateKeys(std::span<const TextEntry> source);

// The node's children with inheritance (from the tree's nodes) and removals
// applied and entries of equal keys merged.
std::vector<TextEntry> ResolveTextEntries(const TextNode& node, const TextTree& mergedTree);

} // namespace Veltor
