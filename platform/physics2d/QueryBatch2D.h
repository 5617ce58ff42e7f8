#pragma once

namespace tf {

class PhysicsWorld2D;

// A burst of queries between which nothing in the scene moves: while one is open, the queries
// of its world share the single sync with the scene that the first of them makes, instead of
// each walking every body and collider again. Batches nest; main thread only.
//
// Batches opened one after another with the same non-zero `shareKey` share that sync too, until
// a physics step, a query outside a batch or a body or collider coming, going or changing
// settings: the foot placement of every walker in a frame's IK passes (the key is the frame's
// number) probes the world as the first of them found it. Moves made by game code between two
// such batches go unseen until the next sync.
class QueryBatch2D {
public:
    explicit QueryBatch2D(PhysicsWorld2D& world, long shareKey = 0);
    ~QueryBatch2D();
    QueryBatch2D(const QueryBatch2D&) = delete;
    QueryBatch2D& operator=(const QueryBatch2D&) = delete;

private:
    PhysicsWorld2D& world_;
};

}  // namespace tf
