// The event hub: subscription, broadcast, removal by the same handler, the two error kinds
// with their exact messages, permanence and event objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/control/EventCenter.h"

namespace {
using E = EGameEvent;

// Shared call log. The handlers below append to it, apart from Receiver, which has its own list,
// so comparing the whole vector checks who ran, with what arguments and in what order.
std::vector<std::string> g_calls;

void freeNoArg() {
    g_calls.push_back("free");
}
void freeBool(bool b) {
    g_calls.push_back(std::string("free ") + (b ? "true" : "false"));
}
// The float is cast to int before logging, so 2.5f shows up as 2.
void freeFour(int a, float b, const std::string& c, bool d) {
    g_calls.push_back("four " + std::to_string(a) + " " + std::to_string(static_cast<int>(b)) +
                      " " + c + (d ? " yes" : " no"));
}

// Tests subscribe local Listeners by address, and some are still subscribed when the test body
// ends. That works because nothing broadcasts afterwards and the Cleanup in TearDown drops them
// before the next test.
struct Listener {
    std::string name;
    void OnEvent() { g_calls.push_back(name); }
    void OnShow(bool show) { g_calls.push_back(name + (show ? " show" : " hide")); }
    void OnPair(int a, const std::string& b) {
        g_calls.push_back(name + " " + std::to_string(a) + b);
    }
    // Const on purpose, so that AddListener must also accept a pointer to a const member function.
    void Peek() const { g_calls.push_back(name + " peek"); }
};

class EventHub : public ::testing::Test {
  protected:
    // The hub is static and outlives each test, so subscriptions are dropped on both sides of a
    // test. Cleanup spares permanent events, which a test has to unsubscribe itself.
    void SetUp() override {
        EventCenter::Cleanup();
        g_calls.clear();
    }
    void TearDown() override { EventCenter::Cleanup(); }
    // Turns a plain number into an event id. A number such as 1 shows up as "1" in error messages,
    // where a named event shows its enumerator name.
    static E event(int n) { return static_cast<E>(n); }
};

TEST_F(EventHub, BroadcastToNobodyDoesNothing) {
    EXPECT_NO_THROW(EventCenter::Broadcast(E::eGameEvent_ImmediatelyResurgence));
    EXPECT_NO_THROW(EventCenter::Broadcast(E::eGameEvent_UIResurgenceShow, false));
    // Broadcasting must not register the event as a side effect.
    EXPECT_FALSE(EventCenter::HasEvent(E::eGameEvent_UIResurgenceShow));
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(EventHub, HandlersOfZeroToFourArgumentsRunInOrderOfSubscription) {
    Listener a{"a"}, b{"b"};
    EventCenter::AddListener(event(1), &a, &Listener::OnEvent);
    EventCenter::AddListener(event(1), freeNoArg);
    EventCenter::AddListener(event(1), &b, &Listener::OnEvent);
    EventCenter::AddListener(event(1), &a, &Listener::OnEvent);  // twice: called twice
    EventCenter::AddListener(event(2), &a, &Listener::OnShow);
    EventCenter::AddListener(event(2), freeBool);
    EventCenter::AddListener(event(3), &b, &Listener::OnPair);
    EventCenter::AddListener(event(3), &a, &Listener::OnPair);
    EventCenter::AddListener(event(4), freeFour);
    EventCenter::AddListener(event(5), &a, &Listener::Peek);

    EventCenter::Broadcast(event(1));
    EventCenter::Broadcast(event(2), true);
    // The argument types are spelled out because "x" would otherwise be deduced as a character
    // pointer, which does not match the std::string the handlers were subscribed with.
    EventCenter::Broadcast<int, std::string>(event(3), 7, "x");
    EventCenter::Broadcast<int, float, std::string, bool>(event(4), 1, 2.5f, "c", false);
    EventCenter::Broadcast(event(5));
    // Order follows subscription per event, not per object: b subscribed to event 3 before a, so
    // "b 7x" comes before "a 7x".
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "free", "b", "a", "a show", "free true",
                                                 "b 7x", "a 7x", "four 1 2 c no", "a peek"}));
    // Counts subscriptions, not distinct handlers: a's OnEvent is in there twice, next to
    // freeNoArg and b's.
    EXPECT_EQ(EventCenter::ListenerCount(event(1)), 4u);
}

