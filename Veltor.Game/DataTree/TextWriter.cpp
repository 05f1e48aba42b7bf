/*
 * Turns data-tree entries, immutable or mutable, into indented text as a list of lines, one string
 * or a file. LineWriter walks the entries depth first and passes each finished line to a sink,
 * which collects the lines or joins them. A line is put together by AppendLine, which escapes what
 * the format can express and throws an ArgumentError for text that would not read back as it was.
 * Small overloaded accessors let the same templates serve both kinds of tree.
 */
#include "Veltor.Game/DataTree/TextWriter.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Support/Text/AsciiChars.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

const SharedText& TextWriterValueOf(const TextNode& node) { return node.Value(); }
const SharedText& TextWriterValueOf(const MutableTextNode& node) { return node.Value; }
std::span<const TextEntry> ChildrenOf(const TextNode& node) { return node.Children(); }
std::span<const MutableTextEntry> ChildrenOf(const MutableTextNode& node) { return node.Children; }

// Holds references into the entry it was made from, so it must not outlive that entry.
struct EntryParts {
    const SharedText& Key;
    const SharedText& Comment;
    const TextLocation& Location;
};
EntryParts PartsOf(const TextEntry& entry) { return {entry.Key(), entry.Comment(), entry.Location()}; }
EntryParts PartsOf(const MutableTextEntry& entry) { return {entry.Key, entry.Comment, entry.Location}; }
const TextNode& NodeOf(const TextEntry& entry) { return entry.Node(); }
const MutableTextNode& NodeOf(const MutableTextEntry& entry) { return entry.Node; }

// The location is left out of the message when it has neither a name nor a line, as for the
// default one that AppendTextLine passes.
[[noreturn]] void Refuse(const char* what, std::string_view text, const TextLocation& location, const char* why) {
    std::string at = location.Name || location.Line != 0 ? fmt::format(" (at {})", location.ToString()) : std::string();
    throw ArgumentError(fmt::format("The {} '{}'{} cannot be written as data-tree text: {}.", what, text, at, why),
                        what);
}

void AppendKey(std::string& out, std::string_view key, const TextLocation& location) {
    if (key.find('\n') != std::string_view::npos) Refuse("key", key, location, "it holds a line feed");
    if (key.find(':') != std::string_view::npos) Refuse("key", key, location, "it holds ':'");
    // Keys are written as they stand, so a '#' must already carry its backslash: a\#b passes and
    // a#b is refused. Values differ, since AppendValue adds the backslash itself.
    for (std::size_t i = key.find('#'); i != std::string_view::npos; i = key.find('#', i + 1))
        if (i == 0 || key[i - 1] != '\\') Refuse("key", key, location, "it holds a '#' that is not written '\\#'");
    if (TrimWhiteSpace(key).size() != key.size()) Refuse("key", key, location, "it begins or ends with white space");
    out += key;
    out += ':';
}

// Guards white space at either end with a backslash and puts one before each '#'. A value of one
// space, then a#, is written as a backslash, the space, then a\#.
void AppendValue(std::string& out, std::string_view value, const TextLocation& location) {
    if (value.find('\n') != std::string_view::npos) Refuse("value", value, location, "it holds a line feed");
    std::string_view trimmed = TrimWhiteSpace(value);
    // An all-blank value counts as both leading and trailing white space over its whole length, so
    // it gets a backslash at both ends. An empty value gives zero for both.
    std::size_t lead = trimmed.empty() ? value.size() : static_cast<std::size_t>(trimmed.data() - value.data());
    std::size_t trail = trimmed.empty() ? value.size() : value.size() - lead - trimmed.size();
    if (lead > 0 && !IsSpaceOrTab(value.front()))
        Refuse("value", value, location, "it begins with white space other than a space or a tab");
    if (trail > 0 && !IsSpaceOrTab(value.back()))
        Refuse("value", value, location, "it ends with white space other than a space or a tab");
    std::size_t n = value.size();
    // Such a value would be written unchanged and look just like the guarded form of a value that
    // starts with the white space itself. The next check covers the same clash at the end.
    if (lead == 0 && n >= 2 && value[0] == '\\' && IsSpaceOrTab(value[1]))
        Refuse("value", value, location, "it begins with a backslash before white space, which reads as an escape");
    if (trail == 0 && n >= 2 && value[n - 1] == '\\' && IsSpaceOrTab(value[n - 2]))
        Refuse("value", value, location, "it ends with a backslash after white space, which reads as an escape");
    if (lead > 0) out += '\\';
    for (char c : value) {
        if (c == '#') out += '\\';
        out += c;
    }
    if (trail > 0) out += '\\';
}

