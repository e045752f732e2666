/*
 * Checks a Csv that loads its own text: building it with a request starts the fetch, and the
 * runtime delivers the outcome when it is advanced. Success, a missing file and a Csv released
 * early are covered.
 */
#include <gtest/gtest.h>

#include "rt/io/File.h"
#include "rt/loop/Runtime.h"
#include "support/TempDir.h"
#include "vfw/utils/csv/Csv.h"

namespace vfw::utils::csv {
namespace {

class CsvFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The request's relative path is resolved against the application directory set next, so the
    // file must lie below "app".
    tmp.put("app/data/items.csv", "id,name\r1,\"a,b\"\r2,c\r");
    rt::File::setApplicationDirectoryPath(tmp / "app");
  }

  testsupport::TempDir tmp;
  rt::Runtime runtime;
};

TEST_F(CsvFetch, DecodesItsOwnFetchBeforeOtherListenersHearOfIt) {
  auto csv = rt::make<Csv>(rt::make<rt::URLRequest>("data/items.csv"));
  size_t recordsSeen = 0;
  // Seeing 2 records here proves that the Csv had decoded its data before this listener ran.
  csv->addEventListener("complete",
                        rt::Fn([&] { recordsSeen = csv->data.asPtr<rt::Array>()->length(); }));
  EXPECT_TRUE(csv->data.isUndefined());
  runtime.advance(0);
  EXPECT_EQ(recordsSeen, 2u);
  EXPECT_EQ(csv->header()->join("|"), "id|name");
  EXPECT_EQ(csv->getRecordSet(0).asPtr<rt::Array>()->get(1).toString(), "a,b");
}

TEST_F(CsvFetch, AFailedFetchLeavesNoRecords) {
  auto csv = rt::make<Csv>(rt::make<rt::URLRequest>("data/missing.csv"));
  bool failed = false;
  csv->addEventListener("ioError", rt::Fn([&] { failed = true; }));
  runtime.advance(0);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(csv->getRecordSet(0).isNull());
}

TEST_F(CsvFetch, ACsvDroppedWhileFetchingIsFreed) {
  rt::Weak<Csv> weak;
  {
    auto csv = rt::make<Csv>(rt::make<rt::URLRequest>("data/items.csv"));
    weak = csv;
  }
  runtime.advance(0);
  // Checked after the loop has run, since the pending fetch may keep the Csv alive until it
  // completes, but no longer.
  EXPECT_FALSE(weak.lock());
}

}  // namespace
}  // namespace vfw::utils::csv
