#pragma once

#include <memory>

namespace tf {

// A body or collider of a physics world, a component of kind `Base`: it joins the engine's
// `World` when it wakes and leaves it when destroyed, and owns its library-side state, whose
// `component` points back at it. The world takes the state through its private Join and Leave
// (so it makes this its friend), and clears `world_` when it goes first. Leaving goes by the
// state alone, since on destruction the component is already gone but for this part.
// Instantiated once per member class, in that class's source.
template <class Base, class Self, class World, class State>
class WorldMember : public Base {
public:
    void Awake() override;
    void OnDestroy() override;

protected:
    explicit WorldMember(Self* self);
    ~WorldMember() override;

    World* world_ = nullptr;
    std::unique_ptr<State> state_;
};

template <class Base, class Self, class World, class State>
WorldMember<Base, Self, World, State>::WorldMember(Self* self) : state_(std::make_unique<State>()) {
    state_->component = self;
}

template <class Base, class Self, class World, class State>
WorldMember<Base, Self, World, State>::~WorldMember() {
    if (world_ != nullptr) {
        world_->Leave(*state_);
    }
}

template <class Base, class Self, class World, class State>
void WorldMember<Base, Self, World, State>::Awake() {
    world_ = &this->GetEngine().template System<World>();
    world_->Join(*state_);
}

template <class Base, class Self, class World, class State>
void WorldMember<Base, Self, World, State>::OnDestroy() {
    if (world_ != nullptr) {
        world_->Leave(*state_);
        world_ = nullptr;
    }
}

}  // namespace tf
