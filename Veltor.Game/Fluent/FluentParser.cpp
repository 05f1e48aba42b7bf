/*
 * Reads Fluent source text into the messages, terms, comments, junk and errors of a FluentResource
 * by recursive descent. Run loops over the entries; the Parse methods share one cursor, pos_, and
 * advance it as they consume text. A syntax error throws a Failure that Run catches, so an entry
 * reaches the resource complete or not at all, and AddJunk then moves the cursor to where reading
 * resumes. Methods that look ahead over line ends save pos_ and put it back when what follows is
 * not theirs, because their callers still need to see the line end.
 */
#include "Veltor.Game/Fluent/FluentParser.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Veltor {

using namespace FluentSyntax;

namespace {

// Lies outside 0..255, so it cannot be mistaken for a byte of the text, a zero byte included. The
// character tests below take int for this reason and answer false for it.
constexpr int EndOfText = -1;

bool IsAsciiLetter(int c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(int c) noexcept { return c >= '0' && c <= '9'; }
bool IsIdentifierChar(int c) noexcept { return IsAsciiLetter(c) || IsDigit(c) || c == '_' || c == '-'; }
bool IsHexDigit(int c) noexcept { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// AddJunk resumes at a line that begins with one of these. An indented line, a '}' or a '[' is
// thus skipped along with the broken entry.
bool IsEntryStart(int c) noexcept { return IsAsciiLetter(c) || c == '-' || c == '#'; }

// Function names are upper case, so that they never read as message ids.
bool IsCallee(std::string_view id) noexcept {
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '-')) return false;
    return !id.empty() && id[0] >= 'A' && id[0] <= 'Z';
}

// The bytes of the UTF-8 sequence that starts with `lead` (the text is
// well-formed, so the lead byte tells).
std::size_t SequenceLength(unsigned char lead) noexcept {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

} // namespace

// Counts the placeables and argument lists that are open, which bounds the recursion. Leaving a
// scope lowers the count, also when a Failure unwinds through it, so the next entry starts again
// from zero.
class FluentParser::NestingGuard {
public:
    NestingGuard(FluentParser& parser, std::size_t position) : parser_(parser) {
        if (++parser_.depth_ > FluentResource::MaxNesting) {
            // A constructor that throws gets no destructor call, so the increment is undone by
            // hand.
            --parser_.depth_;
            parser_.Fail(position, fmt::format("Placeables nest deeper than {} levels", FluentResource::MaxNesting));
        }
    }
    ~NestingGuard() { --parser_.depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    FluentParser& parser_;
};

FluentParser::FluentParser(std::string_view text, FluentResource& target) : text_(DecodeUtf8(text)), target_(target) {
    // Done before the line starts are recorded, so that offsets and columns leave the byte order
    // mark out.
    if (text_.starts_with("\xEF\xBB\xBF")) text_.erase(0, 3);
    // Offsets of line beginnings in ascending order, as the binary search in LineOf needs. "a\nb"
    // gives 0 and 2; the leading 0 puts every position on some line.
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text_.size(); ++i)
        if (text_[i] == '\n') lineStarts_.push_back(i + 1);
}

// Does not return. Callers rely on that, for instance when they dereference an optional right
// after testing it.
void FluentParser::Fail(std::size_t position, std::string message) const {
    throw Failure{position, std::move(message)};
}

// The cast keeps bytes from 0x80 up positive where char is signed; otherwise 0xFF would equal
// EndOfText.
int FluentParser::Peek(std::size_t ahead) const noexcept {
    std::size_t p = pos_ + ahead;
    return p < text_.size() ? static_cast<unsigned char>(text_[p]) : EndOfText;
}

// The end of the text counts as a line end, so loops that consume line ends must test AtEnd as
// well or they would not stop. A '\r' without '\n' is ordinary text.
bool FluentParser::AtLineEnd() const noexcept {
    int c = Peek();
    return c == EndOfText || c == '\n' || (c == '\r' && Peek(1) == '\n');
}

void FluentParser::SkipLineEnd() noexcept {
    if (Peek() == '\r') ++pos_;
    if (Peek() == '\n') ++pos_;
}

std::size_t FluentParser::SkipBlankInline() noexcept {
    std::size_t start = pos_;
    while (Peek() == ' ') ++pos_;
    return pos_ - start;
}

void FluentParser::SkipBlank() noexcept {
    while (true) {
        if (Peek() == ' ') {
            ++pos_;
        } else if (!AtEnd() && AtLineEnd()) {
            SkipLineEnd();
        } else {
            return;
        }
    }
}

// Stops at the start of the first line with content, its indentation unread. Run uses the result
// to tell whether a blank line parts a comment from the entry below it.
bool FluentParser::SkipBlankLines() noexcept {
    bool skipped = false;
    while (!AtEnd()) {
        std::size_t lineStart = pos_;
        SkipBlankInline();
        if (AtEnd()) return true;
        if (!AtLineEnd()) {
            // The spaces belong to what follows.
            pos_ = lineStart;
            return skipped;
        }
        SkipLineEnd();
        skipped = true;
    }
    return skipped;
}

void FluentParser::Expect(char c, std::string_view what) {
    if (Peek() != static_cast<unsigned char>(c)) Fail(pos_, fmt::format("Expected \"{}\" {}", c, what));
    ++pos_;
}

void FluentParser::ExpectLineEnd() {
    if (!AtLineEnd()) Fail(pos_, "Expected a line end after the entry");
    SkipLineEnd();
}

// A pending comment ends up in the entry that starts on the very next line, or among the
// resource's comments when a blank line, another comment, a failed entry or the end of the text
// comes first.
void FluentParser::Run() {
    // A '#' comment that belongs to the entry directly below it, if any.
    Comment pending;
    bool hasPending = false;
    auto flushPending = [&] {
        if (hasPending) target_.comments_.push_back(std::move(pending));
        hasPending = false;
    };
    while (true) {
        if (SkipBlankLines()) flushPending();
        if (AtEnd()) break;
        std::size_t start = pos_;
        try {
            int c = Peek();
            if (c == '#') {
                Comment comment = ParseComment();
                flushPending();
                if (comment.Level == 1) {
                    pending = std::move(comment);
                    hasPending = true;
                } else {
                    target_.comments_.push_back(std::move(comment));
                }
                continue;
            }
            bool isTerm = c == '-';
            if (!isTerm && !IsAsciiLetter(c)) Fail(pos_, "Expected a message, a term or a comment");
            Entry entry = isTerm ? ParseTerm() : ParseMessage();
            ExpectLineEnd();
            // The comment is moved only once the entry has parsed; on a failure it is still whole,
            // and the handler below keeps it.
            if (hasPending) entry.Comment = std::move(pending.Text);
            hasPending = false;
            (isTerm ? target_.terms_ : target_.messages_).push_back(std::move(entry));
        } catch (const Failure& failure) {
            flushPending();
            AddJunk(start, failure);
        }
    }
    flushPending();
}

void FluentParser::AddJunk(std::size_t start, const Failure& failure) {
    std::size_t errorPos = std::min(failure.Position, text_.size());
    // Resume at the first line that can start an entry, from the error's
    // own line on (a placeable may run across lines into the next entry),
    // but always past the first line of the skipped one.
    auto nextLine = [&](std::size_t p) {
        p = text_.find('\n', p);
        return p == std::string::npos ? text_.size() : p + 1;
    };
    std::size_t p = lineStarts_[static_cast<std::size_t>(LineOf(errorPos) - 1)];
    // Without this step an error on the entry's first line would resume at the same place, and Run
    // would loop forever.
    if (p <= start) p = nextLine(start);
    while (p < text_.size() && !IsEntryStart(static_cast<unsigned char>(text_[p]))) p = nextLine(p);
    int32_t entryLine = LineOf(start);
    target_.junk_.push_back(Junk{text_.substr(start, p - start), entryLine});
    target_.errors_.push_back(
        FluentParseError{target_.source_, LineOf(errorPos), ColumnOf(errorPos), entryLine, failure.Message});
    pos_ = p;
}

int32_t FluentParser::LineOf(std::size_t position) const {
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return static_cast<int32_t>(it - lineStarts_.begin());
}

int32_t FluentParser::ColumnOf(std::size_t position) const {
    std::size_t lineStart = lineStarts_[static_cast<std::size_t>(LineOf(position) - 1)];
    int32_t column = 1;
    // Continuation bytes, 10xxxxxx in binary, are passed over, so a two-byte letter moves the
    // column by one.
    for (std::size_t i = lineStart; i < position && i < text_.size(); ++i)
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
    return column;
}

// Merges consecutive lines with the same number of '#' into one comment, their texts joined by
// '\n'. A line with a different marker is left for the next call.
Comment FluentParser::ParseComment() {
    Comment comment;
    comment.Line = LineOf(pos_);
    int level = 0;
    while (level < 3 && Peek(static_cast<std::size_t>(level)) == '#') ++level;
    comment.Level = level;
    bool first = true;
    while (true) {
        pos_ += static_cast<std::size_t>(level);
        std::string line;
        if (Peek() == ' ') {
            ++pos_;
            std::size_t start = pos_;
            while (!AtLineEnd()) ++pos_;
            line = text_.substr(start, pos_ - start);
        } else if (!AtLineEnd()) {
            Fail(pos_, level == 3 ? "Comments start with at most three \"#\""
                                  : "Expected a space or a line end after the comment's \"#\"");
        }
        if (!first) comment.Text += '\n';
        comment.Text += line;
        first = false;
        SkipLineEnd();
        // The next line continues the comment when it has the same marker.
        bool same = true;
        for (int i = 0; i < level; ++i) same = same && Peek(static_cast<std::size_t>(i)) == '#';
        int after = Peek(static_cast<std::size_t>(level));
        bool ends =
            after == EndOfText || after == '\n' || (after == '\r' && Peek(static_cast<std::size_t>(level) + 1) == '\n');
        // A next line such as "#x" ends this comment rather than failing it; the following call
        // reports that line, and the lines read so far survive.
        if (!same || !(after == ' ' || ends)) return comment;
    }
}

Entry FluentParser::ParseMessage() {
    Entry entry;
    entry.Line = LineOf(pos_);
    entry.Id = ParseIdentifier();
    SkipBlankInline();
    Expect('=', fmt::format("after the message id \"{}\"", entry.Id));
    SkipBlankInline();
    entry.Value = ParsePattern();
    entry.Attributes = ParseAttributes();
    if (!entry.Value && entry.Attributes.empty())
        Fail(pos_, fmt::format("The message \"{}\" has neither a value nor attributes", entry.Id));
    return entry;
}

Entry FluentParser::ParseTerm() {
    Entry entry;
    entry.Line = LineOf(pos_);
    ++pos_; // '-'
    if (!IsAsciiLetter(Peek())) Fail(pos_, "Expected a term id after \"-\"");
    entry.Id = ParseIdentifier();
    SkipBlankInline();
    Expect('=', fmt::format("after the term id \"-{}\"", entry.Id));
    SkipBlankInline();
    entry.Value = ParsePattern();
    if (!entry.Value) Fail(pos_, fmt::format("The term \"-{}\" has no value", entry.Id));
    entry.Attributes = ParseAttributes();
    return entry;
}

std::vector<Attribute> FluentParser::ParseAttributes() {
    std::vector<Attribute> attributes;
    // Blank lines between attributes are accepted, since SkipBlank crosses them. When no '.'
    // follows, the cursor returns to the line end: Run needs it to finish the entry and to notice
    // a blank line before the next.
    while (!AtEnd() && AtLineEnd()) {
        std::size_t save = pos_;
        SkipBlank();
        if (Peek() != '.') {
            pos_ = save;
            break;
        }
        ++pos_;
        Attribute attribute;
        attribute.Id = ParseIdentifier();
        SkipBlankInline();
        Expect('=', fmt::format("after the attribute id \".{}\"", attribute.Id));
        SkipBlankInline();
        std::optional<Pattern> value = ParsePattern();
        if (!value) Fail(pos_, fmt::format("The attribute \".{}\" has no value", attribute.Id));
        attribute.Value = std::move(*value);
        attributes.push_back(std::move(attribute));
    }
    return attributes;
}

// Works in two passes. The first splits the source into text, placeables and line starts; the
// second removes the smallest indentation found on continuation lines and joins neighbouring text.
// "a =" followed by "    one" and "      two" has a common indent of 4 and gives "one\n  two".
// Nullopt means that no pattern was found.
std::optional<Pattern> FluentParser::ParsePattern() {
    // Pieces as read; indentation is removed once the whole pattern is known.
    struct Piece {
        std::string Text;
        ExpressionPtr Expression;
        // For the start of a continuation line: the line ends before it and
        // its indentation.
        bool IsLineStart = false;
        std::size_t LineEnds = 0;
        std::size_t Indent = 0;
    };
    std::vector<Piece> pieces;
    std::size_t commonIndent = std::numeric_limits<std::size_t>::max();
    while (!AtEnd()) {
        int c = Peek();
        if (c == '{') {
            pieces.push_back(Piece{{}, ParsePlaceable()});
            continue;
        }
        if (c == '}') Fail(pos_, "Unbalanced closing brace in text");
        if (AtLineEnd()) {
            std::size_t save = pos_;
            std::size_t lineEnds = 0, indent = 0;
            do {
                SkipLineEnd();
                ++lineEnds;
                indent = SkipBlankInline();
            } while (!AtEnd() && AtLineEnd());
            // A continuation line is indented text, or a placeable at any
            // indentation; '[', '*' and '.' start variants and attributes.
            int next = Peek();
            bool continues = next == '{' || (indent > 0 && next != EndOfText && next != '}' && next != '[' &&
                                             next != '*' && next != '.' && !AtLineEnd());
            if (!continues) {
                // The line end belongs to the caller: an attribute, a variant, a closing brace or
                // the next entry may follow it.
                pos_ = save;
                break;
            }
            // Placeables that start a line count too, even at column 1, where they make the common
            // indent 0. Text on the pattern's first line does not count.
            commonIndent = std::min(commonIndent, indent);
            Piece piece;
            piece.IsLineStart = true;
            piece.LineEnds = lineEnds;
            piece.Indent = indent;
            pieces.push_back(std::move(piece));
            continue;
        }
        std::size_t start = pos_;
        while (!AtEnd() && Peek() != '{' && Peek() != '}' && !AtLineEnd()) ++pos_;
        pieces.push_back(Piece{text_.substr(start, pos_ - start), nullptr});
    }
    if (pieces.empty()) return std::nullopt;

    Pattern pattern;
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        if (piece.Expression) {
            if (!text.empty()) pattern.Elements.emplace_back(TextElement{std::move(text)});
            text.clear();
            pattern.Elements.emplace_back(Placeable{std::move(piece.Expression)});
        } else if (piece.IsLineStart) {
            // A pattern that starts on the next line does not start with a line end.
            if (i > 0) text.append(piece.LineEnds, '\n');
            // Cannot wrap below zero: commonIndent is the minimum of these indents.
            text.append(piece.Indent - commonIndent, ' ');
        } else {
            text += piece.Text;
        }
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty()) pattern.Elements.emplace_back(TextElement{std::move(text)});
    if (pattern.Elements.empty()) return std::nullopt;
    return pattern;
}

