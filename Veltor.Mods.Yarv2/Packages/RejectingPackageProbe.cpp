/*
 * Decides by the name alone: neither overload reads the stream or uses the file system. The
 * outcome is a ContentError for the refused extension, or false with a null package. The overload
 * with a read context forwards to the other, so both follow one rule.
 */
#include "Veltor.Mods.Yarv2/Packages/RejectingPackageProbe.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

bool RejectingPackageProbe::TryParsePackage(std::unique_ptr<Stream>&, std::string_view name, ContentFileSystem*,
                                            std::shared_ptr<ContentPackage>& package) {
    package = nullptr;
    // The size test has to come first: for a shorter name the unsigned subtraction would wrap and
    // substr would throw out_of_range.
    if (name.size() >= RefusedExtension.size() &&
        AsciiEqualsIgnoringCase(name.substr(name.size() - RefusedExtension.size()), RefusedExtension))
        throw ContentError(fmt::format(
            "'{}' is content of the original release, which cannot be read as it stands: import it first.", name));
    return false;
}

bool RejectingPackageProbe::TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name,
                                            ContentFileSystem* fileSystem, const PackageReadContext&,
                                            std::shared_ptr<ContentPackage>& package) {
    return TryParsePackage(stream, name, fileSystem, package);
}

const TypeInfo& RejectingPackageProbe::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RejectingPackageProbe>("RejectingPackageProbe").Interface<PackageLoader>().Creatable();
    return info;
}

} // namespace Veltor::Yarv2
