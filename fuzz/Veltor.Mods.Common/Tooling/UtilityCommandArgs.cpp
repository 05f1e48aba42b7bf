// Bytes as a utility command line, split at zero bytes. Every command's
// argument check answers without raising, each argument form agrees with
// the list's length, and an option found in the list is one of its words.

#include "Veltor.Mods.Common/Tooling/Commands/Docs/ClassReferenceDocCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ExplicitInterfaceAuditCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/RuleLintCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDefinitionsCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"
#include "Veltor.Mods.Common/Tooling/ComponentTypeDocJsonCommand.h"
#include "Veltor.Mods.Common/Tooling/CompositeTypeDocJsonCommand.h"
#include "Veltor.Mods.Common/Tooling/EngineDocsCommand.h"
#include "Veltor.Mods.Common/Tooling/InterfaceMemberCheckCommand.h"
#include "Veltor.Mods.Common/Tooling/ModDocsCommand.h"
#include "Veltor.Mods.Common/Tooling/PlainTypeDocJsonCommand.h"
#include "Veltor.Mods.Common/Tooling/TypeDocsCommand.h"

#include "FuzzSupport.h"

#include <sstream>
#include <string>
#include <vector>

// Splits the input into words, gives the same list to eleven utility commands and to the shared
// argument predicates, and compares the answers with rules worked out from the word count alone.
// The first word stands for the command name, so each count tested below is one higher than the
// number of arguments. The commands are only asked to validate, so the stream that seven of them
// share must still be empty afterwards.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor::Common;
    using Veltor::Fuzzing::Check;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // Empty input gives no words, not even a command name: NoArguments must then answer false,
    // while Free must still answer true.
    std::vector<std::string> words;
    while (!rest.empty()) words.emplace_back(Veltor::Fuzzing::TakePart(rest));

    std::ostringstream sink;
    EngineDocsCommand engineDocs(&sink);
    ModDocsCommand modDocs(&sink);
    TypeDocsCommand typeDocs(&sink);
    PlainTypeDocJsonCommand plainJson(&sink);
    ComponentTypeDocJsonCommand componentJson(&sink);
    CompositeTypeDocJsonCommand compositeJson(&sink);
    InterfaceMemberCheckCommand interfaceCheck(sink);
    RuleLintCommand ruleLint;
    ExplicitInterfaceAuditCommand explicitAudit;
    ScriptApiDefinitionsCommand scriptDefinitions;
    ClassReferenceDocCommand classReference;
    const UtilityCommand* const commands[] = {&engineDocs,    &modDocs,           &typeDocs,       &plainJson,
                                              &componentJson, &compositeJson,     &interfaceCheck, &ruleLint,
                                              &explicitAudit, &scriptDefinitions, &classReference};
    for (const UtilityCommand* command : commands) {
        const bool first = command->ValidateArguments(words); // an answer, never an error
        // Asking again with the same list catches an answer that depends on state left by the
        // first call.
        Check(first == command->ValidateArguments(words));
    }
    Check(sink.str().empty());
    Check(ruleLint.ValidateArguments(words)); // any arguments
    Check(scriptDefinitions.ValidateArguments(words) && classReference.ValidateArguments(words));
    Check(explicitAudit.ValidateArguments(words) == (words.size() == 1));

    const std::size_t n = words.size();
    Check(UtilityArguments::NoArguments(words) == (n == 1));
    Check(UtilityArguments::ExactlyOne(words) == (n == 2));
    Check(UtilityArguments::ExactlyTwo(words) == (n == 3));
    // With three words, ExactlyTwo, OneOrTwo, AtLeastOne and AtLeastTwo must all hold and
    // AtLeastThree must not.
    Check(UtilityArguments::OneOrTwo(words) == (n == 2 || n == 3));
    Check(UtilityArguments::AtLeastOne(words) == (n > 1));
    Check(UtilityArguments::AtLeastTwo(words) == (n > 2));
    Check(UtilityArguments::AtLeastThree(words) == (n >= 4));
    Check(UtilityArguments::Free(words));
    for (const std::string& word : words) Check(UtilityArguments::HasOption(words, word));
    // The probe is one byte longer than the first word, so a one-word list cannot hold it. With
    // more words a later one may equal it by chance, so either answer passes.
    if (!words.empty()) Check(!UtilityArguments::HasOption(words, words[0] + '\x01') || n > 1);
    return 0;
}
