// The listener book against a plain list of (type, listener) pairs in order of first registration.
#include "vfw/display/ListenerBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vfw::display {
namespace {

// Two methods on one object give listeners that differ only in the method bound.
struct Owner : rt::Object {
  void a() {}
  void b() {}
};

using Pair = std::pair<std::string, rt::Fn>;

// Runs the book beside a vector that is too simple to be wrong in the same way. Each random
// operation goes to both, and bookMatchesModel compares them.
class ListenerBookTest : public ::testing::Test {
 protected:
  // Two of the names are as long and alike at both ends, a third is empty.
  const std::vector<std::string> types{
      "click", "render", "enterFrame", "", "listener-AAAA-suffix-x", "listener-BBBB-suffix-x"};
  // Has to be declared before listeners, whose initialisers use it; members are initialised in the
  // order of declaration.
  rt::Ref<Owner> owner = rt::make<Owner>();
  // Bindings of one owner share their identity hash; the last two are equal bindings.
  const std::vector<rt::Fn> listeners{[] {},
                                      [] {},
                                      [] {},
                                      [] {},
                                      rt::Fn(owner.get(), &Owner::b),
                                      rt::Fn(owner.get(), &Owner::a),
                                      rt::Fn(owner.get(), &Owner::a)};
  ListenerBook book;
  std::vector<Pair> model;

  bool inModel(const std::string& type, const rt::Fn& fn) const {
    for (const Pair& p : model)
      if (p.first == type && p.second == fn) return true;
    return false;
  }
  ::testing::AssertionResult bookMatchesModel() const {
    // The size catches a pair recorded twice, which the membership checks below can't see.
    if (book.size() != model.size())
      return ::testing::AssertionFailure()
             << book.size() << " records, " << model.size() << " expected";
    for (const std::string& type : types)
      for (size_t i = 0; i < listeners.size(); ++i)
        if (book.contains(type, listeners[i]) != inModel(type, listeners[i]))
          return ::testing::AssertionFailure() << "record of (\"" << type << "\", " << i << ")";
    return ::testing::AssertionSuccess();
  }
  std::vector<Pair> drained() {
    std::vector<Pair> out;
    // Draining empties the book. The type arrives as a view, so it is copied into a string that
    // outlives the callback.
    book.drain([&](std::string_view type, const rt::Fn& fn) { out.emplace_back(type, fn); });
    return out;
  }
};

TEST_F(ListenerBookTest, KeepsOneRecordPerPairInOrderOfFirstRegistrationThroughAddsAndRemovals) {
  // A fixed seed repeats the same run each time, so the step number in a failure is enough to find
  // it again.
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so the lowest eight are dropped
    // before the remainder is taken.
    return (seed >> 8) % n;
  };
  for (int step = 0; step < 3000; ++step) {
    const std::string& type = types[next(static_cast<uint32_t>(types.size()))];
    const rt::Fn& fn = listeners[next(static_cast<uint32_t>(listeners.size()))];
    // Of ten values, 0 to 5 add and 6 to 8 remove; 9 drains in one case out of twenty, about 15
    // times in 3000 steps, so the book has time to fill up in between.
    const uint32_t op = next(10);
    if (op < 6) {
      book.add(type, fn);
      // A pair already present keeps its position; one that was removed and is added again goes to
      // the end.
      if (!inModel(type, fn)) model.emplace_back(type, fn);
    } else if (op < 9) {
      book.remove(type, fn);
      // Matching is by equality, so removing through one of the two equal bindings drops the
      // record made through the other. Removing an absent pair changes nothing.
      std::erase_if(model, [&](const Pair& p) { return p.first == type && p.second == fn; });
    } else if (next(20) == 0) {
      const std::vector<Pair> walk = drained();
      ASSERT_EQ(walk.size(), model.size()) << "drained at step " << step;
      for (size_t i = 0; i < walk.size(); ++i) {
        EXPECT_EQ(walk[i].first, model[i].first) << "record " << i << " at step " << step;
        EXPECT_TRUE(walk[i].second == model[i].second) << "record " << i << " at step " << step;
      }
      model.clear();
    }
    ASSERT_TRUE(bookMatchesModel()) << "after step " << step;
  }
  for (const std::string& type : types)
    EXPECT_EQ(book.listenersOf(type).size(),
              static_cast<size_t>(std::count_if(model.begin(), model.end(),
                                                [&](const Pair& p) { return p.first == type; })));
}

TEST_F(ListenerBookTest, RecordsMadeWhileDrainingStay) {
  book.add("click", listeners[0]);
  book.add("render", listeners[1]);
  std::vector<std::string> visited;
  book.drain([&](std::string_view type, const rt::Fn&) {
    visited.emplace_back(type);
    // Called once per visit, so the same pair is added twice, yet one record remains. It isn't
    // visited in the running drain, which would otherwise go on feeding itself.
    book.add("again", listeners[2]);
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"click", "render"}));
  EXPECT_EQ(book.size(), 1u);
  EXPECT_TRUE(book.contains("again", listeners[2]));
  EXPECT_FALSE(book.contains("click", listeners[0]));
}

}  // namespace
}  // namespace vfw::display
