// Bytes as a map package's map text, and as the details a map repository
// sends, read into a map entry. Only the documented errors come out (bad
// data-tree text or values, bad base64, player sets with unnamed or repeated
// references, undecodable previews), and a failed update leaves the entry's
// record as it was.

#include "Veltor.Game/Map/MapEntry.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Web/RemoteDetailsQuery.h"

#include "FuzzSupport.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <map>
#include <string>

namespace {

using namespace Veltor;

// Serves one map entry as both its content and its cache, with nothing behind either: file system,
// rule objects, rules, string pool and download folder are all null, and preview and download
// requests do nothing. What an update does therefore depends on the input text alone. It holds no
// state.
class Services final : public MapEntryContent, public MapEntryCache {
public:
    ContentFileSystem* FileSystem() const override { return nullptr; }
    std::string Language() const override { return "en"; }
    std::vector<std::vector<TextEntry>> BaseRuleFiles() const override { return {}; }
    std::shared_ptr<const Object> MakeRuleObject(RuleObject, const std::vector<TextEntry>&) const override {
        return nullptr;
    }
    std::shared_ptr<const Object> DefaultRuleObject(RuleObject) const override { return nullptr; }
    std::shared_ptr<const MapRules> CreateRules(const MapEntry&, const std::optional<std::string>&,
                                                const std::vector<const TextNode*>&) const override {
        return nullptr;
    }
    void RequestPreview(MapEntry&) override {}
    bool KeepsPreviews() const override { return true; }
    StringPool* Pool() override { return nullptr; }
    bool DownloadsAllowed() const override { return false; }
    std::shared_ptr<WritableContentPackage> DownloadFolder() override { return nullptr; }
    void StartDownload(std::shared_ptr<MapDownloadJob>) override {}
    int64_t PlatformValue(std::string_view) const override { return 0; }
};

using UpdateErrors =
    Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError, FileNotFoundError, InvalidOperationError,
                                                                EndOfStreamError, KeyNotFoundError>>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    // One instance can serve every input because it keeps nothing between runs; being static, it
    // also outlives each entry that is handed its address.
    static Services services;
    const std::string text(reinterpret_cast<const char*>(data), size);
    MapEntry entry(&services, "fuzz", 0, &services);
    auto before = entry.Metadata();
    // Only map.txt carries the input, zero bytes included; rules.yaml is fixed and well formed, so
    // it adds no variation of its own.
    auto package = std::make_shared<Veltor::Testing::MemoryPackage>(
        "fuzz.map", std::map<std::string, std::string>{{"map.txt", text}, {"rules.yaml", "A: 1\n"}});
    // Attempt gives false when a listed error came out, and only then must the record be
    // unchanged. Either way the run goes on with the same entry.
    if (!Fuzzing::Attempt<UpdateErrors>([&] { entry.UpdateFromPackage(package, nullptr, 2, nullptr, 0, nullptr); }))
        Fuzzing::Check(entry.Metadata() == before);

    // Taken afresh, since a package update that succeeded may have changed the record; comparing a
    // failed remote update with the older one would then raise a false alarm.
    before = entry.Metadata();
    std::vector<TextEntry> details;
    // Text that does not parse leaves no details to send, so the run ends here with the package
    // half already checked.
    if (!Fuzzing::Attempt<UpdateErrors>([&] { details = ParseTextString(text, SharedText("details"), true); }))
        return 0;
    const TextNode node(SharedText(), details);
    if (!Fuzzing::Attempt<UpdateErrors>(
            [&] { entry.UpdateFromRemote(RemoteMapEntry::AvailableRemotely, &node, nullptr); }))
        Fuzzing::Check(entry.Metadata() == before);
    return 0;
}