ExpressionPtr FluentParser::ParsePlaceable() {
    NestingGuard guard(*this, pos_);
    ++pos_; // '{'
    SkipBlank();
    std::size_t start = pos_;
    Expression expression = ParseInlineExpression();
    SkipBlank();
    if (Peek() == '-' && Peek(1) == '>') {
        CheckSelector(expression, start);
        pos_ += 2;
        // Line ends are left alone, because ParseVariants looks for one before the first variant.
        SkipBlankInline();
        SelectExpression select;
        select.Selector = std::make_unique<const Expression>(std::move(expression));
        select.Variants = ParseVariants(select.DefaultIndex);
        if (!AtLineEnd()) Fail(pos_, "Expected a line end after the last variant");
        SkipBlank();
        Expect('}', "to close the select expression");
        return std::make_unique<const Expression>(Expression{std::move(select)});
    }
    if (const auto* term = std::get_if<TermReference>(&expression.Value); term && !term->Attribute.empty())
        Fail(start,
             fmt::format("The term attribute \"-{}.{}\" can only be used as a selector", term->Id, term->Attribute));
    Expect('}', "to close the placeable");
    return std::make_unique<const Expression>(std::move(expression));
}

// What passes is a string or number literal, a variable, a function call or a term's attribute.
void FluentParser::CheckSelector(const Expression& selector, std::size_t position) const {
    if (const auto* message = std::get_if<MessageReference>(&selector.Value)) {
        Fail(position, message->Attribute.empty()
                           ? fmt::format("The message \"{}\" cannot be used as a selector", message->Id)
                           : fmt::format("The message attribute \"{}.{}\" cannot be used as a selector", message->Id,
                                         message->Attribute));
    }
    if (const auto* term = std::get_if<TermReference>(&selector.Value); term && term->Attribute.empty())
        Fail(position, fmt::format("The term \"-{}\" cannot be used as a selector; its attributes can", term->Id));
    if (std::holds_alternative<Placeable>(selector.Value) || std::holds_alternative<SelectExpression>(selector.Value))
        Fail(position, "A placeable cannot be used as a selector");
}

