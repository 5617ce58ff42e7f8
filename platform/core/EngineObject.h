#pragma once

#include <memory>

namespace tf {

// Shared by an object and every Ref to it; cleared the moment the object is destroyed.
struct Lifetime {
    bool alive = true;
};

// Base of scene objects and components: whatever a Ref can point at.
class EngineObject {
public:
    EngineObject() : life_(std::make_shared<Lifetime>()) {}
    virtual ~EngineObject() { life_->alive = false; }
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    // False from the moment Destroy is called, though the memory lives to the end of the frame.
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<Lifetime>& Life() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<Lifetime> life_;
};

}  // namespace tf
