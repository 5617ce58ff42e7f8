/*
 * Checks that ObjectPool reuses objects that were given back and copies its template only when
 * none is waiting, and that MultiObjectPool does the same with a separate pool for each template.
 * The fixture writes small JSON templates to a temporary folder and starts the engine, then tests
 * step scene time by hand to reach the moment of a delayed return. Objects come back by a direct
 * Add, after a delay or when a task completes, and WaitingCount shows whether they have. Tables of
 * cases cover delays, failed returns and missing templates.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "helpers/MultiObjectPool.h"
#include "helpers/ObjectPool.h"
#include "helpers/SingletonHelper.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Scene.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

// Two effect templates in a content folder of their own, and the helpers' host running the waits.
class ObjectPoolTest : public SceneTest {
protected:
    // The hook must be installed before startup runs, otherwise startup would not call it and the
    // timed returns would have no host. The library root points at the same folder that Write
    // fills, so template paths are relative to it.
    void SetUp() override {
        SingletonHelper::InstallStartupHook();
        engine.RunStartup();
        library().SetRoot(folder.Path());
        Write("effects/dust.json", R"({"name": "Dust"})");
        Write("effects/confetti.json", R"({"name": "Confetti"})");
    }

    ContentLibrary& library() { return engine.System<ContentLibrary>(); }
    TemplateRef TemplateAt(const char* path) { return TemplateRef(library(), path); }
    TemplateRef Dust() { return TemplateAt("effects/dust.json"); }
    TemplateRef Confetti() { return TemplateAt("effects/confetti.json"); }

    // An output stream does not create folders, so the parent comes first. The stream is a
    // temporary and closes at the end of its statement, so the text is on disk before a template
    // is read.
    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((folder.Path() / path).parent_path());
        std::ofstream(folder.Path() / path) << text;
    }

    // Takes one out and fails the test when the pool could not make one.
    static SceneObject* Take(ObjectPool& pool) {
        // EXPECT is used because gtest's ASSERT macros only work in functions returning void. A
        // failed take is therefore reported and yields null, and the test carries on.
        auto taken = pool.GetOrInstantiate();
        EXPECT_TRUE(taken.Ok()) << Describe(taken.Errors());
        return taken.Ok() ? taken.Value() : nullptr;
    }

    // Counts root objects only. Tests compare the figure before and after a call, since the scene
    // may already hold other roots.
    std::size_t ObjectCount() { return GetScene().Roots().size(); }

    TempDir folder;
};

TEST_F(ObjectPoolTest, ANewPoolHandsOutFreshCopiesUntilOneIsGivenBack) {
    ObjectPool pool(Dust());
    SceneObject* first = Take(pool);
    SceneObject* second = Take(pool);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Name(), "Dust");

    // With one object waiting, the next take must return that one and leave the pool empty, not
    // make a third copy.
    pool.Add(*first);
    EXPECT_EQ(Take(pool), first);
    EXPECT_EQ(pool.WaitingCount(), 0u);
}

TEST_F(ObjectPoolTest, TheSameObjectGivenBackTwiceWaitsOnce) {
    ObjectPool pool(Dust());
    SceneObject* piece = Take(pool);
    pool.Add(*piece);
    pool.Add(*piece);
    EXPECT_EQ(pool.WaitingCount(), 1u);

    EXPECT_EQ(Take(pool), piece);
    // The pool is empty again here, so a new copy is due. Had the second Add made a second entry,
    // two callers would now share one object.
    SceneObject* next = Take(pool);
    EXPECT_NE(next, piece);
    EXPECT_EQ(next->Name(), "Dust");
}

TEST_F(ObjectPoolTest, ThePoolNeitherHidesNorMovesWhatItHolds) {
    ObjectPool pool(Dust());
    SceneObject* piece = Take(pool);
    // Leaves the object in a state a fresh copy would not have, so any reset by Add or by the take
    // would show. Callers have to reactivate and reposition reused objects themselves.
    piece->SetActive(false);
    piece->GetTransform().SetPosition(Vec3(4.0f, 5.0f, 0.0f));
    pool.Add(*piece);

    SceneObject* again = Take(pool);
    EXPECT_EQ(again, piece);
    EXPECT_FALSE(again->ActiveSelf());
    EXPECT_EQ(again->GetTransform().Position(), Vec3(4.0f, 5.0f, 0.0f));
}

TEST_F(ObjectPoolTest, ADestroyedEntryIsDroppedAndSkipped) {
    ObjectPool pool(Dust());
    SceneObject* kept = Take(pool);
    SceneObject* lost = Take(pool);
    pool.Add(*kept);
    pool.Add(*lost);
    // Destroyed while already waiting, so the pool still has an entry for it and must check for
    // life when handing out.
    GetScene().Destroy(*lost);

    EXPECT_EQ(Take(pool), kept);
    // Whichever order the pool took them in, the dead one is gone by now.
    GetScene().Destroy(*kept);
    // Giving back an object that is already destroyed is accepted. The check comes at the next
    // take, which skips the entry, removes it and makes one new copy.
    pool.Add(*kept);
    const std::size_t before = ObjectCount();
    SceneObject* fresh = Take(pool);
    EXPECT_NE(fresh, kept);
    EXPECT_NE(fresh, lost);
    EXPECT_EQ(pool.WaitingCount(), 0u);
    EXPECT_EQ(ObjectCount(), before + 1);
}

TEST_F(ObjectPoolTest, AnObjectMadeWhereADestroyedOneLayIsNotTakenForIt) {
    ObjectPool pool(Dust());
    SceneObject* lost = Take(pool);
    pool.Add(*lost);
    GetScene().DestroyImmediate(*lost);
    // The allocator may well hand the same memory to the next object.
    SceneObject& stranger = Create("Stranger");
    // The pool also accepts objects it did not make. If it recognised duplicates by address alone,
    // a stranger at the old address would pass for the dead entry and the count would stay at 1.
    pool.Add(stranger);

    EXPECT_EQ(pool.WaitingCount(), 2u);
    EXPECT_EQ(Take(pool), &stranger);
}

constexpr double OneFrame = 1.0 / 60.0;

// One delay with two checkpoints around its return: the object must still be out at the first and
// waiting at the second. The name also becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct DelayCase {
    const char* name;
    float delay;
    bool realtime;
    float timeScale;
    double notBackAfter;  // seconds of real time still short of the return
    double backAfter;     // seconds of real time by which it is back; < 0: never within 3 s

    // gtest finds this by argument lookup and prints the name instead of the raw bytes of the
    // struct.
    friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }
};

class ObjectPoolDelayTest : public ObjectPoolTest,
                            public ::testing::WithParamInterface<DelayCase> {};

TEST_P(ObjectPoolDelayTest, TheObjectComesBackOnTime) {
    const DelayCase& c = GetParam();
    engine.GetTime().SetTimeScale(c.timeScale);
    ObjectPool pool(Dust());

    auto taken = pool.GetOrInstantiate(c.delay, c.realtime);
    ASSERT_TRUE(taken.Ok()) << Describe(taken.Errors());
    EXPECT_EQ(pool.WaitingCount(), 0u) << "never back before the call returns";
    StepSeconds(c.notBackAfter);
    EXPECT_EQ(pool.WaitingCount(), 0u);

    // A negative backAfter means the object must stay out. With 0.45 s already stepped, the check
    // is made after 3.45 s in total.
    if (c.backAfter < 0.0) {
        StepSeconds(3.0);
        EXPECT_EQ(pool.WaitingCount(), 0u);
        return;
    }
    // Steps only the remainder, as the first checkpoint has used part of the time. At half speed
    // that is 1.0 + 1/60 - 0.95, about 0.067 s.
    StepSeconds(c.backAfter - c.notBackAfter);
    EXPECT_EQ(pool.WaitingCount(), 1u);
    EXPECT_EQ(Take(pool), taken.Value());
}

// Scaled delays last delay / timeScale in real seconds: 0.5 at half speed takes 1.0, so the
// checkpoints are 0.95 and one frame past 1.0. Real-time delays ignore the scale and take 0.5 even
// at scale 0, where a scaled delay never ends. Zero and negative delays both wait for the next
// frame.
INSTANTIATE_TEST_SUITE_P(
    Delays, ObjectPoolDelayTest,
    ::testing::Values(
        DelayCase{"ZeroOnTheNextFrame", 0.0f, false, 1.0f, 0.0, OneFrame},
        DelayCase{"NegativeOnTheNextFrame", -1.0f, false, 1.0f, 0.0, OneFrame},
        DelayCase{"HalfASecondScaled", 0.5f, false, 1.0f, 0.45, 0.5 + OneFrame},
        DelayCase{"HalfGameSecondAtHalfSpeed", 0.5f, false, 0.5f, 0.95, 1.0 + OneFrame},
        DelayCase{"HalfASecondRealAtHalfSpeed", 0.5f, true, 0.5f, 0.45, 0.5 + OneFrame},
        DelayCase{"RealTimeWhileTimeStands", 0.5f, true, 0.0f, 0.45, 0.5 + OneFrame},
        DelayCase{"ScaledTimeWhileTimeStands", 0.5f, false, 0.0f, 0.45, -1.0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ObjectPoolTest, ACompletedTaskGivesTheObjectBackBeforeTheCallReturns) {
    ObjectPool pool(Dust());
    // Unlike a zero delay, a finished task returns the object inside the call. The caller then
    // holds an object that is already waiting, and the next take hands out the same one.
    auto taken = pool.GetOrInstantiate(Task::Completed());
    ASSERT_TRUE(taken.Ok());
    EXPECT_EQ(pool.WaitingCount(), 1u);
    EXPECT_EQ(Take(pool), taken.Value());
}

TEST_F(ObjectPoolTest, APendingTaskGivesTheObjectBackTheMomentItCompletes) {
    ObjectPool pool(Dust());
    TaskCompletionSource effectDone;
    auto taken = pool.GetOrInstantiate(effectDone.GetTask());
    StepFrames(3);
    EXPECT_EQ(pool.WaitingCount(), 0u);

    // No frame is stepped after this, so the return has to run within SetResult itself.
    effectDone.SetResult();
    EXPECT_EQ(pool.WaitingCount(), 1u);
    EXPECT_EQ(Take(pool), taken.Value());
}

TEST_F(ObjectPoolTest, AnObjectDestroyedBeforeItsReturnComesBackDeadAndIsDropped) {
    ObjectPool pool(Dust());
    // A Ref is kept because a raw pointer could not tell the destroyed object from a later one at
    // the same address.
    const Ref<SceneObject> piece(pool.GetOrInstantiate(0.1f).Value());
    GetScene().Destroy(*piece);
    StepSeconds(0.2);
    // WaitingCount counts entries, dead ones included; the dead one is removed only by the next
    // take.
    EXPECT_EQ(pool.WaitingCount(), 1u);

    // The new copy may well live where the dead one did; identity is its lifetime.
    const Ref<SceneObject> fresh(Take(pool));
    EXPECT_TRUE(fresh.Present());
    EXPECT_NE(fresh.LifeToken(), piece.LifeToken());
    EXPECT_EQ(pool.WaitingCount(), 0u);
}

// One way for a task to end without success, with the text that the log must then contain.
struct FailedReturnCase {
    const char* name;
    std::function<void(TaskCompletionSource&)> end;
    const char* logged;

    friend void PrintTo(const FailedReturnCase& c, std::ostream* os) { *os << c.name; }
};

class ObjectPoolFailedReturnTest : public ObjectPoolTest,
                                   public ::testing::WithParamInterface<FailedReturnCase> {};

TEST_P(ObjectPoolFailedReturnTest, TheObjectStaysOutAndTheLogSaysWhy) {
    ObjectPool pool(Dust());
    TaskCompletionSource effectDone;
    pool.GetOrInstantiate(effectDone.GetTask()).Value();

    GetParam().end(effectDone);

    EXPECT_EQ(pool.WaitingCount(), 0u);
    // A cancelled task is reported just like a faulted one: a single error naming the object, and
    // nothing is added to the pool.
    EXPECT_EQ(log.Count(LogLevel::Error, "unhandled error of an asynchronous routine"), 1);
    EXPECT_TRUE(log.Contains("\"Dust\" was not given back"));
    EXPECT_TRUE(log.Contains(GetParam().logged));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ObjectPoolFailedReturnTest,
    ::testing::Values(FailedReturnCase{"Faulted",
                                       [](TaskCompletionSource& s) {
                                           s.SetException(std::make_exception_ptr(
                                               std::runtime_error("the effect broke")));
                                       },
                                       "the effect broke"},
                      FailedReturnCase{"Cancelled",
                                       [](TaskCompletionSource& s) { s.SetCancelled(); },
                                       "the task was cancelled"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ObjectPoolTest, WithNoHostTheObjectIsHandedOutButNeverComesBack) {
    // The host runs the waits, so without it a timed return ends as cancelled. The take itself
    // does not depend on the host and still succeeds.
    GetScene().Destroy(*SingletonHelper::HostObject(engine));
    ObjectPool pool(Dust());

    auto taken = pool.GetOrInstantiate(0.1f);
    ASSERT_TRUE(taken.Ok());
    StepSeconds(1.0);
    EXPECT_EQ(pool.WaitingCount(), 0u);
    EXPECT_TRUE(log.Contains("the task was cancelled"));
}

TEST_F(ObjectPoolTest, AReturnStillUnderWayOutlivesItsPool) {
    {
        ObjectPool pool(Dust());
        pool.GetOrInstantiate(0.1f).Value();
    }
    // Steps well past the 0.1 s delay, so the return falls due after the pool is gone and must
    // finish without logging an error.
    StepSeconds(0.5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ObjectPoolTest, APoolWithoutATemplateFailsAsInstantiatingNothingDoes) {
    ObjectPool pool;
    const std::size_t before = ObjectCount();
    TaskCompletionSource never;

    auto taken = pool.GetOrInstantiate(never.GetTask());

    ASSERT_FALSE(taken.Ok());
    EXPECT_EQ(taken.Errors()[0].message, "no template is set");
    EXPECT_EQ(ObjectCount(), before);
    // Had the failed call left a wait on this task, completing it now would put something in the
    // pool.
    never.SetResult();
    EXPECT_EQ(pool.WaitingCount(), 0u);
}

TEST_F(ObjectPoolTest, AMissingTemplateFileIsAContentErrorNamingIt) {
    // Building a reference to a file that does not exist is no error; the failure appears at the
    // first take.
    ObjectPool pool(TemplateAt("effects/smoke.json"));
    auto taken = pool.GetOrInstantiate();
    ASSERT_FALSE(taken.Ok());
    EXPECT_EQ(taken.Errors()[0].file, "effects/smoke.json");
}

TEST_F(ObjectPoolTest, TemplateReferencesToTheSamePathAreOneKey) {
    // Each call builds a new reference, so equality and hash must depend on the path. A hashed
    // lookup needs both to agree.
    EXPECT_EQ(Dust(), Dust());
    EXPECT_EQ(std::hash<TemplateRef>{}(Dust()), std::hash<TemplateRef>{}(Dust()));
    EXPECT_FALSE(Dust() == Confetti());
}

TEST_F(ObjectPoolTest, AMultiPoolKeepsOnePoolPerTemplate) {
    MultiObjectPool pools;
    SceneObject* dust = pools.GetOrInstantiate(Dust()).Value();
    SceneObject* confetti = pools.GetOrInstantiate(Confetti()).Value();
    EXPECT_EQ(dust->Name(), "Dust");
    EXPECT_EQ(confetti->Name(), "Confetti");
    EXPECT_EQ(pools.PoolCount(), 2u);

    pools.Add(Dust(), *dust);
    // Given back under the wrong template, it joins that template's pool.
    pools.Add(Dust(), *confetti);
    // Both objects went to the Dust pool, so the Confetti pool is empty and these two takes make
    // new copies.
    EXPECT_EQ(pools.GetOrInstantiate(Confetti()).Value()->Name(), "Confetti");
    EXPECT_NE(pools.GetOrInstantiate(Confetti()).Value(), confetti);
    SceneObject* first = pools.GetOrInstantiate(Dust()).Value();
    SceneObject* second = pools.GetOrInstantiate(Dust()).Value();
    // The order in which waiting objects are handed out is left open, so either one may come
    // first.
    EXPECT_TRUE((first == dust && second == confetti) || (first == confetti && second == dust));
    EXPECT_EQ(pools.PoolCount(), 2u);
}

TEST_F(ObjectPoolTest, AMultiPoolForwardsTimedAndTaskReturns) {
    MultiObjectPool pools;
    SceneObject* dust = pools.GetOrInstantiate(Dust(), 0.0f).Value();
    TaskCompletionSource confettiDone;
    SceneObject* confetti = pools.GetOrInstantiate(Confetti(), confettiDone.GetTask()).Value();
    StepFrames(1);
    EXPECT_EQ(pools.GetOrInstantiate(Dust()).Value(), dust);

    TaskCompletionSource later;
    // The task overload registers an object already in use, here under the other template.
    // Completing the two tasks one at a time leaves a single candidate for each take, so the
    // expected object is certain.
    pools.AddOnComplete(Confetti(), *dust, later.GetTask());
    confettiDone.SetResult();
    EXPECT_EQ(pools.GetOrInstantiate(Confetti()).Value(), confetti);
    later.SetResult();
    EXPECT_EQ(pools.GetOrInstantiate(Confetti()).Value(), dust);
}

struct MissingTemplateCase {
    const char* name;
    std::function<void(MultiObjectPool&, SceneObject&)> call;

    friend void PrintTo(const MissingTemplateCase& c, std::ostream* os) { *os << c.name; }
};

class MultiPoolMissingTemplateTest : public ObjectPoolTest,
                                     public ::testing::WithParamInterface<MissingTemplateCase> {};

TEST_P(MultiPoolMissingTemplateTest, IsAnArgumentErrorBeforeAnyPoolIsTouched) {
    MultiObjectPool pools;
    SceneObject& piece = Create("Piece");
    const std::size_t before = ObjectCount();

    // An empty template reference throws here, whereas a single pool without a template returns a
    // failed result.
    EXPECT_THROW(GetParam().call(pools, piece), std::invalid_argument);

    EXPECT_EQ(pools.PoolCount(), 0u);
    EXPECT_EQ(ObjectCount(), before);
}

// AddOnComplete gets a finished task, so without the check the object would be pooled during the
// call and the pool count would show it.
INSTANTIATE_TEST_SUITE_P(
    Operations, MultiPoolMissingTemplateTest,
    ::testing::Values(
        MissingTemplateCase{"GetOrInstantiate",
                            [](MultiObjectPool& p, SceneObject&) { p.GetOrInstantiate({}); }},
        MissingTemplateCase{
            "GetOrInstantiateAfterSeconds",
            [](MultiObjectPool& p, SceneObject&) { p.GetOrInstantiate({}, 0.5f, true); }},
        MissingTemplateCase{
            "AddOnComplete",
            [](MultiObjectPool& p, SceneObject& o) { p.AddOnComplete({}, o, Task::Completed()); }},
        MissingTemplateCase{"Add", [](MultiObjectPool& p, SceneObject& o) { p.Add({}, o); }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tf::testing