// Returns at least one variant and exactly one default, whose index goes to defaultIndex; other
// input fails. It ends at the first line that opens with neither '[' nor '*', with the cursor back
// at the line end before it.
std::vector<Variant> FluentParser::ParseVariants(std::size_t& defaultIndex) {
    std::vector<Variant> variants;
    bool haveDefault = false;
    // Each variant starts on a line of its own.
    while (!AtEnd() && AtLineEnd()) {
        std::size_t save = pos_;
        SkipBlank();
        std::size_t keyStart = pos_;
        bool isDefault = Peek() == '*';
        if (isDefault) ++pos_;
        if (Peek() != '[') {
            if (isDefault) Fail(pos_, "Expected \"[\" after \"*\"");
            pos_ = save;
            break;
        }
        if (isDefault && haveDefault) Fail(keyStart, "Only one variant can be marked as the default (*)");
        ++pos_;
        SkipBlank();
        Variant variant;
        variant.IsDefault = isDefault;
        int c = Peek();
        if (IsDigit(c) || c == '-')
            variant.Key = ParseNumberLiteral();
        else if (IsAsciiLetter(c))
            variant.Key = ParseIdentifier();
        else
            Fail(pos_, "Expected a variant key: an identifier or a number");
        SkipBlank();
        Expect(']', "to close the variant key");
        SkipBlankInline();
        // The value may run over several lines and stops before one that opens with '[', '*' or
        // '}', which is how the next variant or the closing brace is found.
        std::optional<Pattern> value = ParsePattern();
        if (!value) Fail(pos_, "Expected a value for the variant");
        variant.Value = std::move(*value);
        if (isDefault) {
            haveDefault = true;
            defaultIndex = variants.size();
        }
        variants.push_back(std::move(variant));
    }
    if (variants.empty()) Fail(pos_, "Expected at least one variant after \"->\"");
    if (!haveDefault) Fail(pos_, "Expected one of the variants to be marked as the default (*)");
    return variants;
}

