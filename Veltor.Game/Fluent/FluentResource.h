#pragma once

// A parsed Fluent resource: its messages, terms, comments, the junk that
// did not parse and one error per piece of junk. Parsing never fails: bad
// entries become junk and the rest of the text still counts.
//
// The syntax read is Fluent's: messages (`id = pattern`), terms
// (`-id = pattern`), attributes (`.id = pattern` on the lines after),
// placeables with string and number literals, variables, message, term
// and function references and select expressions, multiline patterns
// (continuation lines are indented; their common indentation is removed),
// and comments of three levels ('#', '##', '###'). Line ends may be "\n"
// or "\r\n"; a byte-order mark at the start is skipped; ill-formed UTF-8 is
// read as U+FFFD.

#include "Veltor.Game/Fluent/FluentParseError.h"
#include "Veltor.Game/Fluent/FluentSyntax.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class Stream;

class FluentResource {
public:
    // Placeables, call arguments and select expressions nest at most this
    // deep; deeper text is an error (it keeps the parser's stack bounded).
    static constexpr int32_t MaxNesting = 64;

    // `source` names the text in error reports.
    static std::shared_ptr<const FluentResource> Parse(std::string_view text, std::string source = {});
    // Reads the stream to its end (and closes it), then parses.
    static std::shared_ptr<const FluentResource> Parse(std::unique_ptr<Stream> stream, std::string source);

    const std::string& Source() const noexcept { return source_; }
    const std::vector<FluentSyntax::Entry>& Messages() const noexcept { return messages_; }
    // Term ids are kept without their '-'.
    const std::vector<FluentSyntax::Entry>& Terms() const noexcept { return terms_; }
    const std::vector<FluentSyntax::Comment>& Comments() const noexcept { return comments_; }
    const std::vector<FluentSyntax::Junk>& Junk() const noexcept { return junk_; }
    const std::vector<FluentParseError>& Errors() const noexcept { return errors_; }

private:
    friend class FluentParser;
    FluentResource() = default;

    std::string source_;
    std::vector<FluentSyntax::Entry> messages_;
    std::vector<FluentSyntax::Entry> terms_;
    std::vector<FluentSyntax::Comment> comments_;
    std::vector<FluentSyntax::Junk> junk_;
    std::vector<FluentParseError> errors_;
};

} // namespace Veltor
