/*
 * Tests KZSingleton. The instance is made on the first getInstance, and the same pointer comes
 * back after that. destroyInstance deletes it at most once, and a later getInstance makes a new
 * one.
 */
#include "kzlib/KZSingleton.h"

#include <gtest/gtest.h>

namespace
{

struct Counted : KZSingleton<Counted> {
    Counted() { ++created; }
    ~Counted() { ++destroyed; }
    static inline int created = 0;
    static inline int destroyed = 0;
};

struct NeverUsed : KZSingleton<NeverUsed> {
    NeverUsed() { ++created; }
    static inline int created = 0;
};

} // namespace

TEST(KZSingletonTest, CreatesOnFirstUseAndKeepsOneInstance)
{
    KZSingleton<Counted>::destroyInstance();
    // The counters are static and other tests may already have made or destroyed the instance, so
    // every check compares against values read first.
    int before = Counted::created;
    Counted* first = KZSingleton<Counted>::getInstance();
    EXPECT_EQ(Counted::created, before + 1);
    EXPECT_EQ(KZSingleton<Counted>::getInstance(), first);
    EXPECT_EQ(Counted::created, before + 1);
}

TEST(KZSingletonTest, DestroyTwiceDestroysOnceAndGetAfterDestroyMakesANewOne)
{
    KZSingleton<Counted>::getInstance();
    int destroyed = Counted::destroyed;
    KZSingleton<Counted>::destroyInstance();
    KZSingleton<Counted>::destroyInstance();
    EXPECT_EQ(Counted::destroyed, destroyed + 1);

    int created = Counted::created;
    EXPECT_NE(KZSingleton<Counted>::getInstance(), nullptr);
    EXPECT_EQ(Counted::created, created + 1);
}

TEST(KZSingletonTest, DestroyBeforeFirstUseDoesNothing)
{
    // No other code touches NeverUsed, so its count stays 0 only if destroying before any use does
    // not create an instance.
    KZSingleton<NeverUsed>::destroyInstance();
    EXPECT_EQ(NeverUsed::created, 0);
}
