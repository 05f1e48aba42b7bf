#pragma once

// The reader of data-tree text: lines of "Key: value # comment", where a line
// indented one level deeper than the line above it is that line's child. Four
// spaces or one tab make one level (one to three spaces count for nothing and
// the two may be mixed). The first ':' ends the key; a '#' not directly after
// a backslash starts a comment. Keys and values are trimmed of white space;
// an empty one is absent. In a value, a backslash before a leading space or
// tab, or after a trailing one, keeps that white space ('\  x \' reads as
// '  x '), and '\#' stands for '#'.
//
//     IndentedTextParser parser("rules.yaml", true, &pool);
//     for (std::string_view line : lines) parser.ReadLine(line);
//     std::vector<TextEntry> entries = parser.Finish();
//
// With the discard flag, blank lines, comment-only lines, lines without a key
// and all comments are dropped (rules, maps, manifests); without it they are
// kept as entries without a key, so that the text can be written back with
// them (settings). Line numbers count every line read, dropped ones too.
//
// A line more than one level deeper than the line kept before it, or nested
// MaxDepth levels deep or more, is a ContentError naming its location. Lines
// are scanned in place: strings are made only for the keys, values and
// comments kept, and those pass through the StringPool (the caller's, or one
// of the parse's own), so equal texts share one instance. The children
// arrays of one parse share a ChildArrayArena for their control blocks.

#include "Veltor.Game/DataTree/SharedText.h"
#include "Veltor.Game/DataTree/StringPool.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ChildArrayArena;

class IndentedTextParser {
public:
    // Levels run from 0 to MaxDepth - 1. The cap keeps every tree the engine
    // reads shallow enough for the code that walks trees recursively
    // (merging, writing, copying) however the text was crafted.
    static constexpr int32_t MaxDepth = 256;

    IndentedTextParser(SharedText sourceName, bool discardComments, StringPool* pool = nullptr);

    // One line without its line terminator.
    void ReadLine(std::string_view line);
    // The top-level entries of all lines read; the parser starts afresh.
    std::vector<TextEntry> Finish();

    // Every line of a range of lines (anything convertible to std::string_view).
    template <class Lines>
    static std::vector<TextEntry> Parse(const Lines& lines, SharedText sourceName, bool discardComments,
                                        StringPool* pool = nullptr) {
        IndentedTextParser parser(std::move(sourceName), discardComments, pool);
        for (const auto& line : lines) parser.ReadLine(std::string_view(line));
        return parser.Finish();
    }

private:
    struct PendingLine {
        int32_t Level;
        SharedText Key;
        SharedText Value;
        SharedText Comment;
        int32_t Line;
    };

    void FoldPendingLines(int32_t level);
    TextEntry MakeEntry(PendingLine& line, TextNode node) const;
    SharedText Intern(std::string_view text) { return pool_->Intern(text); }

    SharedText sourceName_;
    bool discard_;
    std::unique_ptr<StringPool> ownPool_;
    StringPool* pool_;
    int32_t lineNumber_ = 0;
    std::vector<PendingLine> pending_;
    std::vector<std::vector<TextEntry>> finished_; // by level
    std::shared_ptr<ChildArrayArena> arena_;       // of the children arrays of this parse
    std::string repaired_;                         // scratch for lines that are not well-formed UTF-8
    std::string unescaped_;                        // scratch for values holding '\#'
};

// The lines of the stream (see StreamLines) parsed under the source name.
std::vector<TextEntry> ParseTextStream(Stream& stream, SharedText sourceName, bool discardComments,
                                       StringPool* pool = nullptr);

// The text split into lines at "\n" and "\r\n". Empty lines are kept so that
// line numbers match the text; a final line break ends the last line and
// starts no empty one (as with a stream), so written text reads back as it
// was written.
std::vector<TextEntry> ParseTextString(std::string_view text, SharedText sourceName, bool discardComments,
                                       StringPool* pool = nullptr);

// The file at the path, with the path as the source name. FileNotFoundError
// or IoError when it cannot be opened.
std::vector<TextEntry> ParseTextFile(const std::filesystem::path& path, bool discardComments,
                                     StringPool* pool = nullptr);

} // namespace Veltor