void AppendComment(std::string& out, std::string_view comment, const TextLocation& location) {
    if (comment.find('\n') != std::string_view::npos) Refuse("comment", comment, location, "it holds a line feed");
    if (!comment.empty() && comment.back() == '\r')
        Refuse("comment", comment, location, "it ends with a carriage return, which reads as part of the line end");
    out += '#';
    out += comment;
}

// Depth counts from zero, so MaxDepth - 1 is the deepest level accepted, and the message adds one
// to give a count of levels. LineWriter checks this before it goes into an entry's children, which
// also bounds its recursion.
void RequireDepth(std::string_view key, const TextLocation& location, int32_t depth) {
    if (depth >= IndentedTextParser::MaxDepth)
        throw ArgumentError(fmt::format("The entry '{}' (at {}) is nested {} levels deep; data-tree text is read up "
                                        "to {} levels.",
                                        key, location.ToString(), depth + 1, IndentedTextParser::MaxDepth),
                            "entries");
}

// The line after its indentation: the key, the value and the comment, each
// when there is one.
void AppendLine(std::string& out, std::string_view key, std::string_view value, const SharedText& comment,
                const TextLocation& location) {
    // Tells whether the line already holds something that the comment must be set off from by a
    // space. Key a, value b and comment c give "a: b #c", the value alone gives ": b", the comment
    // alone "#c", and an entry with none of them an empty line.
    bool head = false;
    if (!key.empty()) {
        AppendKey(out, key, location);
        head = true;
    }
    if (!value.empty()) {
        if (!head) out += ':'; // keeps a value without a key from reading as a key
        out += ' ';
        AppendValue(out, value, location);
        head = true;
    }
    if (comment) {
        if (head) out += ' ';
        AppendComment(out, comment.View(), location);
    }
}

// Builds each line in one reused buffer and hands it to the sink.
template <class Sink>
class LineWriter {
public:
    explicit LineWriter(Sink& sink) : sink_(sink) {}

    // Writes the entry's own line, then its children one level deeper, so a parent always comes
    // before its subtree.
    template <class Node>
    void Entry(const Node& node, const SharedText& key, const SharedText& comment, const TextLocation& location,
               int32_t depth) {
        RequireDepth(key.View(), location, depth);
        // Assigning drops the previous line but keeps the buffer for reuse. The recursion shares
        // this buffer, so the line must reach the sink before any child is visited, and a sink
        // must copy the view if it keeps the text.
        line_.assign(static_cast<std::size_t>(depth), '\t');
        AppendLine(line_, key.View(), TextWriterValueOf(node).View(), comment, location);
        sink_(std::string_view(line_));
        for (const auto& child : ChildrenOf(node)) {
            EntryParts parts = PartsOf(child);
            Entry(NodeOf(child), parts.Key, parts.Comment, parts.Location, depth + 1);
        }
    }

    template <class List>
    void Entries(const List& entries) {
        for (const auto& entry : entries) {
            EntryParts parts = PartsOf(entry);
            Entry(NodeOf(entry), parts.Key, parts.Comment, parts.Location, 0);
        }
    }

private:
    // Only a reference, so the sink must outlive the writer; the callers below keep theirs in a
    // named local.
    Sink& sink_;
    std::string line_;
};