// Chooses by the first character, with a second one for '-': "-1" is a number, "-brand" a term. A
// name is a function when '(' follows, with blanks allowed between, and a message otherwise.
Expression FluentParser::ParseInlineExpression() {
    std::size_t start = pos_;
    int c = Peek();
    if (c == '"') return Expression{ParseStringLiteral()};
    if (IsDigit(c) || (c == '-' && IsDigit(Peek(1)))) return Expression{ParseNumberLiteral()};
    if (c == '-') {
        ++pos_;
        if (!IsAsciiLetter(Peek())) Fail(pos_, "Expected a term id after \"-\"");
        TermReference term;
        term.Id = ParseIdentifier();
        if (Peek() == '.') {
            ++pos_;
            term.Attribute = ParseIdentifier();
        }
        std::size_t save = pos_;
        SkipBlank();
        if (Peek() == '(')
            term.Arguments = ParseCallArguments();
        else
            pos_ = save;
        return Expression{std::move(term)};
    }
    if (c == '$') {
        ++pos_;
        return Expression{VariableReference{ParseIdentifier()}};
    }
    if (c == '{') return Expression{Placeable{ParsePlaceable()}};
    if (IsAsciiLetter(c)) {
        std::string id = ParseIdentifier();
        std::size_t save = pos_;
        SkipBlank();
        if (Peek() == '(') {
            if (!IsCallee(id)) Fail(start, fmt::format("Function names are upper case: \"{}\"", id));
            return Expression{FunctionReference{std::move(id), ParseCallArguments()}};
        }
        pos_ = save;
        MessageReference message{std::move(id), {}};
        if (Peek() == '.') {
            ++pos_;
            message.Attribute = ParseIdentifier();
        }
        return Expression{std::move(message)};
    }
    if (c == '}' || AtLineEnd()) Fail(pos_, "Expected an expression in the placeable");
    Fail(pos_, "Expected an expression: a literal, a variable or a reference");
}

