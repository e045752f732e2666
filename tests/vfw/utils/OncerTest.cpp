/*
 * Checks that work requested repeatedly within a frame happens once: runnable only answers whether
 * to go ahead, firstRun calls at once, and lastRun queues the call for the next pass. The
 * fixture's frameAfter moves on to that pass, after which the same name or function is accepted
 * again. The functions under test write to a shared log, so order, arguments and number of runs
 * can be compared.
 */
#include "vfw/utils/Oncer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vfw/driver/DriverFixture.h"

namespace vfw::utils {
namespace {

class OncerTest : public testing_support::DriverFixture {
 protected:
  std::vector<std::string> log;
  rt::Fn named(std::string name) {
    return [this, name](rt::Args args) {
      std::string line = name;
      for (const rt::Value& a : args) line += " " + a.toString();
      log.push_back(line);
    };
  }
};

TEST_F(OncerTest, RunnableAnswersYesOncePerNamePerFrame) {
  EXPECT_TRUE(Oncer::runnable("x"));
  EXPECT_FALSE(Oncer::runnable("x"));
  EXPECT_TRUE(Oncer::runnable("y"));
  frameAfter(1000);
  EXPECT_TRUE(Oncer::runnable("x"));
  EXPECT_FALSE(Oncer::runnable("y") && Oncer::runnable("y"));
}

TEST_F(OncerTest, FirstRunCallsAtOnceOnlyOnTheFirstRequestOfAFrame) {
  rt::Fn f = named("f");
  Oncer::firstRun(f);
  EXPECT_EQ(log, std::vector<std::string>{"f"});
  Oncer::firstRun(f);
  EXPECT_EQ(log.size(), 1u);
  frameAfter(1000);
  // The new frame only lifts the block; it does not call f by itself.
  EXPECT_EQ(log.size(), 1u);
  Oncer::firstRun(f);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(OncerTest, LastRunRunsOnceAtTheNextPassWithTheFirstArguments) {
  rt::Fn f = named("f"), g = named("g");
  Oncer::lastRun(f, {rt::Value(1)});
  Oncer::lastRun(g);
  // f is already queued, so this request is dropped along with its argument 2, and f keeps its
  // place ahead of g.
  Oncer::lastRun(f, {rt::Value(2)});
  EXPECT_TRUE(log.empty());
  frameAfter(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"f 1", "g"}));
  frameAfter(1000);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(OncerTest, ARequestFromARunningFunctionJoinsTheSameWalkUnlessAlreadyQueued) {
  rt::Fn g = named("g");
  rt::Fn f;
  // Captures by reference because the function has to name itself, which works only as f outlives
  // the passes below.
  f = [&] {
    log.push_back("f");
    Oncer::lastRun(g, {rt::Value("late")});
    Oncer::lastRun(f);  // already in the queue: this request is lost
  };
  Oncer::lastRun(f);
  frameAfter(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"f", "g late"}));
  frameAfter(1000);
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace vfw::utils
