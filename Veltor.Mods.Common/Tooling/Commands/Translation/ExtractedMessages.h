#pragma once

// What the two text extraction commands share: which texts they take, how
// a text is prepared for a message, and how the texts found for one message
// file become its new messages.
//
// PlanMessageFile does everything in memory. It merges the texts (one
// message, under one comment naming all its files, for the same ids and
// text in several files), lays out the groups, rewrites every field entry to
// its message reference, and proves the result: the new text parses as
// messages without errors, and no message id is given twice, in this run or
// by the file already. Only then may the caller write the message file and,
// after it, the rewritten files.

#include "Veltor.Mods.Common/Tooling/Commands/Translation/ExtractedText.h"
#include "Veltor.Mods.Common/Tooling/Commands/Translation/TextFileRecord.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class FolderPackage;
class TypeInfo;
} // namespace Veltor

namespace Veltor::Common {

// Between the parts of every message id.
inline constexpr std::string_view MessageIdSeparator = "-";
// A message's reference to one of its attributes.
inline constexpr std::string_view AttributeReferenceSeparator = ".";
// The message file a package's extracted texts go to.
inline constexpr std::string_view PackageMessageFileName = "messages/extracted.ftl";

// A value that already is a message reference: a lower-case identifier
// with a '-' or one attribute part. Such values are left alone, so a
// second run extracts nothing new.
bool IsMessageReference(std::string_view text);
// Whether the value holds a letter (any non-ASCII character counts as one).
bool HasTextLetter(std::string_view text);
// Whether a field value is a text to extract at all.
bool IsExtractableText(std::string_view text);
// The text trimmed of white space at both ends (line breaks included).
std::string TrimmedText(std::string_view text);
// A written "\n" in a value is a line break of the message; the text then
// starts with one, and the message is laid out as a block.
inline constexpr std::string_view WrittenLineBreak = "\\n";
std::string MessageTextOf(std::string_view value);
// Every character a message identifier cannot hold becomes '-'; an
// identifier that would not start with a letter gets "x-" in front.
std::string MessageIdentifier(std::string_view text);

// ASCII letters lower-cased; every other byte kept.
std::string LowerAsciiText(std::string_view text);
// The part of a file name after its final '/'.
std::string LastNamePart(std::string_view name);

// Class name less its suffix -> the fields with a TranslatableTextMarker,
// for the creatable classes among the types whose names carry one of the
// suffixes (the first that fits is taken off) and that are or derive from
// `base`; classes without such a field are left out.
using TranslatableFieldTable = std::map<std::string, std::vector<std::string>, std::less<>>;
TranslatableFieldTable TranslatableFieldsOf(std::span<const TypeInfo* const> types,
                                            std::span<const std::string_view> suffixes, const TypeInfo& base);

struct MessageFilePlan {
    std::shared_ptr<FolderPackage> Package;
    std::string FileName;
    // The whole new content of the file: what it held, then the new groups.
    std::string Text;

    void Write() const;
};

// A message file to write and the files that refer to it, saved after it.
struct ExtractionPass {
    std::optional<MessageFilePlan> Plan;
    std::vector<TextFileRecord> Records;

    // Nothing when there is no plan.
    void Write() const;
};

// None (and nothing changed) when there are no texts. ContentError, before
// any entry is rewritten, for an id given to two texts (naming both
// places) or messages that do not parse.
std::optional<MessageFilePlan> PlanMessageFile(const std::vector<ExtractedText>& texts,
                                               std::shared_ptr<FolderPackage> package, std::string fileName);

} // namespace Veltor::Common
