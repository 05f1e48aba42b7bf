/*
 * Checks the error types by throwing and catching them through their base classes, and by reading
 * back the values they carry. Types with a numeric code are also tried with codes they must
 * refuse, in which case the constructor itself throws.
 */
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace ErrorsTests {

TEST(Errors, KindsShareTheRootAndCarryTheirValues) {
    // Caught by the base type, so the parameter name and text must survive there; what() joins the
    // two.
    try {
        throw ArgumentOutOfRangeError("count", "Count must be positive.");
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "count");
        EXPECT_EQ(e.Text(), "Count must be positive.");
        EXPECT_STREQ(e.what(), "Count must be positive. (Parameter 'count')");
    }
    EXPECT_STREQ(ArgumentError("No parameter.").what(), "No parameter.");
    EXPECT_EQ(ArgumentNullError("stream").ParamName(), "stream");

    ObjectDisposedError disposed("ZipEntryStream");
    EXPECT_EQ(disposed.ObjectName(), "ZipEntryStream");
    EXPECT_NE(std::string(disposed.what()).find("ZipEntryStream"), std::string::npos);
    // The check is that this compiles: a disposed object error is also an invalid operation.
    const InvalidOperationError& asInvalid = disposed;
    (void)asInvalid;

    EXPECT_EQ(PackageIoError("limit", 1).Code(), 1);
    EXPECT_EQ(CodedIoError("denied", 13).Code(), 13);

    // The pointer has to be rethrown, since the type inside can only be tested by a catch clause.
    auto isError = [](const std::exception_ptr& p) {
        try {
            std::rethrow_exception(p);
        } catch (const Error&) {
            return true;
        } catch (...) {
            return false;
        }
    };
    for (std::exception_ptr p :
         {std::make_exception_ptr(NullReferenceError()), std::make_exception_ptr(IndexOutOfRangeError()),
          std::make_exception_ptr(InvalidCastError("x")), std::make_exception_ptr(DivideByZeroError()),
          std::make_exception_ptr(OverflowError()), std::make_exception_ptr(FormatError("x")),
          std::make_exception_ptr(NotSupportedError()), std::make_exception_ptr(KeyNotFoundError("x")),
          std::make_exception_ptr(EndOfStreamError()), std::make_exception_ptr(ContentError("x")),
          std::make_exception_ptr(PackageIoError("x", 0))}) {
        EXPECT_TRUE(isError(p));
    }
}

TEST(Errors, CodedErrorsAcceptOnlyTheirDefinedCodes) {
    // The accepted range is 0 to 3, and the next line tries its neighbours -1 and 4.
    for (int32_t code : {0, 1, 2, 3}) EXPECT_EQ(PackageIoError("x", code).Code(), code);
    for (int32_t code : {-1, 4}) EXPECT_THROW(PackageIoError("x", code), ArgumentOutOfRangeError);
    auto inner = std::make_exception_ptr(OverflowError());
    PackageIoError wrapped("outer", 3, inner);
    EXPECT_EQ(wrapped.Inner(), inner);
    const IoError& asIo = wrapped;
    // The package code 3 is not a system error number, so Errno stays 0; for CodedIoError below
    // the two are equal.
    EXPECT_EQ(asIo.Errno(), 0);

    CodedIoError denied("denied", IoFailureCode::AccessDenied);
    EXPECT_EQ(denied.Code(), 13);
    EXPECT_EQ(denied.Errno(), 13);
    for (int32_t code : {0, 1, 4, 1000}) EXPECT_THROW(CodedIoError("x", code), ArgumentError);
}

} // namespace ErrorsTests
} // namespace Veltor
