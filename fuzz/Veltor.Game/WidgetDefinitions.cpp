// Bytes as the user-interface value files of a content: up to the first
// zero byte the first file, the rest a second one merged after it. Only the
// documented errors may come out (the parser's and the merge's
// ContentError), and a build that fails leaves the published table as it
// was; one that works publishes a new table whose keys are all distinct.

#include "Veltor.Game/Services/WidgetDefinitionIndex.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace {

using namespace Veltor;
using Fuzzing::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string first(Fuzzing::TakePart(rest));
    const std::string second(rest);
    Veltor::Testing::TestLayoutContent content({}, nullptr, {{"values.yaml", first}, {"mod-values.yaml", second}});

    WidgetDefinitionIndex::Reset();
    const std::shared_ptr<const WidgetDefinitionIndex::Table> before = WidgetDefinitionIndex::Values();
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { WidgetDefinitionIndex::Build(content); })) {
        Check(WidgetDefinitionIndex::Values() == before);
        return 0;
    }
    const std::shared_ptr<const WidgetDefinitionIndex::Table> after = WidgetDefinitionIndex::Values();
    Check(after != nullptr && after != before);
    std::set<std::string> keys;
    for (const auto& [key, value] : *after) Check(keys.insert(key).second);
    return 0;
}
