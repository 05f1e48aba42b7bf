/*
 * Turns texts found in rule or layout files into new messages for one message file, and supplies
 * the text and id helpers the extraction needs. PlanMessageFile merges equal texts, groups them by
 * source file, writes the groups as message syntax and parses that syntax again. Field entries are
 * changed in memory as its last step, so an error thrown by the checks leaves them as they were.
 * The plan it returns is written through ExtractionPass, which then saves the records holding the
 * rewritten entries. Entries are raw pointers, so the records must outlive the planning.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Translation/ExtractedMessages.h"

#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/Fluent/FluentResource.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/TranslatableTextMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/ReportedText.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <span>
#include <tuple>
#include <utility>

namespace Veltor::Common {

namespace {

constexpr std::string_view GroupCommentPrefix = "## ";
constexpr std::string_view FileListSeparator = ", ";
constexpr std::string_view Assignment = " = ";
constexpr std::string_view BlockIndent = "    ";
constexpr std::string_view AttributeIndent = "    .";

bool IsLowerIdChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; }

// Must start with a letter: "ok-2" passes, while "2-ok", "Ok" and an empty text do not.
bool IsLowerIdentifier(std::string_view text) {
    return !text.empty() && text[0] >= 'a' && text[0] <= 'z' && std::all_of(text.begin(), text.end(), IsLowerIdChar);
}

bool IsMessageTextSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// One message to be written, with every entry that will refer to it. Files keeps the order in
// which they were first seen, without repeats.
struct MergedMessage {
    std::string DefinitionId;
    std::string AttributeId;
    std::string Text;
    std::vector<std::string> Files;
    std::vector<MutableTextEntry*> Entries;
};

// Names a message for an error: the location of its first entry, or its first file when there is
// no entry or the location is empty. Files must not be empty by then.
std::string PlaceOf(const MergedMessage& message) {
    const std::string location =
        message.Entries.empty() ? std::string() : ReportedText(message.Entries.front()->Location.ToString());
    return location.empty() ? ReportedText(message.Files.front()) : location;
}

std::string JoinedFiles(const std::vector<std::string>& files, std::string_view separator) {
    std::string joined;
    for (const std::string& file : files) {
        if (!joined.empty()) joined += separator;
        joined += file;
    }
    return joined;
}

// One line of message text, with what the message syntax would read as
// markup spelled as string literals.
void AppendEscapedLine(std::string& out, std::string_view line) {
    // '.', '*' and '[' are markup only as the first character after any leading spaces, so "  .5"
    // has its dot quoted and "1.5" does not. Braces are quoted wherever they stand: "{" becomes
    // {"{"}.
    bool atStart = true;
    for (char c : line) {
        const bool special = c == '{' || c == '}' || (atStart && (c == '.' || c == '*' || c == '['));
        if (c != ' ') atStart = false;
        if (special) {
            out += "{\"";
            out += c;
            out += "\"}";
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        // Control characters other than the tab become spaces, so a stray one cannot end the line
        // or break the syntax.
        out += byte < 0x20 && c != '\t' ? ' ' : c;
    }
}

// " = text" on the line, or, for a text of several lines, each line on its
// own line under the indentation.
void AppendPattern(std::string& out, std::string_view text, std::string_view indent) {
    // A leading line break, as MessageTextOf puts it, selects the block form: "\nA\nB" gives " =",
    // then A and B each on an indented line. Other texts stay on the line of the id.
    if (text.empty() || text.front() != '\n') {
        out += Assignment;
        AppendEscapedLine(out, text);
        return;
    }
    out += " =";
    std::string_view rest = text.substr(1);
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        out += '\n';
        // An empty line is written without indentation, so no trailing spaces appear.
        if (!line.empty()) {
            out += indent;
            AppendEscapedLine(out, line);
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

// The first message of each id.
std::map<std::string_view, const FluentSyntax::Entry*> MessagesById(const FluentResource& resource) {
    std::map<std::string_view, const FluentSyntax::Entry*> byId;
    // Keys and pointers borrow from the resource, which must outlive the map. try_emplace keeps
    // the earlier entry when an id repeats.
    for (const FluentSyntax::Entry& message : resource.Messages()) byId.try_emplace(message.Id, &message);
    return byId;
}

} // namespace

std::string LowerAsciiText(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string LastNamePart(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// The key is the class name as files write it: with a suffix "Widget", LabelWidget is stored as
// "Label". A name that is nothing but the suffix does not match, so no key is empty. If two
// classes shorten to the same key, the later one's fields replace the earlier one's.
TranslatableFieldTable TranslatableFieldsOf(std::span<const TypeInfo* const> types,
                                            std::span<const std::string_view> suffixes, const TypeInfo& base) {
    TranslatableFieldTable table;
    for (const TypeInfo* type : types) {
        const std::string& name = type->Name();
        const auto suffix = std::find_if(suffixes.begin(), suffixes.end(), [&name](std::string_view s) {
            return name.size() > s.size() && name.ends_with(s);
        });
        if (!type->IsCreatable() || suffix == suffixes.end() || !type->Is(base)) continue;
        std::vector<std::string> fields;
        for (const FieldInfo* field : type->AllFields())
            if (field->HasMarker<TranslatableTextMarker>()) fields.push_back(field->Name());
        if (!fields.empty()) table[name.substr(0, name.size() - suffix->size())] = std::move(fields);
    }
    return table;
}

// "button-ok" and "button-ok.text" are references. "ok" is not, having neither separator, and
// "a.b.c" is not, because the part after the first dot may not hold another dot.
bool IsMessageReference(std::string_view text) {
    const std::size_t dot = text.find(AttributeReferenceSeparator);
    if (dot == std::string_view::npos)
        return IsLowerIdentifier(text) && text.find(MessageIdSeparator) != std::string_view::npos;
    return IsLowerIdentifier(text.substr(0, dot)) && IsLowerIdentifier(text.substr(dot + 1));
}

// Works on bytes: 0x80 and above belong to a multi-byte UTF-8 character, which counts as a letter
// without being decoded.
bool HasTextLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
    });
}

// Values such as "100%" or "---" hold no letter and stay in their file.
bool IsExtractableText(std::string_view text) {
    return !text.empty() && !IsMessageReference(text) && HasTextLetter(text);
}

std::string TrimmedText(std::string_view text) {
    while (!text.empty() && IsMessageTextSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsMessageTextSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Both a written "\n" and a real line break become a break, and carriage returns are dropped. The
// value Hello\nWorld, with the break written out, gives a line break, "Hello", a line break and
// "World".
std::string MessageTextOf(std::string_view value) {
    std::string text;
    bool lines = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value.compare(i, WrittenLineBreak.size(), WrittenLineBreak) == 0) {
            text += '\n';
            lines = true;
            i += WrittenLineBreak.size() - 1;
        } else if (value[i] == '\n') {
            text += '\n';
            lines = true;
        } else if (value[i] != '\r') {
            text += value[i];
        }
    }
    // Trimming comes before the marking break is added; the other way round it would strip the
    // mark, and AppendPattern would take the one-line form.
    text = TrimmedText(text);
    return lines ? "\n" + text : text;
}

// Replaces byte by byte, so a two-byte UTF-8 character becomes "--". "3 items" turns into
// "3-items" and then "x-3-items"; an empty text gives "x-".
std::string MessageIdentifier(std::string_view text) {
    std::string id;
    id.reserve(text.size());
    for (char c : text)
        id += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ? c
                                                                                                                 : '-';
    if (id.empty() || !((id[0] >= 'a' && id[0] <= 'z') || (id[0] >= 'A' && id[0] <= 'Z'))) id.insert(0, "x-");
    return id;
}

void MessageFilePlan::Write() const {
    Package->Update(FileName, std::span(reinterpret_cast<const uint8_t*>(Text.data()), Text.size()));
}

void ExtractionPass::Write() const {
    // No plan means no entry was rewritten, so the records have nothing to save either.
    if (!Plan) return;
    // The message file goes first: if writing it throws, no record has been saved with a reference
    // to a message that is not there.
    Plan->Write();
    for (const TextFileRecord& record : Records) record.Save();
}

std::optional<MessageFilePlan> PlanMessageFile(const std::vector<ExtractedText>& texts,
                                               std::shared_ptr<FolderPackage> package, std::string fileName) {
    if (texts.empty()) return std::nullopt;

    // The same ids and text from several files are one message.
    std::vector<MergedMessage> messages;
    // Maps ids and text to an index in `messages`; an index stays valid while the vector grows, a
    // pointer would not.
    std::map<std::tuple<std::string, std::string, std::string>, std::size_t> byContent;
    std::map<std::pair<std::string, std::string>, std::size_t> byIds;
    for (const ExtractedText& text : texts) {
        auto [at, isNew] =
            byContent.try_emplace(std::make_tuple(text.DefinitionId, text.AttributeId, text.Text), messages.size());
        if (isNew) {
            messages.push_back({text.DefinitionId, text.AttributeId, text.Text, {}, {}});
            // New content under ids already seen means the same ids with a different text, which
            // one message cannot hold.
            auto [same, first] = byIds.try_emplace(std::make_pair(text.DefinitionId, text.AttributeId), at->second);
            if (!first) {
                // The message that is about to be refused gets its file and entries first, since
                // PlaceOf reads them for the error.
                messages.back().Files.push_back(text.SourceFileName);
                messages.back().Entries = text.FieldEntries;
                throw ContentError(fmt::format("Two texts would get the message '{}{}{}': at {} and at {}.",
                                               ReportedText(text.DefinitionId), MessageIdSeparator,
                                               ReportedText(text.AttributeId), PlaceOf(messages[same->second]),
                                               PlaceOf(messages.back())));
            }
        }
        MergedMessage& message = messages[at->second];
        // A file is listed once however many of its fields share the text, but all of their
        // entries are kept for rewriting.
        if (std::find(message.Files.begin(), message.Files.end(), text.SourceFileName) == message.Files.end())
            message.Files.push_back(text.SourceFileName);
        message.Entries.insert(message.Entries.end(), text.FieldEntries.begin(), text.FieldEntries.end());
    }

    // Groups by their files, in the order of the joined names.
    std::map<std::string, std::vector<std::size_t>> groups;
    // Messages from exactly the same files, in the same order, share a group. Indices are added in
    // ascending order, so a group keeps the order in which its texts were found.
    for (std::size_t i = 0; i < messages.size(); ++i) groups[JoinedFiles(messages[i].Files, ",")].push_back(i);

    std::string existing;
    bool exists = false;
    if (std::unique_ptr<Stream> stream = package->GetStream(fileName)) {
        existing = ReadAllText(std::move(stream));
        exists = true;
    }
    // Every id the file holds and this run writes, with where it comes from.
    std::map<std::string, std::string, std::less<>> ids;
    const std::shared_ptr<const FluentResource> before = FluentResource::Parse(existing, fileName);
    // Ids already in the file are taken from the start, with the file itself as their place, so a
    // new message cannot shadow an old one.
    for (const FluentSyntax::Entry& message : before->Messages()) ids.try_emplace(message.Id, ReportedText(fileName));
    std::vector<std::pair<MutableTextEntry*, std::string>> rewrites;
    std::vector<std::pair<std::string, std::string>> references;
    // Catches clashes that arise only once ids are joined: definition "a" with the single
    // attribute "b-c" and definition "a-b" with the single attribute "c" both give "a-b-c".
    auto claim = [&ids](const std::string& id, const MergedMessage& message) {
        auto [at, added] = ids.try_emplace(id, PlaceOf(message));
        if (!added)
            throw ContentError(fmt::format("Two texts would get the message '{}': at {} and at {}.", ReportedText(id),
                                           at->second, PlaceOf(message)));
    };

    std::string added;
    bool firstGroup = true;
    for (const auto& [joined, members] : groups) {
        // Puts a blank line before each group, except a first group that starts a new file.
        if (!firstGroup || exists) added += '\n';
        firstGroup = false;
        added += GroupCommentPrefix;
        added += JoinedFiles(messages[members.front()].Files, FileListSeparator);
        added += '\n';
        // By definition, in the order of each definition's first message.
        std::vector<std::vector<const MergedMessage*>> definitions;
        std::map<std::string_view, std::size_t> definitionAt;
        for (std::size_t index : members) {
            auto [at, isNew] = definitionAt.try_emplace(messages[index].DefinitionId, definitions.size());
            if (isNew) definitions.emplace_back();
            definitions[at->second].push_back(&messages[index]);
        }
        std::string group;
        for (const std::vector<const MergedMessage*>& own : definitions) {
            const std::string& definition = own.front()->DefinitionId;
            // A definition with one text becomes a plain message, "button-ok-text = OK", referred
            // to by that id. With several texts it becomes one message "button-ok" whose
            // attributes are referred to as "button-ok.text". The choice is made per group, after
            // merging.
            if (own.size() == 1) {
                const MergedMessage& message = *own.front();
                const std::string id = fmt::format("{}{}{}", definition, MessageIdSeparator, message.AttributeId);
                claim(id, message);
                group += id;
                AppendPattern(group, message.Text, BlockIndent);
                group += '\n';
                for (MutableTextEntry* entry : message.Entries) rewrites.emplace_back(entry, id);
                references.emplace_back(id, std::string());
                continue;
            }
            // Sets a message with attributes apart from a plain one before it; a preceding message
            // with attributes has already left its blank line.
            if (group.size() > 1 && !group.ends_with("\n\n")) group += '\n';
            claim(definition, *own.front());
            group += definition;
            group += " =";
            for (const MergedMessage* message : own) {
                group += '\n';
                group += AttributeIndent;
                group += message->AttributeId;
                // Lines of an attribute's block are indented twice, deeper than the line that
                // names the attribute.
                AppendPattern(group, message->Text, fmt::format("{}{}", BlockIndent, BlockIndent));
                const std::string reference =
                    fmt::format("{}{}{}", definition, AttributeReferenceSeparator, message->AttributeId);
                for (MutableTextEntry* entry : message->Entries) rewrites.emplace_back(entry, reference);
                // An empty attribute name marks a reference to the message's own value; otherwise
                // the named attribute must be found when the text is read back.
                references.emplace_back(definition, message->AttributeId);
            }
            group += "\n\n";
        }
        while (group.ends_with('\n')) group.pop_back();
        added += group;
        added += '\n';
    }

    // The new messages must read back as written before anything changes.
    const std::shared_ptr<const FluentResource> parsed = FluentResource::Parse(added, fileName);
    // Just the added text is parsed here, so errors already in the existing file do not stop the
    // run.
    if (!parsed->Errors().empty())
        throw ContentError(fmt::format("The messages for '{}' would not parse: {}", ReportedText(fileName),
                                       ReportedText(parsed->Errors().front().ToString())));
    const std::map<std::string_view, const FluentSyntax::Entry*> written = MessagesById(*parsed);
    // Parsing without errors is not enough: each reference about to be put into a field must lead
    // to a value or an attribute.
    for (const auto& [id, attribute] : references) {
        const auto message = written.find(id);
        const bool resolves =
            message != written.end() && (attribute.empty() ? message->second->Value.has_value()
                                                           : message->second->FindAttribute(attribute) != nullptr);
        if (!resolves)
            throw ContentError(fmt::format("The message '{}' for '{}' would not read back.", ReportedText(id),
                                           ReportedText(fileName)));
    }

    // Nothing below this point checks the messages again, so a new check belongs above it.
    for (auto& [entry, reference] : rewrites) entry->Node.Value = SharedText(reference);
    // Closes an unfinished last line, so the blank line and the comment of the new groups do not
    // run into it.
    if (exists && !existing.empty() && !existing.ends_with('\n')) existing += '\n';
    return MessageFilePlan{std::move(package), std::move(fileName), existing + added};
}

} // namespace Veltor::Common
