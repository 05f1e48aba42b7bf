/*
 * Exercises the process-wide ServiceFacade with and without a registered join service.
 * FakeJoinService gives each query its own recognisable answer, so a call forwarded to the wrong
 * method shows up at once. Control runs from the facade to the fake for queries and codes, and
 * back from the fake's event to handlers held by the facade. The link tests cover the text form of
 * a code and its way through EndpointList into the service. Because the facade is shared by the
 * whole process, the fixture unregisters after each test.
 */
#include "Veltor.Game/Network/Discovery/ServiceFacade.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace ServiceFacadeTests {

class FakeJoinService final : public JoinService {
public:
    // Public so that a test can raise it as the service would and ask whether the facade is still
    // subscribed.
    Event<> ChangedNotification;
    int32_t Disposals = 0;
    // Empty until a test sets it, which stands for a service that has no state to give.
    std::any State;
    std::string LastCode;

    EventHandlerId AddChangeHandler(std::function<void()> handler) override {
        return ChangedNotification.Add(std::move(handler));
    }
    void RemoveChangeHandler(EventHandlerId id) override { ChangedNotification.Remove(id); }

    std::any StateValue() override { return State; }
    std::any QueryA() override { return std::string("A"); }
    std::any QueryB() override { return std::string("B"); }
    std::any QueryC(const std::any& value, int32_t number) override {
        // Expects a std::string in value; any other type makes any_cast throw.
        return std::any_cast<std::string>(value) + std::to_string(number);
    }
    std::any QueryD(const std::any& value) override { return value; }
    std::any QueryE() override { return std::string("E"); }
    std::any QueryF() override { return std::string("F"); }
    // The one query that fails, used to show that the facade lets a service's error through.
    std::any QueryG() override { throw InvalidOperationError("the service failed"); }

    bool TryResolve(const std::string& code, std::optional<EndpointList>& endpoints) override {
        // Noted before the code is judged, so tests can also see codes that were refused.
        LastCode = code;
        // A refusal leaves endpoints untouched, so clearing an older value is up to the caller.
        if (code != "room 7") return false;
        endpoints = EndpointList::CreateSingle("127.0.0.1", 4500);
        return true;
    }

    void Dispose() override { ++Disposals; }