TEST_F(EventHub, RemovalGoesByTheSameHandlerAndTheLastRemovalForgetsTheEvent) {
    Listener a{"a"}, b{"b"};
    EventCenter::AddListener(event(1), &a, &Listener::OnEvent);
    EventCenter::AddListener(event(1), &b, &Listener::OnEvent);
    EventCenter::AddListener(event(1), freeNoArg);
    EventCenter::RemoveListener(event(1), &a, &Listener::OnEvent);
    EventCenter::RemoveListener(event(1), &a, &Listener::OnEvent);  // not subscribed: no change
    // Only a's entry is gone; b and the free function keep their relative order.
    EventCenter::Broadcast(event(1));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b", "free"}));
    EventCenter::RemoveListener(event(1), freeNoArg);
    EventCenter::RemoveListener(event(1), &b, &Listener::OnEvent);
    EXPECT_FALSE(EventCenter::HasEvent(event(1)));
    try {
        // The earlier repeated removal was silent because event 1 still had other listeners. Now
        // the last one has left, the hub no longer knows the event, and the same kind of call
        // throws.
        EventCenter::RemoveListener(event(1), &b, &Listener::OnEvent);
        FAIL() << "no error";
    } catch (const ListenerException& e) {
        EXPECT_STREQ(
            e.what(),
            "Attempting to remove listener for type \"1\" but Messenger doesn't know about "
            "this event type.");
    }
}

