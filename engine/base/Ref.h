#pragma once
// Intrusive reference counting for engine objects.
// A new object starts with one reference held by its creator. `create(...)` factories call
// `autorelease()` before returning, so an object nobody retains is released when the current
// frame's autorelease pool drains (at the end of Director::mainLoop). Parents retain children,
// actions retain their targets, and long-lived owners hold a RefPtr<T>.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Deletes the object when the last reference goes. Releasing more often than retained asserts.
    void release();
    // Gives the caller's reference to the current autorelease pool. Returns this.
    Ref* autorelease();

    uint32_t referenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    uint32_t referenceCount_ = 1;
};

// For create() factories: gives a new object's first reference to the pool and returns it with
// its own type ("return autoreleased(new Sequence(list));").
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// Holds references given by autorelease() until drain(). The engine keeps one pool; the
// director drains it once per frame, after update and drawing.
class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every object added so far, including objects added while draining.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    bool draining_ = false;
};

}  // namespace engine
