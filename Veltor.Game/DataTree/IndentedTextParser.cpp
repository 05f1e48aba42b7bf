/*
 * Turns indented lines into a tree without recursion. ReadLine splits a line into key, value and
 * comment and queues it as pending. When a shallower line arrives, FoldPendingLines turns the
 * deeper pending lines into entries, deepest first, so that children exist before the parent that
 * takes them. Finish folds what is left, hands over the top level and resets the state for another
 * parse. The free functions at the end differ only in how they cut their input into lines.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"

#include "Veltor.Game/DataTree/ChildArrayArena.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/ConsoleOutput.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/StreamLines.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <cstring>
#include <iterator>
#include <limits>

namespace Veltor {

namespace {

// Tests eight bytes at a time: the mask picks the top bit of each byte, which ASCII never sets.
// The memcpy makes a read from an unaligned address legal, and the last bytes, seven at most, are
// checked one by one.
bool IsAscii(std::string_view text) noexcept {
    const char* p = text.data();
    std::size_t n = text.size(), i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

// Printable ASCII needs no trimming; anything else is left to the Unicode trim.
bool IsPlainAscii(char c) noexcept { return c > 0x20 && c < 0x7F; }

std::string_view Trim(std::string_view text) noexcept {
    // Spaces and tabs first; what is left is seldom anything but plain ASCII.
    std::size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    text = std::string_view(text.data() + begin, end - begin);
    // Only the two ends matter for trimming, so text with other characters in its middle still
    // returns here, without the Unicode trim.
    if (text.empty() || (IsPlainAscii(text.front()) && IsPlainAscii(text.back()))) return text;
    return TrimWhiteSpace(text);
}

} // namespace

// All interning goes through pool_; ownPool_ merely owns the pool made when the caller gives none.
// A caller's pool is held by plain pointer and must outlive the parser.
IndentedTextParser::IndentedTextParser(SharedText sourceName, bool discardComments, StringPool* pool)
    : sourceName_(std::move(sourceName)), discard_(discardComments), pool_(pool) {
    if (pool_ == nullptr) {
        ownPool_ = std::make_unique<StringPool>();
        pool_ = ownPool_.get();
    }
}

void IndentedTextParser::ReadLine(std::string_view line) {
    // Checked before the increment, because overflow of a signed integer is undefined.
    if (lineNumber_ == std::numeric_limits<int32_t>::max())
        throw ContentError(fmt::format("{} has more lines than can be counted.", sourceName_.View()));
    ++lineNumber_;
    // The structure is ASCII, so repairing ill-formed bytes changes no split.
    if (!IsAscii(line) && !IsValidUtf8(line)) {
        // From here on the line is a view of the member repaired_, so the parts cut from it below
        // stay valid until this method returns.
        repaired_ = DecodeUtf8(line);
        line = repaired_;
    }
    const char* data = line.data();
    const std::size_t n = line.size();

    // Indentation: four spaces or a tab per level.
    int32_t level = 0;
    std::size_t keyStart = 0;
    if (n > 0 && data[0] != '\n' && data[0] != '\r') {
        int32_t spaces = 0;
        for (; keyStart < n; ++keyStart) {
            char c = data[keyStart];
            if (c == ' ') {
                if (++spaces == 4) {
                    ++level;
                    spaces = 0;
                }
            } else if (c == '\t') {
                // A tab leaves the count of spaces as it is: two spaces, a tab and two more spaces
                // give level 2. Left-over spaces are skipped without counting, so six spaces give
                // level 1.
                ++level;
            } else {
                break;
            }
        }
    }

    // The first ':' ends the key; the first '#' not after a backslash ends
    // whichever part it lies in.
    constexpr std::size_t none = std::string_view::npos;
    std::size_t colon = none, hash = none;
    for (std::size_t i = keyStart; i < n; ++i) {
        char c = data[i];
        if (c == ':') {
            colon = i;
            break;
        }
        // Stopping here keeps a ':' inside a comment from being taken for the end of the key.
        if (c == '#' && (i == 0 || data[i - 1] != '\\')) {
            hash = i;
            break;
        }
    }
    if (colon != none) {
        // A value is a few characters: a plain loop beats a call to memchr.
        for (std::size_t i = colon + 1; i < n; ++i) {
            // The loop starts after the colon, so there is a character before i to look at.
            if (data[i] == '#' && data[i - 1] != '\\') {
                hash = i;
                break;
            }
        }
    }
    // The parts as views of the line; the bounds are known to hold.
    auto part = [data](std::size_t begin, std::size_t end) { return std::string_view(data + begin, end - begin); };
    // For "Speed: 5 # fast" the colon is at 5 and the hash at 9: the key is [0, 5), the value " 5
    // " before trimming, and the comment " fast", which is not trimmed.
    std::size_t keyEnd = colon != none ? colon : (hash != none ? hash : n);
    std::string_view key = Trim(part(keyStart, keyEnd));

    // Returning before the depth checks and the push means that a dropped line, however it is
    // indented, closes no parent and causes no depth error.
    if (discard_ && key.empty()) {
        // A value without its key (": 96") is dropped like a blank line;
        // the author meant something by it.
        if (colon != none && !Trim(part(colon + 1, hash != none ? hash : n)).empty())
            WriteConsoleWarning(fmt::format("{}:{}: the line has no key before its ':'; it is skipped.",
                                            sourceName_.View(), lineNumber_));
        return;
    }

    if (level >= MaxDepth)
        throw ContentError(fmt::format("{}:{}: the line is nested {} levels deep; at most {} are allowed.",
                                       sourceName_.View(), lineNumber_, level + 1, MaxDepth));
    // The last pending line is the last one kept. After level 1, level 2 passes (1 < 1 is false)
    // and level 3 throws (1 < 2).
    if (!pending_.empty() && pending_.back().Level < level - 1)
        throw ContentError(fmt::format("{}:{}: the line is indented more than one level below the line before it.",
                                       sourceName_.View(), lineNumber_));

    SharedText value;
    if (colon != none) {
        std::size_t valueEnd = hash != none ? hash : n;
        std::string_view v = Trim(part(colon + 1, valueEnd));
        // With two characters or more, both look-ups beside the ends stay in range. Both flags are
        // taken before either backslash is removed, so a value of backslash, space, backslash
        // becomes a single space.
        if (v.size() >= 2) {
            bool dropFirst = v[0] == '\\' && (v[1] == ' ' || v[1] == '\t');
            bool dropLast = v.back() == '\\' && (v[v.size() - 2] == ' ' || v[v.size() - 2] == '\t');
            if (dropFirst) v.remove_prefix(1);
            if (dropLast && !v.empty()) v.remove_suffix(1);
            if (v.find("\\#") != none) {
                unescaped_.clear();
                for (std::size_t i = 0; i < v.size(); ++i) {
                    // Drops only a backslash directly before '#'; others stay, so "a\b\#1" becomes
                    // "a\b#1".
                    if (v[i] == '\\' && i + 1 < v.size() && v[i + 1] == '#') continue;
                    unescaped_ += v[i];
                }
                v = unescaped_;
            }
        }
        if (!v.empty()) value = Intern(v);
    }
    SharedText comment;
    if (hash != none && !discard_) comment = Intern(part(hash + 1, n));

    // A shallower line closes all that is at its level or deeper. With levels 0, 1, 2 pending, a
    // new line of level 1 folds 2, then 1, and leaves 0 waiting for more children. Lines of equal
    // level simply queue up.
    if (!pending_.empty() && pending_.back().Level > level) FoldPendingLines(level);
    pending_.push_back(PendingLine{level, key.empty() ? SharedText() : Intern(key), std::move(value),
                                   std::move(comment), lineNumber_});
}

// Moves the texts out of the pending line, which is then fit only for erasing.
TextEntry IndentedTextParser::MakeEntry(PendingLine& line, TextNode node) const {
    return TextEntry(std::move(line.Key), std::move(node), std::move(line.Comment),
                     TextLocation{sourceName_, line.Line});
}

// Folds the pending lines of `level` and deeper into finished entries: each
// line takes the finished entries of the next level as its children. Pending
// levels never decrease, so the deepest lines are at the end.
void IndentedTextParser::FoldPendingLines(int32_t level) {
    auto top = static_cast<std::size_t>(pending_.back().Level);
    // One list beyond the deepest level lets that level look for children in finished_[m + 1] and
    // find none. Growing before the loop also keeps the references taken inside it valid.
    if (finished_.size() < top + 2) finished_.resize(top + 2);
    while (!pending_.empty() && pending_.back().Level >= level) {
        auto m = static_cast<std::size_t>(pending_.back().Level);
        std::size_t end = pending_.size();
        std::size_t start = end - 1;
        while (start > 0 && pending_[start - 1].Level == pending_.back().Level) --start;
        std::vector<TextEntry>& list = finished_[m];
        // In a run of equal levels only the last line can have children: a deeper line followed by
        // another of this level would already have folded the run.
        for (std::size_t i = start; i + 1 < end; ++i)
            list.push_back(MakeEntry(pending_[i], TextNode(std::move(pending_[i].Value))));
        std::vector<TextEntry>& below = finished_[m + 1];
        TextNode::ChildList children;
        if (!below.empty()) {
            // Moved into an exact-size array; the scratch list keeps its capacity.
            if (!arena_) arena_ = std::make_shared<ChildArrayArena>();
            children = std::allocate_shared<const std::vector<TextEntry>>(
                ChildArrayAllocator<std::vector<TextEntry>>(arena_), std::make_move_iterator(below.begin()),
                std::make_move_iterator(below.end()));
            // Emptied so that the next parent at this level does not take the same children again.
            below.clear();
        }
        PendingLine& last = pending_[end - 1];
        list.push_back(MakeEntry(last, TextNode(std::move(last.Value), std::move(children))));
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(start), pending_.end());
    }
}

std::vector<TextEntry> IndentedTextParser::Finish() {
    // Level 0 folds every pending line.
    if (!pending_.empty()) FoldPendingLines(0);
    std::vector<TextEntry> result;
    // When no line was kept, finished_ has no lists at all and the result stays empty.
    if (!finished_.empty()) result = std::move(finished_[0]);
    finished_.clear();
    pending_.clear();
    arena_.reset(); // the next parse's arrays go into an arena of their own
    // Numbering restarts, but the source name and the string pool carry over to the next parse.
    lineNumber_ = 0;
    return result;
}

std::vector<TextEntry> ParseTextStream(Stream& stream, SharedText sourceName, bool discardComments, StringPool* pool) {
    IndentedTextParser parser(std::move(sourceName), discardComments, pool);
    StreamLines lines(stream);
    while (lines.MoveNext()) parser.ReadLine(lines.Current().Text());
    return parser.Finish();
}

std::vector<TextEntry> ParseTextString(std::string_view text, SharedText sourceName, bool discardComments,
                                       StringPool* pool) {
    IndentedTextParser parser(std::move(sourceName), discardComments, pool);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            parser.ReadLine(text.substr(start));
            break;
        }
        // The test lf > start keeps the look back inside the current line; with a break at index 0
        // it would otherwise read before the text. "a\r\n\r\nb" gives "a", an empty line and "b".
        std::size_t end = lf > start && text[lf - 1] == '\r' ? lf - 1 : lf;
        parser.ReadLine(text.substr(start, end - start));
        start = lf + 1;
    }
    return parser.Finish();
}

std::vector<TextEntry> ParseTextFile(const std::filesystem::path& path, bool discardComments, StringPool* pool) {
    FileStream stream(path, FileOpenMode::Read);
    return ParseTextStream(stream, SharedText(path.string()), discardComments, pool);
}

} // namespace Veltor
