// Bytes to the Fluent parser, then every message and attribute formatted in
// a bundle: nothing may crash or hang. Parsing reports its errors and never
// raises; formatting collects its errors and raises none either. The first
// byte picks the locale and the arguments.

#include "Veltor.Game/Fluent/FluentBundle.h"
#include "Veltor.Game/Fluent/FluentResource.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const locales[] = {"en", "fr", "ru", "pl", "ar", "ja", "pt-PT", "hr"};
    const uint8_t control = data[0];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::shared_ptr<const Veltor::FluentResource> resource;
    try {
        resource = Veltor::FluentResource::Parse(text, "fuzz.ftl");
    } catch (...) {
        Fail("the parser raised instead of reporting");
    }
    if (resource->Errors().size() != resource->Junk().size()) Fail("one error per piece of junk");
    for (const Veltor::FluentParseError& error : resource->Errors())
        if (error.Line < 1 || error.Column < 1 || error.EntryLine < 1 || error.EntryLine > error.Line)
            Fail("an error outside the text");

    try {
        Veltor::FluentBundle bundle(locales[control % 8]);
        bundle.AddResource(resource);
        Veltor::FluentArguments arguments;
        arguments.Set("n", Veltor::FluentNumber(static_cast<int64_t>(control) - 100));
        arguments.Set("x", Veltor::FluentNumber(static_cast<double>(control) / 7.0));
        arguments.Set("s", "one");
        std::vector<Veltor::FluentError> errors;
        for (const Veltor::FluentSyntax::Entry& message : resource->Messages()) {
            (void)bundle.FormatMessage(message.Id, "", (control & 8) ? &arguments : nullptr, errors);
            for (const Veltor::FluentSyntax::Attribute& attribute : message.Attributes)
                (void)bundle.FormatMessage(message.Id, attribute.Id, &arguments, errors);
        }
    } catch (const Veltor::Error& error) {
        // Formatting collects its errors and raises none; the locales are
        // all well formed.
        Veltor::Fuzzing::Expect<Veltor::Fuzzing::ErrorKinds<>>(error);
    }
    return 0;
}
