/*
 * Checks how a result, an error or a cancellation passes from a completion source through a task
 * into the coroutines awaiting it. No scheduler takes part: awaiting routines run on inside the
 * call that completes the source, so each test can look at its notes right after that call. The
 * notes written before and after the await show how far a routine got.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/FireAndForget.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/LogCapture.h"

namespace tf {
namespace {

// The task is held by value for as long as the routine waits, but the notes are only referred to,
// so they must outlive it.
Task AwaitAndNote(Task task, std::vector<std::string>& notes) {
    notes.push_back("before");
    co_await task;
    notes.push_back("after");
}

Task CatchCancellation(Task task, std::string& caught) {
    try {
        co_await task;
    } catch (const TaskCancelledError& error) {
        caught = error.what();
    }
}

TEST(TaskTest, ContinuationRunsInsideTheCompletingCall) {
    TaskCompletionSource source;
    std::vector<std::string> notes;
    Task routine = AwaitAndNote(source.GetTask(), notes);
    EXPECT_EQ(notes, std::vector<std::string>{"before"});
    EXPECT_FALSE(routine.IsCompleted());

    source.SetResult();
    EXPECT_EQ(notes, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(routine.IsCompletedSuccessfully());
    // Once completed, a source can't change its outcome: the Try form reports that with false, the
    // plain one throws.
    EXPECT_FALSE(source.TrySetResult());
    EXPECT_THROW(source.SetCancelled(), std::logic_error);
}

TEST(TaskTest, AwaitingAFinishedTaskDoesNotSuspend) {
    std::vector<std::string> notes;
    EXPECT_TRUE(AwaitAndNote(Task::Completed(), notes).IsCompletedSuccessfully());
    // A default-made task counts as finished, so both calls run to their end at once and leave two
    // notes each.
    EXPECT_TRUE(AwaitAndNote(Task(), notes).IsCompletedSuccessfully());
    EXPECT_EQ(notes.size(), 4u);
}

TEST(TaskTest, ErrorsTravelToTheAwaitingRoutine) {
    TaskCompletionSource source;
    std::vector<std::string> notes;
    Task routine = AwaitAndNote(source.GetTask(), notes);
    source.SetException(std::make_exception_ptr(std::runtime_error("broken")));

    EXPECT_TRUE(routine.IsFaulted());
    // The missing second note proves that the error was raised at the await itself and skipped the
    // rest of the routine.
    EXPECT_EQ(notes, std::vector<std::string>{"before"});
    try {
        std::rethrow_exception(routine.Error());
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "broken");
    }
}

TEST(TaskTest, CancellationRaisesInTheAwaitingRoutine) {
    std::string caught;
    EXPECT_TRUE(CatchCancellation(Task::Cancelled(), caught).IsCompletedSuccessfully());
    EXPECT_EQ(caught, "the task was cancelled");

    // Not caught: the awaiting routine ends cancelled too.
    std::vector<std::string> notes;
    // A cancellation that escapes is told apart from other errors: the routine's task ends
    // cancelled, not faulted.
    EXPECT_TRUE(AwaitAndNote(Task::Cancelled(), notes).IsCancelled());
}

TEST(TaskTest, AbandonedTaskReleasesItsAwaitingRoutinesWithoutResuming) {
    std::vector<std::string> notes;
    Task outer;
    {
        TaskCompletionSource source;
        // The inner routine waits for the source and the outer one for the inner, so both have
        // noted their start when the source goes out of scope.
        outer = AwaitAndNote(AwaitAndNote(source.GetTask(), notes), notes);
    }
    // The routines are gone (the sanitizer sees no leak) and never ran on.
    EXPECT_EQ(notes, (std::vector<std::string>{"before", "before"}));
    // The task handle outlives the routine behind it and just stays unfinished.
    EXPECT_FALSE(outer.IsCompleted());
}

TEST(TaskTest, CopiesOfASourceShareOneTask) {
    TaskCompletionSource first;
    std::vector<std::string> notes;
    Task routine = AwaitAndNote(first.GetTask(), notes);
    TaskCompletionSource second = first;
    // Replacing the first source must leave the shared task alone, as the copy still holds it and
    // can complete it.
    first = TaskCompletionSource();
    EXPECT_FALSE(routine.IsCompleted());
    second.SetResult();
    EXPECT_TRUE(routine.IsCompletedSuccessfully());
}

// There is no task to hand the error to, so it can only surface in the log.
FireAndForget FailLater(Task task) {
    co_await task;
    throw std::runtime_error("lost in the background");
}

// The capture has to exist before the source is completed, because the error is logged inside that
// very call.
TEST(TaskTest, FireAndForgetLogsAnEscapingError) {
    LogCapture log;
    TaskCompletionSource source;
    FailLater(source.GetTask());
    EXPECT_TRUE(log.Entries().empty());
    source.SetResult();
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "unhandled error of an asynchronous routine: lost in the background"),
              1);
}

}  // namespace
}  // namespace tf