CallArguments FluentParser::ParseCallArguments() {
    // Calls can nest without braces, as in A(B(C())), so argument lists count towards the limit as
    // well.
    NestingGuard guard(*this, pos_);
    ++pos_; // '('
    SkipBlank();
    CallArguments arguments;
    while (Peek() != ')') {
        if (AtEnd()) Fail(pos_, "Expected \")\" to close the argument list");
        std::size_t start = pos_;
        // A name looks like a message reference until its ':' is seen. In NUMBER($n,
        // minimumFractionDigits: 2) the second argument is first read as one and then turned into
        // a name.
        Expression argument = ParseInlineExpression();
        SkipBlank();
        if (Peek() == ':') {
            const auto* name = std::get_if<MessageReference>(&argument.Value);
            if (name == nullptr || !name->Attribute.empty()) Fail(start, "Argument names are plain identifiers");
            ++pos_;
            SkipBlank();
            NamedArgument named;
            named.Name = name->Id;
            int c = Peek();
            if (c == '"')
                named.Value = ParseStringLiteral();
            else if (IsDigit(c) || (c == '-' && IsDigit(Peek(1))))
                named.Value = ParseNumberLiteral();
            else
                Fail(pos_, fmt::format("The named argument \"{}\" takes a string or a number literal", named.Name));
            for (const NamedArgument& other : arguments.Named)
                if (other.Name == named.Name)
                    Fail(start, fmt::format("The named argument \"{}\" is given twice", named.Name));
            arguments.Named.push_back(std::move(named));
        } else {
            if (!arguments.Named.empty()) Fail(start, "Positional arguments come before named arguments");
            arguments.Positional.push_back(std::move(argument));
        }
        SkipBlank();
        // After a comma the loop test runs again, so F(1,) is accepted, while F(,) fails for lack
        // of an expression.
        if (Peek() == ',') {
            ++pos_;
            SkipBlank();
        } else if (Peek() != ')') {
            Fail(pos_, "Expected \",\" or \")\" in the argument list");
        }
    }
    ++pos_;
    return arguments;
}

