#pragma once

// The Fluent syntax reader behind FluentResource::Parse: a recursive-descent
// parser over the UTF-8 text that fills a resource entry by entry. An entry
// that does not parse becomes junk with one error; reading resumes at the
// first line from the error's line on (past the entry's first line) that
// can start an entry: a letter, '-' or '#' in the first column.

#include "Veltor.Game/Fluent/FluentResource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class FluentParser {
public:
    FluentParser(std::string_view text, FluentResource& target);
    void Run();

private:
    struct Failure {
        std::size_t Position;
        std::string Message;
    };
    class NestingGuard;

    [[noreturn]] void Fail(std::size_t position, std::string message) const;

    // Characters; -1 past the end.
    int Peek(std::size_t ahead = 0) const noexcept;
    bool AtEnd() const noexcept { return pos_ >= text_.size(); }
    // At "\n", "\r\n" or the end.
    bool AtLineEnd() const noexcept;
    void SkipLineEnd() noexcept;
    std::size_t SkipBlankInline() noexcept;
    // Spaces and line ends.
    void SkipBlank() noexcept;
    // Whole lines holding nothing but spaces; true when any were skipped.
    bool SkipBlankLines() noexcept;
    void Expect(char c, std::string_view what);
    void ExpectLineEnd();

    FluentSyntax::Comment ParseComment();
    FluentSyntax::Entry ParseMessage();
    FluentSyntax::Entry ParseTerm();
    std::vector<FluentSyntax::Attribute> ParseAttributes();
    std::optional<FluentSyntax::Pattern> ParsePattern();
    FluentSyntax::ExpressionPtr ParsePlaceable();
    std::vector<FluentSyntax::Variant> ParseVariants(std::size_t& defaultIndex);
    FluentSyntax::Expression ParseInlineExpression();
    FluentSyntax::CallArguments ParseCallArguments();
    FluentSyntax::StringLiteral ParseStringLiteral();
    FluentSyntax::NumberLiteral ParseNumberLiteral();
    std::string ParseIdentifier();
    void CheckSelector(const FluentSyntax::Expression& selector, std::size_t position) const;

    void AddJunk(std::size_t start, const Failure& failure);
    int32_t LineOf(std::size_t position) const;
    int32_t ColumnOf(std::size_t position) const;

    std::string text_;
    FluentResource& target_;
    std::size_t pos_ = 0;
    int32_t depth_ = 0;
    std::vector<std::size_t> lineStarts_;
};

} // namespace Veltor