    static const TypeInfo& StaticType() {
        // The static makes the description happen once, on the first call.
        static const TypeInfo& info = TypeInfo::Describe<FakeJoinService>("FakeJoinService").Base<JoinService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Every test leaves the process-wide facade as it found it: empty.
class ServiceFacadeTest : public testing::Test {
protected:
    // Runs even when a failed ASSERT has left the test body early, so a registered service cannot
    // leak into the next test.
    void TearDown() override { ServiceFacade::Unregister(); }
};

TEST_F(ServiceFacadeTest, WithoutAServiceEverythingAnswersNone) {
    ASSERT_EQ(ServiceFacade::Current(), nullptr);
    // Starts with a value, to show that a lookup without a service resets it.
    std::optional<EndpointList> endpoints = EndpointList();
    EXPECT_FALSE(ServiceFacade::TryResolve("room 7", endpoints));
    EXPECT_FALSE(endpoints);
    EXPECT_FALSE(ServiceFacade::QueryA().has_value());
    EXPECT_FALSE(ServiceFacade::QueryC(std::string("x"), 1).has_value());
    EXPECT_FALSE(ServiceFacade::QueryG().has_value());
    // Unlike the queries, which give an empty any, a missing state is reported as an int32_t zero.
    EXPECT_EQ(std::any_cast<int32_t>(ServiceFacade::GetStateValue()), 0);
    EXPECT_EQ(ServiceFacade::DescribeService(), "No join service is registered.");
    ServiceFacade::RaiseChanged(); // the starting handler makes this safe
}

TEST_F(ServiceFacadeTest, CallsAreForwardedAndServiceErrorsPropagate) {
    auto service = std::make_shared<FakeJoinService>();
    ServiceFacade::Register(service);
    EXPECT_EQ(ServiceFacade::Current(), service);
    EXPECT_EQ(std::any_cast<std::string>(ServiceFacade::QueryA()), "A");
    EXPECT_EQ(std::any_cast<std::string>(ServiceFacade::QueryB()), "B");
    EXPECT_EQ(std::any_cast<std::string>(ServiceFacade::QueryC(std::string("c"), 3)), "c3");
    EXPECT_EQ(std::any_cast<int>(ServiceFacade::QueryD(5)), 5);
    EXPECT_EQ(std::any_cast<std::string>(ServiceFacade::QueryF()), "F");
    EXPECT_THROW(ServiceFacade::QueryG(), InvalidOperationError);

    EXPECT_EQ(std::any_cast<int32_t>(ServiceFacade::GetStateValue()), 0); // the service gives none
    service->State = std::string("online");
    EXPECT_EQ(std::any_cast<std::string>(ServiceFacade::GetStateValue()), "online");
    EXPECT_EQ(ServiceFacade::DescribeService(), "Join service: FakeJoinService");
}

TEST_F(ServiceFacadeTest, RegisteringAnotherServiceDisposesAndUnsubscribesTheOld) {
    int32_t changes = 0;
    // Added before any service exists: handlers belong to the facade and survive every change of
    // service.
    const EventHandlerId handler = ServiceFacade::AddChangedHandler([&] { ++changes; });
    auto first = std::make_shared<FakeJoinService>();
    auto second = std::make_shared<FakeJoinService>();
    ServiceFacade::Register(first);
    first->ChangedNotification.Raise();
    EXPECT_EQ(changes, 1);

    ServiceFacade::Register(second);
    EXPECT_EQ(first->Disposals, 1);
    EXPECT_TRUE(first->ChangedNotification.Empty());
    // The old service is no longer heard and the new one is, so these two raises take the count
    // from 1 to 2, not to 3.
    first->ChangedNotification.Raise();
    second->ChangedNotification.Raise();
    EXPECT_EQ(changes, 2);

    ServiceFacade::Unregister();
    EXPECT_EQ(second->Disposals, 1);
    EXPECT_EQ(ServiceFacade::Current(), nullptr);
    // The true result shows that Unregister dropped the service but kept the facade's own handler.
    EXPECT_TRUE(ServiceFacade::RemoveChangedHandler(handler));
    ServiceFacade::RaiseChanged();
    EXPECT_EQ(changes, 2);
}

TEST_F(ServiceFacadeTest, LinksEscapeTheCodeAndParseIgnoringPrefixCase) {
    EXPECT_EQ(ServiceFacade::FormatLink("room 7"), "veltor-join:room%207");
    // The two UTF-8 bytes of the accented letter are escaped one by one, while ~ _ . - pass
    // unchanged.
    EXPECT_EQ(ServiceFacade::FormatLink("a:b/\xC3\xA9~_.-"), "veltor-join:a%3Ab%2F%C3%A9~_.-");
    EXPECT_THROW(ServiceFacade::FormatLink(""), ArgumentError);

    // Code is compared only when Parsed is true.
    struct Case {
        const char* Text;
        bool Parsed;
        const char* Code;
    };
    const Case cases[] = {
        {"veltor-join:room%207", true, "room 7"},
        {"VELTOR-Join:room%207", true, "room 7"},
        {"veltor-join:a%3Ab%2F%C3%A9", true, "a:b/\xC3\xA9"},
        {"veltor-join:100%", true, "100%"}, // a lone '%' stays as it is
        {"veltor-join:%FF", true, "%FF"},   // bytes that are not UTF-8 stay escaped
        {"veltor-join:", false, ""},
        {"veltor-joi", false, ""},
        {"other:room", false, ""},
    };
    for (const Case& c : cases) {
        std::string code = "left";
        EXPECT_EQ(ServiceFacade::TryParseLink(c.Text, code), c.Parsed) << c.Text;
        if (c.Parsed) {
            EXPECT_EQ(code, c.Code) << c.Text;
        }
    }
    // "%41" is the telling case: its percent sign must itself be escaped, or parsing would turn
    // the code into "A".
    for (const char* code : {"room 7", "x", "%41", "\xF0\x9F\x8E\xB2 dice"}) {
        std::string parsed;
        ASSERT_TRUE(ServiceFacade::TryParseLink(ServiceFacade::FormatLink(code), parsed));
        EXPECT_EQ(parsed, code);
    }
}

TEST_F(ServiceFacadeTest, EndpointTextsThatAreJoinLinksGoToTheService) {
    std::optional<EndpointList> endpoints;
    // Never split at the link's colon, even without a service.
    EXPECT_FALSE(EndpointList::TryParse("veltor-join:4500", endpoints));
    EXPECT_FALSE(endpoints);

    auto service = std::make_shared<FakeJoinService>();
    ServiceFacade::Register(service);
    ASSERT_TRUE(EndpointList::TryParse(ServiceFacade::FormatLink("room 7"), endpoints));
    EXPECT_EQ(endpoints, EndpointList::CreateSingle("127.0.0.1", 4500));
    // The prefix matches in any case, and everything after its colon is the code, including the
    // second colon. The fake refuses "room:8", and the endpoints left from the earlier success
    // must be gone.
    EXPECT_FALSE(EndpointList::TryParse("Veltor-Join:room:8", endpoints));
    EXPECT_EQ(service->LastCode, "room:8");
    EXPECT_FALSE(endpoints);
}

} // namespace ServiceFacadeTests
} // namespace Veltor
