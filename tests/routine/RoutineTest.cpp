/*
 * Drives coroutine sequences on test behaviours by stepping a world frame by frame, then compares
 * the text they logged. StartRoutine runs a sequence up to its first wait, and StepFrames resumes
 * it when that wait is over. Runners made by the fixture all write to one shared Trace, so its
 * order shows how sequences interleave. The frame count starts at 0, so a suffix such as @1 names
 * the frame in which a line ran.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace dino::test {
namespace {

struct Trace {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
};

// Sets a flag when destroyed, so tests can see a cancelled sequence's locals go.
struct Sentinel {
  // The destructor writes through this pointer, so the bool must outlive the sequence. The tests
  // that use Guarded end it before their local flag goes out of scope.
  bool* flag;
  explicit Sentinel(bool* f) : flag(f) {}
  ~Sentinel() { *flag = true; }
};

class Runner : public Behaviour {
 public:
  // Must be set before a sequence starts, because most bodies write to it before their first wait.
  // MakeRunner does this.
  Trace* trace = nullptr;

  Routine Steps(float wait) {
    trace->Add("begin@" + std::to_string(world().time().frameCount));
    co_await Seconds(wait);
    trace->Add("after@" + std::to_string(world().time().frameCount));
  }
  Routine Child(std::string label) {
    trace->Add(label + ".in");
    co_await NextFrame();
    trace->Add(label + ".out@" + std::to_string(world().time().frameCount));
  }
  Routine Parent() {
    trace->Add("parent.in");
    co_await Child("a");
    co_await Child("b");
    trace->Add("parent.out@" + std::to_string(world().time().frameCount));
  }
  // The 100 s wait is far longer than any test steps, so the Sentinel can go only when the
  // suspended coroutine is destroyed, not by the body finishing.
  Routine Guarded(bool* destroyed) {
    Sentinel s(destroyed);
    co_await Seconds(100);
    trace->Add("never");
  }
  // Stops by name, so it has to be started as "self". A coroutine may be destroyed only while
  // suspended, so the running body first has to reach the wait below.
  Routine StopsItself() {
    trace->Add("self.1");
    StopRoutine(std::string("self"));
    co_await NextFrame();
    trace->Add("self.never");
  }
  // The label is taken by value because the body reads it again on every frame, long after the
  // caller's temporary string has gone.
  Routine Forever(std::string label) {
    for (;;) {
      trace->Add(label);
      co_await NextFrame();
    }
  }
  // Waits a frame first so that the exception is thrown while the world is stepping, not inside
  // StartRoutine.
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("broken sequence");
  }
  Routine WaitsPhysics() {
    co_await PhysicsStep();
    trace->Add("step@" + std::to_string(world().time().physicsStepCount));
  }
  Routine WaitsEndOfFrame() {
    co_await EndOfFrame();
    trace->Add("eof@" + std::to_string(world().time().frameCount));
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Runner* MakeRunner(const char* name = "R") {
    auto* r = world.CreateGameObject(name)->AddComponent<Runner>();
    r->trace = &trace;
    return r;
  }
  TestWorld world;
  Trace trace;
};

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitAndZeroSecondsStillYieldsAFrame) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->Steps(0), "zero");
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@0"}));
  world.StepFrames(1);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@0", "after@1"}));
}

// By the times noted below, a frame is 1/60 s, so 29 frames give 0.483 s. At half scale each
// further frame adds 1/120 s, so the wait needs two more. If it followed unscaled time it would
// end one frame earlier, and the second size check would fail.
TEST_F(RoutineTest, SecondsFollowScaledTime) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->Steps(0.5f));
  world.StepFrames(29);  // 0.483 s
  EXPECT_EQ(trace.lines.size(), 1u);
  world.time().timeScale = 0.5f;
  world.StepFrames(1);  // 0.4917 s of game time
  EXPECT_EQ(trace.lines.size(), 1u);
  world.StepFrames(1);  // 0.5 s
  EXPECT_EQ(trace.lines.size(), 2u);
}

// A parent resumes in the same frame in which its child ends: frame 1 runs a.out and then b.in,
// and frame 2 runs b.out and then parent.out. The third step shows that nothing runs twice.
TEST_F(RoutineTest, NestedSequencesRunInOrder) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->Parent());
  world.StepFrames(3);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"parent.in", "a.in", "a.out@1", "b.in", "b.out@2", "parent.out@2"}));
}

TEST_F(RoutineTest, StoppingRunsLocalDestructorsAndByNameReplaces) {
  Runner* r = MakeRunner();
  bool destroyed = false;
  RoutineHandle h = r->StartRoutine(r->Guarded(&destroyed), "guard");
  EXPECT_TRUE(world.Routines().IsRunning(h));
  r->StopRoutine(h);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(world.Routines().IsRunning(h));

  r->StartRoutine(r->Forever("x"), "loop");
  // The first loop logs "x" once at its start and is then replaced. The second logs "y" at its
  // start and in each of the two frames, which makes 3.
  r->StartRoutine(r->Forever("y"), "loop", RoutineStart::ReplaceByName);
  world.StepFrames(2);
  EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "x"), 1);
  EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "y"), 3);
}

TEST_F(RoutineTest, SequenceMayStopItselfFromInside) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->StopsItself(), "self");
  world.StepFrames(2);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"self.1"}));
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, OwnerDeactivatedOrDestroyedEndsItsSequences) {
  Runner* a = MakeRunner("A");
  Runner* b = MakeRunner("B");
  bool aGone = false, bGone = false;
  a->StartRoutine(a->Guarded(&aGone));
  b->StartRoutine(b->Guarded(&bGone));
  // Deactivating ends the sequence at once, before any frame is stepped. Destruction is checked
  // only after the next frame.
  a->gameObject().SetActive(false);
  EXPECT_TRUE(aGone);
  EXPECT_FALSE(bGone);
  world.Destroy(&b->gameObject());
  world.StepFrames(1);
  EXPECT_TRUE(bGone);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, SequenceCreatedByOneBehaviourRunsOnAnother) {
  Runner* creator = MakeRunner("Creator");
  Runner* host = MakeRunner("Host");
  bool gone = false;
  // The coroutine still holds the creator's this pointer after the creator is destroyed, but its
  // body would use it only after the 100 s wait.
  host->StartRoutine(creator->Guarded(&gone), "lent");
  world.Destroy(&creator->gameObject());
  world.StepFrames(1);
  EXPECT_FALSE(gone);  // belongs to the host, not to its creator
  host->StopAllRoutines();
  EXPECT_TRUE(gone);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatSequence) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->Throws());
  r->StartRoutine(r->Forever("alive"));
  world.StepFrames(3);
  EXPECT_TRUE(world.HasLine(LogType::Exception, "broken sequence"));
  // One line at the start plus one for each of three frames, so the other sequence's exception
  // cost this one no frame.
  EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "alive"), 4);
}

TEST_F(RoutineTest, PhysicsAndEndOfFrameWaits) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->WaitsEndOfFrame());
  r->StartRoutine(r->WaitsPhysics());
  world.StepFrames(1, 0.01f);  // no step yet: 0.01 < 0.02
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"eof@1"}));
  // The second 0.01 s completes one 0.02 s physics step. The suffix in "step@1" counts physics
  // steps, not frames, so it reads 1 although this is frame 2.
  world.StepFrames(1, 0.01f);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"eof@1", "step@1"}));
}

// Awaiting a shared pointer to this type needs no more than IsDone(), which is polled as frames
// are stepped.
struct FakeOperation {
  bool done = false;
  bool IsDone() const { return done; }
};

class OperationWaiter : public Behaviour {
 public:
  bool finished = false;
  Routine Wait(std::shared_ptr<FakeOperation> op) {
    co_await op;
    finished = true;
  }
  Routine WaitUntil(int* counter) {
    co_await Until([counter] { return *counter >= 3; });
    finished = true;
  }
};

TEST_F(RoutineTest, AwaitsOperationsAndPredicates) {
  auto* w = world.CreateGameObject("W")->AddComponent<OperationWaiter>();
  auto op = std::make_shared<FakeOperation>();
  w->StartRoutine(w->Wait(op));
  world.StepFrames(3);
  EXPECT_FALSE(w->finished);
  op->done = true;
  world.StepFrames(1);
  EXPECT_TRUE(w->finished);

  w->finished = false;
  int counter = 0;
  w->StartRoutine(w->WaitUntil(&counter));
  // The counter rises after each step, so the predicate sees 0 and then 1, and the loop leaves it
  // at 2. One more increment reaches the threshold of 3, and the next frame finishes the wait.
  for (int i = 0; i < 2; ++i, ++counter) world.StepFrames(1);
  EXPECT_FALSE(w->finished);
  ++counter;
  world.StepFrames(1);
  EXPECT_TRUE(w->finished);
}

}  // namespace
}  // namespace dino::test
