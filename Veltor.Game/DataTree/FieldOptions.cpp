/*
 * Builds the immutable option sets that field declarations share. The factories all go through one
 * helper that takes every flag, so they differ only in the arguments they pass. Default() keeps a
 * single instance, while the others make a new one per call.
 */
#include "Veltor.Game/DataTree/FieldOptions.h"

namespace Veltor {

namespace {

// The flags are positional and all bool, so a swapped pair still compiles; check the order here
// when adding a factory.
FieldOptions::Ptr Make(bool serialize, bool fromNodeValue, bool dictionary, bool required, bool thirdFlag,
                       std::optional<std::string> keyName, std::optional<std::string> loaderName = {}) {
    auto options = std::make_shared<FieldOptions>();
    options->KeyName = std::move(keyName);
    options->LoaderName = std::move(loaderName);
    options->Serialize = serialize;
    options->FromNodeValue = fromNodeValue;
    options->DictionaryFromChildren = dictionary;
    options->Required = required;
    options->ThirdFlag = thirdFlag;
    return options;
}

} // namespace

const FieldOptions::Ptr& FieldOptions::Default() {
    // Must stay one instance for the whole run, because declared fields are told by comparing
    // pointers with it.
    static const Ptr instance = Make(true, false, false, false, false, {});
    return instance;
}

FieldOptions::Ptr FieldOptions::General(bool serialize, bool required, bool thirdFlag,
                                        std::optional<std::string> keyName) {
    return Make(serialize, false, false, required, thirdFlag, std::move(keyName));
}

FieldOptions::Ptr FieldOptions::NotSerialized(std::optional<std::string> keyName) {
    return Make(false, false, false, false, false, std::move(keyName));
}

FieldOptions::Ptr FieldOptions::RequiredField(std::optional<std::string> keyName) {
    return Make(true, false, false, true, false, std::move(keyName));
}

FieldOptions::Ptr FieldOptions::ThirdFlagField(std::optional<std::string> keyName) {
    return Make(true, false, false, false, true, std::move(keyName));
}

FieldOptions::Ptr FieldOptions::CustomLoader(std::string loaderName, bool required,
                                             std::optional<std::string> keyName) {
    return Make(true, false, false, required, false, std::move(keyName), std::move(loaderName));
}

FieldOptions::Ptr FieldOptions::CustomLoaderOfKeys(std::string loaderName, std::vector<std::string> keys,
                                                   bool required) {
    // Make returns a pointer to const, so its result is copied into a mutable object to set the
    // keys before it is shared.
    auto options =
        std::make_shared<FieldOptions>(*Make(true, false, false, required, false, {}, std::move(loaderName)));
    options->LoaderKeys = std::move(keys);
    return options;
}

FieldOptions::Ptr FieldOptions::FromNodeValueField(std::optional<std::string> keyName) {
    return Make(true, true, false, false, false, std::move(keyName));
}

FieldOptions::Ptr FieldOptions::DictionaryFromChildrenField(std::optional<std::string> keyName) {
    // Sets FromNodeValue as well as DictionaryFromChildren, so code testing only the former also
    // matches these fields.
    return Make(true, true, true, false, false, std::move(keyName));
}

FieldOptions::Ptr FieldOptions::KeyNamed(std::string keyName) {
    // Equal flags to Default() but another instance, so the field counts as declared.
    return Make(true, false, false, false, false, std::move(keyName));
}

} // namespace Veltor
