#pragma once

// A rules line that no field reads changes nothing: a typo ("Sped: 96") or
// a line without its ':' ("Speed 96") would go unnoticed. These tell each
// such line once, on the console and in the log, with its place and the
// field that was most likely meant.
//
// Rules come from maps as well, and every peer loads them: a hostile file
// must neither stall the load nor flood the console. A key is shown up to
// MaxShownKeyBytes (with its length), and the nearest field is looked for
// only for a first word of at most MaxComparedKeyBytes; at most
// MaxWarningsPerFile lines of a file are told in one rules load, and one
// more line says how many were not.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class TextNode;
class TypeInfo;

inline constexpr std::size_t MaxShownKeyBytes = 80;
inline constexpr std::size_t MaxComparedKeyBytes = 64;
inline constexpr int32_t MaxWarningsPerFile = 20;

// One rules load: while one is open on the thread, the count of each file's
// lines is kept across the nodes loaded, and the lines past the bound are
// told, one line a file, when the outermost ends. Without one, each call
// below is a load of its own.
class UnreadKeyWarningBatch {
public:
    UnreadKeyWarningBatch();
    ~UnreadKeyWarningBatch();
    UnreadKeyWarningBatch(const UnreadKeyWarningBatch&) = delete;
    UnreadKeyWarningBatch& operator=(const UnreadKeyWarningBatch&) = delete;
};

// The keys that typed loading of the type reads from its node: each field's
// key and the keys that the fields' own loaders declare. None when a field's
// loader may read any key (it declares none, or takes the node's children
// as a dictionary).
std::optional<std::vector<std::string>> KeysReadBy(const TypeInfo& type);

// Warns of each child entry of the node whose key is not among the known
// keys; ownerName names what the entries are fields of.
void WarnOfUnreadKeys(const TextNode& node, std::span<const std::string> known, std::string_view ownerName);

// Both: the node's entries that loading the type leaves unread. Nothing
// when the type's loaders may read any key.
void WarnOfUnreadFields(const TypeInfo& type, const TextNode& node);

} // namespace Veltor