StringLiteral FluentParser::ParseStringLiteral() {
    std::size_t start = pos_;
    ++pos_; // '"'
    StringLiteral literal;
    while (true) {
        // A literal stays on one line. The test also covers the end of the text, which keeps the
        // index below in range; the error points at the opening quote.
        if (AtLineEnd()) Fail(start, "Unterminated string literal");
        char c = text_[pos_];
        if (c == '"') {
            ++pos_;
            return literal;
        }
        if (c != '\\') {
            // Copying single bytes is enough: those of a multi-byte UTF-8 sequence are 0x80 or
            // higher and cannot match a quote or a backslash.
            literal.Value += c;
            ++pos_;
            continue;
        }
        std::size_t escape = pos_;
        ++pos_;
        int e = Peek();
        if (e == '"' || e == '\\') {
            literal.Value += static_cast<char>(e);
            ++pos_;
        } else if (e == 'u' || e == 'U') {
            std::size_t digits = e == 'u' ? 4 : 6;
            ++pos_;
            char32_t code = 0;
            for (std::size_t i = 0; i < digits; ++i) {
                int h = Peek();
                if (!IsHexDigit(h)) {
                    Fail(escape, fmt::format("Invalid Unicode escape sequence \"{}\": expected {} hexadecimal digits",
                                             text_.substr(escape, pos_ - escape), digits));
                }
                code = code * 16 + static_cast<char32_t>(IsDigit(h) ? h - '0' : (h | 0x20) - 'a' + 10);
                ++pos_;
            }
            AppendUtf8(literal.Value, code);
        } else {
            std::size_t length = AtEnd() ? 0 : SequenceLength(static_cast<unsigned char>(text_[pos_]));
            Fail(escape, fmt::format("Unknown escape sequence \"\\{}\"", text_.substr(pos_, length)));
        }
    }
}

