/*
 * Checks reference counting, the autorelease pool and RefPtr by counting live Probe objects.
 * Objects enter the pool or a RefPtr, the pool is drained, and the count shows who was freed.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/base/RefPtr.h"

using namespace engine;

static_assert(!std::is_copy_constructible_v<Ref>, "reference-counted objects are shared, never copied");

namespace {
// Counts live instances; may autorelease another object from its destructor.
class Probe : public Ref {
public:
    static inline int alive = 0;
    // An owned reference that the destructor passes on to the pool.
    Probe* chained = nullptr;
    Probe() { ++alive; }
    ~Probe() override {
        --alive;
        if (chained) chained->autorelease();
    }
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The drain must come before the zero: leftover probes destroyed later would push the
        // count below 0.
        AutoreleasePool::current().drain();
        Probe::alive = 0;
    }
};
}  // namespace

TEST_F(RefTest, AnAutoreleasedObjectNobodyRetainsGoesAtTheDrain) {
    Probe* p = makeAutoreleased<Probe>();
    EXPECT_TRUE(AutoreleasePool::current().contains(p));
    EXPECT_EQ(Probe::alive, 1);
    AutoreleasePool::current().drain();
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(RefTest, ARetainedObjectOutlivesTheDrainUntilItsOwnerLetsGo) {
    RefPtr<Probe> owner(makeAutoreleased<Probe>());
    AutoreleasePool::current().drain();
    EXPECT_EQ(Probe::alive, 1);
    // The drain gave up the pool's reference, so only the owner's remains.
    EXPECT_EQ(owner->referenceCount(), 1u);
    RefPtr<Probe> second = owner;
    owner.reset();
    EXPECT_EQ(Probe::alive, 1);
    second.reset();
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(RefTest, ObjectsAutoreleasedWhileDrainingAreReleasedInTheSameDrain) {
    Probe* first = makeAutoreleased<Probe>();
    first->chained = new Probe();  // handed over by first's destructor
    // The pool grows while it is being emptied, so the drain must also reach entries added on the
    // way.
    AutoreleasePool::current().drain();
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

TEST_F(RefTest, AdoptTakesAnExistingReferenceWithoutAddingOne) {
    {
        // A new object already carries one reference. Adopting it keeps the count at 1; retaining
        // it would make 2 and leave the object alive after the scope.
        RefPtr<Probe> p = RefPtr<Probe>::adopt(new Probe());
        EXPECT_EQ(p->referenceCount(), 1u);
    }
    EXPECT_EQ(Probe::alive, 0);
}
