/*
 * Turns one argument word into a set of documentation parts and writes the resulting documentation
 * to a stream.
 */
#include "Veltor.Mods.Common/Tooling/DocumentationCommand.h"

#include "Veltor.Game/Support/Errors.h"

#include <iostream>

namespace Veltor::Common {

// A null output selects std::cout; any other stream is borrowed and must outlive the command.
// minimumArguments must exceed wordIndex, since the count check alone guards the indexing: index 1
// needs at least 2.
DocumentationCommand::DocumentationCommand(std::size_t wordIndex, std::size_t minimumArguments, std::ostream* output)
    : wordIndex_(wordIndex), minimumArguments_(minimumArguments), output_(output != nullptr ? output : &std::cout) {}

bool DocumentationCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return arguments.size() >= minimumArguments_ && TypeDocumentation::PartsForWord(arguments[wordIndex_]).has_value();
}

int DocumentationCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    if (!ValidateArguments(arguments))
        throw ArgumentError("The documentation command needs one of the words fields, members or all.");
    // Validation has already mapped this word, so the optional holds a value.
    const int32_t parts = *TypeDocumentation::PartsForWord(arguments[wordIndex_]);
    MakeDocumentation(context, arguments, parts).Write(context.Creator(), *output_);
    output_->flush();
    return 0;
}

} // namespace Veltor::Common