// Tries int64, then uint64, then double, so integers stay exact as far as 64 bits reach:
// 18446744073709551615 is held as unsigned, and one more becomes a double. "1.0" has Precision 1
// and goes straight to double.
NumberLiteral FluentParser::ParseNumberLiteral() {
    std::size_t start = pos_;
    NumberLiteral literal;
    if (Peek() == '-') ++pos_;
    if (!IsDigit(Peek())) Fail(pos_, "Expected a digit");
    while (IsDigit(Peek())) ++pos_;
    std::size_t integerEnd = pos_;
    if (Peek() == '.') {
        ++pos_;
        if (!IsDigit(Peek())) Fail(pos_, "Expected a digit after the decimal point");
        while (IsDigit(Peek())) ++pos_;
        // For "1.50", integerEnd is 1 past the start and pos_ is 4 past it, so the precision is 4
        // - 1 - 1 = 2.
        literal.Precision = static_cast<int32_t>(pos_ - integerEnd - 1);
    }
    literal.Source = text_.substr(start, pos_ - start);
    const char* first = literal.Source.data();
    const char* last = first + literal.Source.size();
    if (literal.Precision == 0) {
        int64_t i = 0;
        if (auto [end, ec] = std::from_chars(first, last, i); ec == std::errc{} && end == last) {
            literal.Value = i;
            return literal;
        }
        uint64_t u = 0;
        if (auto [end, ec] = std::from_chars(first, last, u); ec == std::errc{} && end == last) {
            literal.Value = u;
            return literal;
        }
    }
    double d = 0;
    auto [end, ec] = std::from_chars(first, last, d);
    if (ec == std::errc::result_out_of_range) {
        // Only digits were read, so this is an overflow unless every integer
        // digit is zero (then the value is too small to tell from zero).
        bool integerZero = literal.Source.find_first_not_of("-0") >= integerEnd - start;
        // from_chars leaves d untouched when out of range, so a value is chosen here. In a tiny
        // "0.00...1" the first character other than '-' and '0' is the point, at integerEnd, which
        // gives 0; a 1 with hundreds of zeros gives infinity.
        d = integerZero ? 0.0 : std::numeric_limits<double>::infinity();
        if (literal.Source[0] == '-') d = -d;
    }
    literal.Value = d;
    return literal;
}

// Since '-' belongs to identifiers, "$n->" reads the name as "n-"; a blank is needed between a
// name and the arrow of a select expression.
std::string FluentParser::ParseIdentifier() {
    if (!IsAsciiLetter(Peek())) Fail(pos_, "Expected an identifier (a letter, then letters, digits, \"_\" or \"-\")");
    std::size_t start = pos_;
    while (IsIdentifierChar(Peek())) ++pos_;
    return text_.substr(start, pos_ - start);
}

} // namespace Veltor
