#include <gtest/gtest.h>

#include "helpers/PhysicsUtils.h"
#include "helpers/SingletonHelper.h"
#include "helpers/TaskUtils.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsLayers.h"

namespace tf::testing {
namespace {

constexpr double Frame = 1.0 / 60.0;

// Two games in one process, as tests and fuzzing run them: each has its own host, its own
// waits and its own layer masks, and losing one host leaves the other running.
TEST(SingletonHelperTest, TwoEnginesInOneProcessNeverShareTheHost) {
    SingletonHelper::InstallStartupHook();
    Engine first;
    Engine second;
    first.RunStartup();
    second.RunStartup();

    SingletonHelper* firstHost = SingletonHelper::Instance(first);
    SingletonHelper* secondHost = SingletonHelper::Instance(second);
    ASSERT_NE(firstHost, nullptr);
    ASSERT_NE(secondHost, nullptr);
    EXPECT_NE(firstHost, secondHost);
    EXPECT_EQ(&firstHost->GetEngine(), &first);
    EXPECT_EQ(&secondHost->GetEngine(), &second);
    EXPECT_EQ(SingletonHelper::HostObject(second), &secondHost->Object());

    // A wait moves on with its own engine's frames only.
    const Task wait = TaskUtils::WaitForUpdate(first);
    for (int i = 0; i < 3; ++i) {
        second.Step(Frame);
    }
    EXPECT_FALSE(wait.IsCompleted());
    first.Step(Frame);
    first.Step(Frame);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());

    first.System<PhysicsLayers>().Layers2D().SetCollides(3, 9, false);
    EXPECT_EQ(PhysicsUtils::MaskForLayer2D(second, 3), -1);
    EXPECT_EQ(PhysicsUtils::MaskForLayer2D(first, 3), static_cast<std::int32_t>(~(1u << 9)));

    first.GetScene().DestroyImmediate(*SingletonHelper::HostObject(first));
    EXPECT_EQ(SingletonHelper::Instance(first), nullptr);
    EXPECT_EQ(SingletonHelper::Instance(second), secondHost);
    EXPECT_TRUE(TaskUtils::WaitForUpdate(first).IsCancelled());
    EXPECT_FALSE(TaskUtils::WaitForUpdate(second).IsCancelled());
}

}  // namespace
}  // namespace tf::testing
