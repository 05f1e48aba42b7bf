/*
 * Pins down which package ids and names are accepted and how the pair of them behaves as a value.
 * The two validators return the text they accept and raise an ArgumentError otherwise, so the
 * tests turn that error into its message and search it for a phrase that tells which rule refused
 * the input. The last test covers the pair: equality, hash, the unset value and the order of the
 * constructor's checks.
 */
#include "Veltor.Game/Content/Packages/PackageIdentity.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <functional>

namespace Veltor {
namespace PackageIdentityTests {

// The message text of the error a check raises, or "" when it accepts.
std::string Refusal(const std::function<void()>& check) {
    try {
        // Only ArgumentError is caught, so an error of another type leaves the helper and fails
        // the test.
        check();
    } catch (const ArgumentError& e) {
        return e.Text();
    }
    return "";
}

TEST(PackageIdentity, IdsAreShortLowerCaseKeys) {
    // The second id has 32 characters, the longest length allowed: 33 are refused below.
    for (const char* id : {"a", "0123456789abcdefghijklmnopqrstuv", "---", "tesk-2"})
        EXPECT_EQ(ValidatePackageId(id), id);
    std::string lengthMessage = Refusal([] { ValidatePackageId(""); });
    EXPECT_NE(lengthMessage.find("long"), std::string::npos);
    EXPECT_NE(Refusal([] { ValidatePackageId(std::string(33, 'a')); }).find("long"), std::string::npos);
    for (const char* id : {"Tesk", "a.b", "a_b", "a b", "caf\xC3\xA9", "\xFF"}) {
        std::string message = Refusal([&] { ValidatePackageId(id); });
        EXPECT_NE(message.find("only"), std::string::npos) << id;
    }
    try {
        ValidatePackageId("X");
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "id");
    }
}

TEST(PackageIdentity, NamesRefuseWhatCannotBeAKeyOrPathPart) {
    for (const char* name : {" ", "Classic ~ Edition", "Ünïcödé", "a.b", "x~"})
        EXPECT_EQ(ValidatePackageName(name), name);
    auto refusedAs = [](const std::string& name, const char* phrase) {
        return Refusal([&] { ValidatePackageName(name); }).find(phrase) != std::string::npos;
    };
    // A tilde is refused at the front only: "~x" fails while "x~" passes above. The last entry is
    // a UTF-8 lead byte with nothing after it.
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "a:b", "a|b", "a*b", "~x", "\xC3"})
        EXPECT_TRUE(refusedAs(name, "is not a valid package name")) << name;
    // The explicit length 3 keeps the zero byte inside the last string; without it the text would
    // end at "a".
    for (const std::string& name : {std::string("a\tb"), std::string("a\x7F"), std::string("a\xC2\x85"),
                                    std::string("\xC2\x9F"), std::string("a\0b", 3)})
        EXPECT_TRUE(refusedAs(name, "control characters")) << name;
    EXPECT_EQ(Refusal([] { ValidatePackageName("a\xC2\xA0"); }), "") << "U+00A0 is no control character";
}

TEST(PackageIdentity, ValuesCompareBothPartsExactly) {
    PackageIdentity a("tesk", "Classic");
    EXPECT_TRUE(a.IsSet());
    EXPECT_EQ(a.Id(), "tesk");
    EXPECT_EQ(a, PackageIdentity("tesk", "Classic"));
    EXPECT_EQ(a.Hash(), PackageIdentity("tesk", "Classic").Hash());
    EXPECT_NE(a, PackageIdentity("tesk", "classic"));
    EXPECT_FALSE(PackageIdentity().IsSet());
    EXPECT_EQ(PackageIdentity().Hash(), 0);
    EXPECT_NE(PackageIdentity(), PackageIdentity::FromId("tesk"));
    EXPECT_EQ(PackageIdentity::FromId("tesk").Name(), PackageIdentity::DefaultName);

    // The id is checked before the name.
    try {
        // Both parts are invalid here, so the reported parameter shows which check ran first.
        PackageIdentity("Bad", "");
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "id");
    }
    EXPECT_THROW(PackageIdentity::FromId("Bad"), ArgumentError);
}

} // namespace PackageIdentityTests
} // namespace Veltor
