#pragma once

// What a loadable field declares about how it is read from and written to
// data-tree text. A class hands one shared, immutable instance per
// declaration to TypeInfo's Field(...); a field that declares nothing uses
// FieldOptions::Default(). Saving tells declared fields by identity: a field
// counts as declared when its options are not the Default() instance.
//
// Every variant takes an optional key name, the data-tree key to use instead
// of the field's name.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

class FieldOptions {
public:
    using Ptr = std::shared_ptr<const FieldOptions>;

    // The key to use instead of the field's name; absent or empty means the
    // field's name.
    std::optional<std::string> KeyName;
    // The name of a static loader of the owning class (see TypeInfo's
    // Loader(...)) that converts the whole node for this field.
    std::optional<std::string> LoaderName;
    // The field takes part in loading and saving.
    bool Serialize = true;
    // The field is the node's own value text instead of a child entry.
    bool FromNodeValue = false;
    // The field is a dictionary stored as the node's child entries.
    bool DictionaryFromChildren = false;
    // Loading reports the field when its key is missing.
    bool Required = false;
    // Kept for the declarations that set it; nothing reads it yet.
    bool ThirdFlag = false;
    // The keys of the node that the custom loader reads. Empty: it may read
    // any key, so no key of its node can be told unread.
    std::vector<std::string> LoaderKeys;

    // Serialize true, everything else off.
    static const Ptr& Default();

    // The general form.
    static Ptr General(bool serialize, bool required, bool thirdFlag, std::optional<std::string> keyName = {});
    // Left out of loading and saving.
    static Ptr NotSerialized(std::optional<std::string> keyName = {});
    static Ptr RequiredField(std::optional<std::string> keyName = {});
    static Ptr ThirdFlagField(std::optional<std::string> keyName = {});
    // Loaded through the named static loader of the owning class.
    static Ptr CustomLoader(std::string loaderName, bool required = false, std::optional<std::string> keyName = {});
    // The same for a loader that reads only the keys listed.
    static Ptr CustomLoaderOfKeys(std::string loaderName, std::vector<std::string> keys, bool required = false);
    static Ptr FromNodeValueField(std::optional<std::string> keyName = {});
    static Ptr DictionaryFromChildrenField(std::optional<std::string> keyName = {});
    // The default flags under another key.
    static Ptr KeyNamed(std::string keyName);
};

// A marker for list fields (TypeInfo's FieldMarker<AllowEmptyEntries>()):
// the empty pieces of the comma-separated text become elements too.
struct AllowEmptyEntries {};

} // namespace Veltor
