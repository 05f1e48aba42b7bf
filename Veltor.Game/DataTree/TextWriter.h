#pragma once

// Data-tree text from entries: each entry is a head line "Key: value #comment"
// followed by its children's lines, each indented one tab further. Locations
// are not written.
//
// The writer produces only text that reads back as the same tree (discarding
// nothing): a '#' in a value is written "\#", a leading space or tab of a
// value gets a backslash before it and a trailing one a backslash after it,
// and a value without a key keeps its ':'. Anything that the format cannot
// carry is refused with an ArgumentError before anything is written: a line
// feed in a key, value or comment; in a key a ':', a '#' that is not written
// "\#", or white space at either end; in a value other white space at either
// end, or a backslash next to a leading or trailing space or tab (it would read
// as an escape); a comment ending in a carriage return (the reader takes it as
// part of the line end); nesting of IndentedTextParser::MaxDepth levels or
// more. A carriage return elsewhere is written as it is and reads back.
//
// An empty key or value is written like an absent one.

#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/DataTree/TextEntry.h"

#include <filesystem>
#include <span>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

// What WriteTextNodesToString puts between lines and at the end; one of the
// separators ParseTextString splits at.
inline constexpr char TextLineSeparator = '\n';

// The head line of one entry and the lines of its children.
std::vector<std::string> EntryTextLines(const TextNode& node, const SharedText& key, const SharedText& comment);
// The lines of every entry in order.
std::vector<std::string> TextNodeLineIterator(std::span<const TextEntry> entries);
// The lines joined by line feeds; the text ends with a single line feed (so
// blank lines at the very end are not kept).
std::string WriteTextNodesToString(std::span<const TextEntry> entries);
// Replaces the file's contents with the lines, each followed by a line feed,
// in one step (WriteFileAtomically). Nothing is written when an entry is
// refused.
void WriteTextNodesToFile(std::span<const TextEntry> entries, const std::filesystem::path& path);

// Appends the line an entry with that key and value (and no comment) has at
// that depth, with its line feed, refused as the writers above refuse it: for
// text written line by line without building its entries first (a refused
// line may leave part of itself behind). A text made of the head lines and
// children's lines of whole entries in this way, none of them blank, is the
// text WriteTextNodesToString gives for those entries.
void AppendTextLine(std::string& text, int32_t depth, std::string_view key, std::string_view value);

// The same for the mutable tree; the text is the same.
std::vector<std::string> MutableEntryTextLines(const MutableTextNode& node, const SharedText& key,
                                               const SharedText& comment);
std::vector<std::string> MutableTextNodeLineIterator(std::span<const MutableTextEntry> entries);
std::string WriteMutableTextNodesToString(std::span<const MutableTextEntry> entries);
void WriteMutableTextNodesToFile(std::span<const MutableTextEntry> entries, const std::filesystem::path& path);

} // namespace Veltor