// The top entry comes in as separate parts with no location, so an error about it names none,
// while its children report their own.
template <class Node>
std::vector<std::string> LinesOfEntry(const Node& node, const SharedText& key, const SharedText& comment) {
    std::vector<std::string> lines;
    auto sink = [&](std::string_view line) { lines.emplace_back(line); };
    LineWriter<decltype(sink)>(sink).Entry(node, key, comment, TextLocation{}, 0);
    return lines;
}

template <class Entries>
std::vector<std::string> LinesOfEntries(const Entries& entries) {
    std::vector<std::string> lines;
    auto sink = [&](std::string_view line) { lines.emplace_back(line); };
    LineWriter<decltype(sink)>(sink).Entries(entries);
    return lines;
}

// Every line followed by a line feed.
template <class Entries>
std::string TextOfEntries(const Entries& entries) {
    std::string text;
    auto sink = [&](std::string_view line) {
        text += line;
        text += TextLineSeparator;
    };
    LineWriter<decltype(sink)>(sink).Entries(entries);
    return text;
}

// Trailing empty lines shrink to a single line end: "a:" followed by two blank entries gives the
// same string as "a:" alone. An empty list still gives one line end. The file functions use
// TextOfEntries directly and so keep trailing blank lines.
template <class Entries>
std::string StringOfEntries(const Entries& entries) {
    std::string text = TextOfEntries(entries);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    text += TextLineSeparator;
    return text;
}

// Text files are rewritten whole (settings, edited rules), so a crash while
// writing must leave the old text, never a cut one. Files are written
// without a byte-order mark, except when the text itself starts with the
// mark's bytes (a key read from after a first mark): reading takes a
// leading mark off, so that text needs one of its own in front.
void WriteFile(const std::string& text, const std::filesystem::path& path) {
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    if (std::string_view(text).starts_with(Mark))
        WriteFileAtomically(path, std::string(Mark) + text);
    else
        WriteFileAtomically(path, text);
}

} // namespace

// Appends one line for callers that produce text without building a tree. The caller chooses each
// depth: depth 2 with key a and value b appends two tabs, then "a: b" and the line end.
void AppendTextLine(std::string& text, int32_t depth, std::string_view key, std::string_view value) {
    const TextLocation nowhere;
    RequireDepth(key, nowhere, depth);
    text.append(static_cast<std::size_t>(depth), '\t');
    AppendLine(text, key, value, SharedText(), nowhere);
    text += TextLineSeparator;
}

std::vector<std::string> EntryTextLines(const TextNode& node, const SharedText& key, const SharedText& comment) {
    return LinesOfEntry(node, key, comment);
}

std::vector<std::string> TextNodeLineIterator(std::span<const TextEntry> entries) { return LinesOfEntries(entries); }

std::string WriteTextNodesToString(std::span<const TextEntry> entries) { return StringOfEntries(entries); }

void WriteTextNodesToFile(std::span<const TextEntry> entries, const std::filesystem::path& path) {
    // The whole text is built before WriteFile is called, so an entry that is refused throws while
    // the existing file is still untouched.
    WriteFile(TextOfEntries(entries), path);
}

// Reads the mutable tree in place through the accessor overloads, without converting it to
// immutable nodes first.
std::vector<std::string> MutableEntryTextLines(const MutableTextNode& node, const SharedText& key,
                                               const SharedText& comment) {
    return LinesOfEntry(node, key, comment);
}

std::vector<std::string> MutableTextNodeLineIterator(std::span<const MutableTextEntry> entries) {
    return LinesOfEntries(entries);
}

std::string WriteMutableTextNodesToString(std::span<const MutableTextEntry> entries) {
    return StringOfEntries(entries);
}

void WriteMutableTextNodesToFile(std::span<const MutableTextEntry> entries, const std::filesystem::path& path) {
    // Follows the same path as the immutable version, so equal content gives the same bytes.
    WriteFile(TextOfEntries(entries), path);
}

} // namespace Veltor
