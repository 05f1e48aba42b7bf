/*
 * A check is built from an owner and a class description, and answers a yes/no question by
 * creating an object of that class for each call. The owner opens a resource for the argument, the
 * class is constructed around it, and its first part gives the answer. Every step writes to one
 * log held by the owner, so the tests can compare the whole sequence, including the disposal order
 * when the answer throws.
 */
#include "Veltor.Game/Support/Types/CreatedObjectCheck.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltor {
namespace CreatedObjectCheckTests {

using Log = std::vector<std::string>;

class Question : public Object {
public:
    explicit Question(bool yes) : Yes(yes) {}
    bool Yes;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Question>("CheckQuestion");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The log is borrowed from the owner, which must outlive the resource.
class Resource : public Disposable {
public:
    Resource(Log* log, bool yes) : Logged(log), Yes(yes) {}
    void Dispose() override { Logged->push_back("resource"); }
    Log* Logged;
    bool Yes;
};

class Part : public CheckAnswer {
public:
    Part(Log* log, bool yes, bool fails) : log_(log), yes_(yes), fails_(fails) {}
    bool Answer() override {
        // The entry is written before the throw, so a failing answer leaves the same log as a
        // successful one.
        log_->push_back("answer");
        if (fails_) throw std::runtime_error("no answer");
        return yes_;
    }
    void Dispose() override { log_->push_back("part"); }

private:
    Log* log_;
    bool yes_, fails_;
};

// Built around the resource; opens part 0 only.
class Subject : public Object, public CheckSubject {
public:
    explicit Subject(Resource& resource) : resource_(&resource) {}
    // This is static because Make receives nothing but the resource, so a test has no other way to
    // reach the instance. It must be set back after use.
    static inline bool AnswerFails = false;
    static std::unique_ptr<Object> Make(Disposable& resource) {
        // A cast to a reference throws std::bad_cast if the resource is of another class.
        return std::make_unique<Subject>(dynamic_cast<Resource&>(resource));
    }
    std::unique_ptr<CheckAnswer> OpenPart(int32_t index) override {
        if (index != 0) return nullptr;
        return std::make_unique<Part>(resource_->Logged, resource_->Yes, AnswerFails);
    }
    void Dispose() override { resource_->Logged->push_back("instance"); }
    static const TypeInfo& StaticType() {
        // The description names the interface and a constructor with one parameter; the check
        // creates the instance from it.
        static const TypeInfo& info = TypeInfo::Describe<Subject>("CheckSubjectClass")
                                          .Interface<CheckSubject>()
                                          .Constructor({"resource"}, &Subject::Make);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Resource* resource_;
};

class Owner : public CheckResourceSource {
public:
    Log Logged;
    std::unique_ptr<Disposable> OpenCheckResource(Object& argument) override {
        Logged.push_back("open");
        // The answer travels from the question into the resource and from there into the part.
        return std::make_unique<Resource>(&Logged, dynamic_cast<Question&>(argument).Yes);
    }
};

TEST(CreatedObjectCheckTest, AnswersThroughTheInstancesFirstPartAndDisposesInOrder) {
    Owner owner;
    const CreatedObjectCheck check(owner, Subject::StaticType());
    Question yes(true), no(false);
    EXPECT_TRUE(check(yes));
    // Disposal runs in the reverse order of creation: part, instance, resource.
    EXPECT_EQ(owner.Logged, (Log{"open", "answer", "part", "instance", "resource"}));
    owner.Logged.clear();
    EXPECT_FALSE(check(no));

    Subject::AnswerFails = true;
    owner.Logged.clear();
    EXPECT_THROW(check(yes), std::runtime_error);
    // The exception reaches the caller, but everything opened has still been disposed in the same
    // order.
    EXPECT_EQ(owner.Logged, (Log{"open", "answer", "part", "instance", "resource"}));
    Subject::AnswerFails = false;
}

TEST(CreatedObjectCheckTest, AClassWithoutAOneResourceConstructorIsRefused) {
    Owner owner;
    // The description of Question lists no constructor, so the refusal comes when the check is
    // built, not when it is first called.
    EXPECT_THROW(CreatedObjectCheck(owner, Question::StaticType()), ArgumentError);
}

} // namespace CreatedObjectCheckTests
} // namespace Veltor
