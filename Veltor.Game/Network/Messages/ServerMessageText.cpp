#include "Veltor.Game/Network/Messages/ServerMessageText.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Network/Messages/ServerMessageArgument.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Logging/LogText.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

bool WritableMessageText(const std::string& text) {
    const TextEntry entry(SharedText("v"), SharedText(text), SharedText());
    try {
        (void)WriteTextNodesToString(std::span<const TextEntry>(&entry, 1));
        return true;
    } catch (const ArgumentError&) {
        return false;
    }
}

// A text argument as a message can carry it. Texts often come from a peer
// (the command it sent, echoed in the answer), and data-tree text holds no
// line feed nor white space at its ends other than blanks and tabs: such a
// text goes in quotes with its control characters escaped, which the
// format always holds, rather than fail the answer.
MessageArgument CarriedMessageArgument(const MessageArgument& value) {
    const std::string* text = value.Text();
    if (text == nullptr || WritableMessageText(*text)) return value;
    return MessageArgument(fmt::format("\"{}\"", EscapeForLog(*text)));
}

} // namespace

std::string ServerMessageText::Build(std::string_view messageKey,
                                     std::optional<std::span<const MessageArgument>> arguments) {
    std::vector<TextEntry> entries;
    entries.emplace_back(SharedText(ProtocolWord), SharedText(InvariantText::ToText(FormatVersion)), SharedText());
    entries.emplace_back(SharedText(MessageKeyWord), SharedText(messageKey), SharedText());
    if (arguments) {
        std::span<const MessageArgument> list = *arguments;
        std::vector<TextEntry> children;
        for (std::size_t i = 0; i < list.size(); i += 2) {
            const std::string* name = list[i].Text();
            if (name == nullptr || name->empty())
                throw ArgumentError(
                    fmt::format("The message argument name at position {} is not a text or is empty.", i), "arguments");
            if (i + 1 >= list.size())
                throw IndexOutOfRangeError(
                    fmt::format("The message argument '{}' at position {} has no value after it.", *name, i));
            if (list[i + 1].IsAbsent())
                throw ArgumentNullError("arguments",
                                        fmt::format("The message argument value at position {} is missing.", i + 1));
            ServerMessageArgument argument = ServerMessageArgument::Create(*name, CarriedMessageArgument(list[i + 1]));
            children.emplace_back(SharedText(fmt::format("{}{}", ArgumentWord, i / 2)),
                                  TypedObjectSaver::SaveObjectNode(argument, false), SharedText());
        }
        entries.emplace_back(SharedText(ArgumentsWord), SharedText(), std::move(children));
    }
    std::string text;
    for (const std::string& line : TextNodeLineIterator(entries)) {
        if (!text.empty()) text += TextLineSeparator;
        text += line;
    }
    return text;
}

std::string ServerMessageText::BuildCommandText(std::string_view messageKey,
                                                std::optional<std::span<const MessageArgument>> arguments) {
    std::vector<TextEntry> message = ParseTextString(Build(messageKey, arguments), SharedText(MessageWord), false);
    const TextEntry entry(SharedText(MessageWord), TextNode(SharedText(), std::move(message)), SharedText());
    return WriteTextNodesToString(std::span<const TextEntry>(&entry, 1));
}

std::vector<MessageArgument> ServerMessageText::ReadArguments(const TextNode& message) {
    std::vector<MessageArgument> result;
    const TextEntry* arguments = message.EntryWithKey(ArgumentsWord);
    if (arguments == nullptr) return result;
    for (const TextEntry& child : arguments->Node().Children()) {
        // Blank lines the parser keeps carry no argument.
        if (!child.Key()) continue;
        ServerMessageArgument argument;
        TypedObjectLoader::LoadFieldsFromTextNode(argument, child.Node());
        // Made in place: moved out of a conditional's temporary, the variant
        // draws a false warning from g++ 12 that its other members are read
        // uninitialised.
        if (argument.Name)
            result.emplace_back(*argument.Name);
        else
            result.emplace_back();
        if (argument.Kind == ArgumentKind::Primitive) {
            double number = 0;
            if (!argument.Value || !InvariantText::TryParseDouble(*argument.Value, number)) {
                WriteLogLine(LogChannel,
                             fmt::format("A numeric message argument is no number: {}", argument.Value.value_or("")));
                number = 0;
            }
            result.emplace_back(number);
        } else if (argument.Value) {
            result.emplace_back(*argument.Value);
        } else {
            result.emplace_back();
        }
    }
    return result;
}

} // namespace Veltor
