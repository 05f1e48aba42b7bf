#pragma once

// A rules line that no field reads changes nothing: a typo ("Sped: 96") or
// a line without its ':' ("Speed 96") would go unnoticed. These tell each
// such line once, on the console and in the log, with its place and the
// field that was most likely meant.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class TextNode;
class TypeInfo;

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