TEST_F(EventHub, ErrorsCarryTheirExactMessages) {
    Listener a{"a"};
    // This single bool subscription is what the mismatch cases collide with, so it has to stay in
    // place through the whole table.
    EventCenter::AddListener(E::eGameEvent_UIResurgenceShow, &a, &Listener::OnShow);
    // One call that must throw: listenerError is true for ListenerException and false for
    // BroadcastException, and message is compared in full.
    struct Case {
        std::function<void()> act;
        bool listenerError;
        const char* message;
    };
    const Case cases[] = {
        {[&] { EventCenter::AddListener(E::eGameEvent_UIResurgenceShow, &a, &Listener::OnEvent); },
         true,
         "Attempting to add listener with inconsistent signature for event type "
         "eGameEvent_UIResurgenceShow. Current listeners have type Callback<bool> and listener "
         "being "
         "added has type Callback"},
        {[&] {
             // OnPair takes a const std::string&, yet the message says "string": const, the
             // reference and the namespace are dropped from the type name.
             EventCenter::RemoveListener(E::eGameEvent_UIResurgenceShow, &a, &Listener::OnPair);
         },
         true,
         "Attempting to remove listener with inconsistent signature for event type "
         "eGameEvent_UIResurgenceShow. Current listeners have type Callback<bool> and listener "
         "being "
         "removed has type Callback<int, string>"},
        {[&] { EventCenter::RemoveListener(E::eGameEvent_StartUpdateCamera, freeNoArg); }, true,
         "Attempting to remove listener for type \"eGameEvent_StartUpdateCamera\" but Messenger "
         "doesn't know about this event type."},
        {[&] { EventCenter::Broadcast(E::eGameEvent_UIResurgenceShow); }, false,
         "Broadcasting message \"eGameEvent_UIResurgenceShow\" but listeners have a different "
         "signature than the broadcaster."},
        {[&] { EventCenter::Broadcast(E::eGameEvent_UIResurgenceShow, 1); }, false,
         "Broadcasting message \"eGameEvent_UIResurgenceShow\" but listeners have a different "
         "signature than the broadcaster."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.act();
            // ADD_FAILURE records the failure and carries on, so the remaining cases still run;
            // FAIL would return from the test.
            ADD_FAILURE() << "no error";
        } catch (const ListenerException& e) {
            // Either exception kind is caught, and the flag then fails the case if the wrong kind
            // arrived.
            EXPECT_TRUE(c.listenerError);
            EXPECT_STREQ(e.what(), c.message);
        } catch (const BroadcastException& e) {
            EXPECT_FALSE(c.listenerError);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Nothing above changed the subscription.
    EventCenter::Broadcast(E::eGameEvent_UIResurgenceShow, false);
    // The log was never cleared in this test, so a single entry also shows that the rejected
    // broadcasts reached no handler and the rejected add left nothing behind.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a hide"}));
}

TEST_F(EventHub, CallbackTypeNamesReadLikeTheirTypes) {
    EXPECT_EQ(Callback<>::TypeName(), "Callback");
    EXPECT_EQ(Callback<bool>::TypeName(), "Callback<bool>");
    // Pointers are dropped from the name as well as namespaces.
    EXPECT_EQ(Callback<eng::GameObject*>::TypeName(), "Callback<GameObject>");
    // The extra parentheses keep the preprocessor from splitting the template argument list at its
    // commas.
    EXPECT_EQ((Callback<int, float, std::string, CEvent>::TypeName()),
              "Callback<int, float, string, CEvent>");
}

// Removes itself (and a later handler) while a broadcast runs.
struct Quitter {
    std::string name;
    // A second subscriber to remove during the same call; null means there is none.
    Quitter* other = nullptr;
    // Whether the handler unsubscribes itself. It must be false when the event may already have
    // been emptied, since removing from an unknown event throws.
    bool leaves = true;
    void OnEvent() {
        g_calls.push_back(name);
        // The id is fixed at 9 and must match the event the test subscribes to.
        if (leaves) EventCenter::RemoveListener(static_cast<E>(9), this, &Quitter::OnEvent);
        if (other) EventCenter::RemoveListener(static_cast<E>(9), other, &Quitter::OnEvent);
    }
};

TEST_F(EventHub, ChangesDuringABroadcastApplyFromTheNextOne) {
    Quitter first{"first"}, second{"second"}, third{"third"};
    first.other = &third;
    third.leaves = false;  // already removed by first
    EventCenter::AddListener(event(9), &first, &Quitter::OnEvent);
    EventCenter::AddListener(event(9), &second, &Quitter::OnEvent);
    EventCenter::AddListener(event(9), &third, &Quitter::OnEvent);
    // first removes itself and third, then second removes itself, which empties the event. third
    // still runs, because the broadcast works from the list as it stood at the start.
    EventCenter::Broadcast(event(9));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_FALSE(EventCenter::HasEvent(event(9)));
}

TEST_F(EventHub, CleanupKeepsOnlyPermanentEvents) {
    Listener a{"a"};
    // Marked before anyone subscribes, so permanence belongs to the event id and not to a
    // listener.
    EventCenter::MarkAsPermanent(event(40));
    EventCenter::AddListener(event(40), &a, &Listener::OnEvent);
    EventCenter::AddListener(event(41), &a, &Listener::OnEvent);
    EventCenter::Cleanup();
    EXPECT_TRUE(EventCenter::HasEvent(event(40)));
    EXPECT_FALSE(EventCenter::HasEvent(event(41)));
    EventCenter::Broadcast(event(40));
    EventCenter::Broadcast(event(41));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a"}));
    // TearDown's Cleanup would keep this permanent subscription, leaving the hub with a handler
    // bound to the local a after the test has returned. It has to be removed by hand.
    EventCenter::RemoveListener(event(40), &a, &Listener::OnEvent);
}

TEST_F(EventHub, SendEventBroadcastsTheEventObject) {
    std::vector<std::string> seen;
    // A local struct cannot use the test's local variables, so it reaches the result list through
    // a pointer.
    struct Receiver {
        std::vector<std::string>* seen;
        void OnEvent(const CEvent& e) {
            seen->push_back(std::to_string(static_cast<int>(e.GetEventId())) + " " +
                            std::to_string(e.GetParamCount()) + " " +
                            std::any_cast<std::string>(e.GetParam("who")));
        }
    } r{&seen};
    EventCenter::AddListener(event(12), &r, &Receiver::OnEvent);
    CEvent evt(event(12));
    // std::any_cast needs the exact stored type, so the text goes in as a std::string and the
    // speed as a float, matching the casts that read them.
    evt.AddParam("who", std::string("car"));
    evt.AddParam("speed", 3.5f);
    evt.AddParam("who", std::string("taxi"));  // replaces
    EXPECT_TRUE(evt.HasParam("speed"));
    EXPECT_FALSE(evt.HasParam("Speed"));
    // A missing name gives an empty std::any instead of an error. Names are case-sensitive, as the
    // "Speed" check shows.
    EXPECT_FALSE(evt.GetParam("missing").has_value());
    EXPECT_FLOAT_EQ(std::any_cast<float>(evt.GetParamList().at("speed")), 3.5f);
    // No event id is passed: the object carries its own. The handler sees 12, two parameters
    // ("who" was replaced, not added again) and the later value, "taxi".
    EventCenter::SendEvent(evt);
    EXPECT_EQ(seen, (std::vector<std::string>{"12 2 taxi"}));
}

// A real component, so its lifetime is governed by the World and it can disappear while still
// subscribed.
class Follower : public eng::Cloneable<Follower> {
  public:
    void Follow(eng::GameObject* target) { g_calls.push_back("follow " + target->name); }
};

TEST_F(EventHub, HandlerOnADeletedComponentIsSkipped) {
    eng::World world;
    auto* gone = world.create("gone")->addComponent<Follower>();
    auto* kept = world.create("kept")->addComponent<Follower>();
    eng::GameObject* car = world.create("car");
    EventCenter::AddListener(E::eGameEvent_StartUpdateCamera, gone, &Follower::Follow);
    EventCenter::AddListener(E::eGameEvent_StartUpdateCamera, kept, &Follower::Follow);
    // The subscription is deliberately left in place. No tick runs before the broadcast, so the
    // handler must be skipped as soon as its object has been destroyed.
    world.destroy(&gone->gameObject());
    EventCenter::Broadcast(E::eGameEvent_StartUpdateCamera, car);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"follow car"}));
}

}  // namespace
