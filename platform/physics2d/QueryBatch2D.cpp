/*
 * Counts a world's open batches, so that only the first of a nest sets the key and the last one
 * out ends the sharing.
 */
#include "platform/physics2d/QueryBatch2D.h"

#include "platform/physics2d/PhysicsWorld2D.h"

namespace tf {

QueryBatch2D::QueryBatch2D(PhysicsWorld2D& world, long shareKey) : world_(world) {
    if (world_.queryBatches_++ == 0) {
        world_.batchKey_ = shareKey;
        world_.batchSynced_ = shareKey != 0 && shareKey == world_.syncedKey_;
    }
}

QueryBatch2D::~QueryBatch2D() {
    if (--world_.queryBatches_ == 0) {
        world_.batchSynced_ = false;
    }
}

}  // namespace tf
