/*
 * Exercises Event as a list of callbacks keyed by an owner's address: raising it with nobody
 * listening, removing one owner, and changing the list from inside a running handler.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using engine::Event;

TEST(Event, RaiseWithoutSubscribersDoesNothing) {
    Event e;
    e.Raise();
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(Event, UnsubscribeRemovesOnlyThatOwner) {
    Event e;
    int a = 0, b = 0;
    e.Subscribe(&a, [&] { ++a; });
    e.Subscribe(&b, [&] { ++b; });
    e.Raise();
    e.Unsubscribe(&a);
    e.Raise();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST(Event, HandlerMayUnsubscribeItselfAndOthersWhileRaised) {
    Event e;
    int first = 0, second = 0, late = 0;
    e.Subscribe(&first, [&] {
        ++first;
        // The handler goes on using its captures after removing itself, so the raise must keep the
        // running callable alive until it returns.
        e.Unsubscribe(&first);
        e.Unsubscribe(&second);  // not called in this raise any more
        e.Subscribe(&late, [&] { ++late; });
    });
    e.Subscribe(&second, [&] { ++second; });
    e.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0);  // added during the raise: waits for the next one
    e.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 1);
}
