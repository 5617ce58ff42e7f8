#pragma once

namespace tf {

// The order in which either world brings its library in step with the scene: the layer filters,
// then the bodies, then the colliders that hang on them, and last what the colliders' changes
// left due on their bodies. `Sync` is the world's sync class, which makes this its friend.
class SyncOrder {
public:
    SyncOrder() = delete;

    template <class Sync, class World>
    static void Run(World& world) {
        Sync::Refilter(world);
        for (auto* body : world.bodies) {
            Sync::SyncBody(world, *body);
        }
        for (auto* collider : world.colliders) {
            Sync::SyncCollider(world, *collider);
        }
        for (auto* body : world.bodies) {
            Sync::SettleBody(world, *body);
        }
    }
};

}  // namespace tf
