/*
 * Loads URLs through a URLLoader from local servers, nginx for ordinary answers and FaultServer
 * for broken ones, and checks the events, the data and the connections used. A test attaches a
 * LoadRecord or listeners first, starts the load, then turns the Runtime's loop until the result
 * is in and compares what was gathered. nginx is shared by the whole suite, so tests that read its
 * access log first note how much of it was already there. The timeout test moves the Runtime's
 * clock by hand instead of waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "BigBody.h"
#include "FaultServer.h"
#include "LoadRecord.h"
#include "rt/core/ByteArray.h"
#include "rt/loop/Runtime.h"
#include "rt/net/HttpClient.h"
#include "rt/net/URLLoader.h"
#include "rt/net/URLRequest.h"
#include "support/NginxServer.h"

namespace {

using rt::IOErrorEvent;

class HttpLoadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Files under /paced/ come at 10 MB/s per connection, so that transfers started together
    // overlap for long enough to be seen running side by side on a loaded machine.
    testsupport::NginxOptions options;
    // The rewrite strips the prefix, so /paced/big.bin serves the same file as /big.bin; break
    // keeps the request in this location, where limit_rate applies.
    options.serverDirectives =
        "location /paced/ { limit_rate 10m; rewrite ^/paced/(.*)$ /$1 break; }";
    nginx = new testsupport::NginxServer(options);
    nginx->put("hello.txt", "hello, world");
    nginx->put("big.bin", bigBody());
  }
  static void TearDownTestSuite() {
    delete nginx;
    nginx = nullptr;
  }

  // Loads `url` and waits (in real time, bounded) for its final event.
  LoadRecord load(rt::URLLoader& loader, const std::string& url,
                  int64_t timeoutMs = rt::URLRequest::DEFAULT_TIMEOUT_MS) {
    LoadRecord record(loader);
    auto request = rt::make<rt::URLRequest>(url);
    request->timeoutMs = timeoutMs;
    loader.load(request);
    // EXPECT, because a fatal ASSERT works only in functions returning void. If the wait gives up,
    // the record comes back with done false and errorID 0.
    EXPECT_TRUE(runtime.runUntil([&] { return record.done; })) << url;
    return record;
  }

  static testsupport::NginxServer* nginx;
  rt::Runtime runtime;
};

testsupport::NginxServer* HttpLoadTest::nginx = nullptr;

TEST_F(HttpLoadTest, AnswersAndStatusesOutside2xx) {
  struct Case {
    std::string path;
    int status;
    int errorID;  // 0: complete
  } cases[] = {
      {"/hello.txt", 200, 0},
      {"/missing.txt", 404, IOErrorEvent::HTTP_STATUS},
      {"/status/500", 500, IOErrorEvent::HTTP_STATUS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto loader = rt::make<rt::URLLoader>();
    LoadRecord r = load(*loader, nginx->url(c.path));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.errorID, c.errorID);
    if (c.errorID == 0) {
      // An exact list is possible because LoadRecord merges neighbouring progress events, however
      // many pieces the 12 bytes came in.
      EXPECT_EQ(r.events, (std::vector<std::string>{"open", "httpStatus", "progress", "complete"}));
      EXPECT_EQ(loader->data().toString(), "hello, world");
      EXPECT_EQ(loader->bytesLoaded(), 12u);
      EXPECT_EQ(loader->bytesTotal(), 12u);
    } else {
      EXPECT_EQ(r.events.front(), "open");
      EXPECT_EQ(r.events.back(), "ioError");
      EXPECT_NE(r.errorText.find(std::to_string(c.status)), std::string::npos) << r.errorText;
      // The body of an error answer is not handed over as data.
      EXPECT_TRUE(loader->data().isUndefined());
    }
  }
}

TEST_F(HttpLoadTest, BytesArriveWithProgressAndTheirTotal) {
  auto loader = rt::make<rt::URLLoader>();
  loader->setDataFormat(rt::URLLoader::DataFormat::Binary);
  LoadRecord r = load(*loader, nginx->url("/big.bin"));
  ASSERT_EQ(r.errorID, 0) << r.errorText;
  auto bytes = loader->data().as<rt::ByteArray>();
  ASSERT_TRUE(bytes);
  // Compared with the file nginx serves from disk. Inserting into a temporary stream yields the
  // ostringstream itself, so str() can be called on the result.
  const std::string expected =
      (std::ostringstream() << std::ifstream(nginx->root() / "big.bin").rdbuf()).str();
  EXPECT_EQ(std::string(bytes->bytes().begin(), bytes->bytes().end()), expected);
  EXPECT_EQ(r.lastTotal, expected.size());
  // Counts may repeat but not fall, and the last one is the full size.
  EXPECT_TRUE(std::is_sorted(r.progress.begin(), r.progress.end()));
  EXPECT_EQ(r.progress.back(), expected.size());
}

TEST_F(HttpLoadTest, SequentialRequestsReuseOneConnection) {
  auto loader = rt::make<rt::URLLoader>();
  const std::string before = nginx->accessLog();
  // The query tells the requests apart in the log while nginx still serves hello.txt.
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(load(*loader, nginx->url("/hello.txt?n=" + std::to_string(i))).errorID, 0);
  std::istringstream log(nginx->accessLog().substr(before.size()));
  std::string connection, first;
  int lines = 0;
  for (std::string line; std::getline(log, line); ++lines) {
    // A log line starts with its connection: "7 200 /hello.txt?n=0" gives "7".
    connection = line.substr(0, line.find(' '));
    if (first.empty()) first = connection;
    EXPECT_EQ(connection, first) << line;
  }
  // Without this count an empty log would pass, as the loop would compare nothing.
  EXPECT_EQ(lines, 3);
}

// Transfers started in one call run side by side, each on a connection of its own, even when one
// of them finds a cached connection free and the server could send its whole body at once; and no
// turn of the loop takes a large share of a body while they run together.
TEST_F(HttpLoadTest, TransfersStartedTogetherRunSideBySide) {
  // Leaves a finished connection behind for one of the four transfers to find.
  auto warm = rt::make<rt::URLLoader>();
  ASSERT_EQ(load(*warm, nginx->url("/hello.txt")).errorID, 0);
  rt::HttpClient::of(runtime).setMaxHostConnections(4);
  // Taken after the warm-up load, so that its log line is not counted.
  const size_t before = nginx->accessLog().size();
  std::vector<rt::Ref<rt::URLLoader>> loaders;
  // Held by pointer because each record's listeners capture its address, which must not change as
  // the vector grows.
  std::vector<std::unique_ptr<LoadRecord>> records;
  for (int i = 0; i < 4; ++i) {
    loaders.push_back(rt::make<rt::URLLoader>());
    records.push_back(std::make_unique<LoadRecord>(*loaders.back()));
  }
  // The bytes each transfer had at its progress events while all four were running: a transfer
  // left alone may take more per turn.
  std::vector<std::vector<uint64_t>> together(4);
  const auto allRunning = [&] {
    return std::none_of(records.begin(), records.end(), [](const auto& r) { return r->done; });
  };
  for (int i = 0; i < 4; ++i) {
    loaders[i]->addEventListener(rt::ProgressEvent::PROGRESS, [&, i](rt::ProgressEvent& e) {
      if (allRunning()) together[i].push_back(e.bytesLoaded());
    });
    loaders[i]->load(rt::make<rt::URLRequest>(nginx->url("/paced/big.bin?n=" + std::to_string(i))));
  }
  ASSERT_TRUE(runtime.runUntil([&] {
    return std::all_of(records.begin(), records.end(), [](const auto& r) { return r->done; });
  }));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(records[i]->errorID, 0) << records[i]->errorText;
    ASSERT_FALSE(records[i]->progress.empty());
    EXPECT_EQ(records[i]->progress.back(), BIG_BODY_SIZE);
    ASSERT_FALSE(together[i].empty()) << "transfer " << i << " started after another had ended";
    // The first count is itself a step from zero: counts 100, 250 and 300 give steps 100, 150 and
    // 50, so the largest is 150. A falling count would wrap to a huge unsigned step and fail as
    // well.
    uint64_t largestStep = together[i].front();
    for (size_t k = 1; k < together[i].size(); ++k)
      largestStep = std::max(largestStep, together[i][k] - together[i][k - 1]);
    EXPECT_LE(largestStep, BIG_BODY_SIZE / 6) << "transfer " << i;
  }
  std::istringstream log(nginx->accessLog().substr(before));
  std::set<std::string> connections;
  // Reads three fields per line, so it stays in step only while each log line has exactly three,
  // with no spaces inside them.
  for (std::string connection, status, uri; log >> connection >> status >> uri;)
    connections.insert(connection);
  EXPECT_EQ(connections.size(), 4u);
}

TEST_F(HttpLoadTest, BrokenTransfersAreIoErrors) {
  FaultServer shortBody(runtime, FaultServer::Fault::ShortBody);
  FaultServer reset(runtime, FaultServer::Fault::Reset);
  int refusedPort;
  {
    FaultServer closed(runtime, FaultServer::Fault::Silent);
    refusedPort = std::stoi(closed.url("").substr(17));
  }
  // The last case uses .invalid, a reserved domain that does not resolve, so the failure comes
  // from the name lookup.
  struct Case {
    std::string url;
    int errorID;
  } cases[] = {
      {shortBody.url("/file"), IOErrorEvent::TRUNCATED},
      {reset.url("/file"), IOErrorEvent::RESET},
      {"http://127.0.0.1:" + std::to_string(refusedPort) + "/file", IOErrorEvent::CONNECT},
      {"http://no-such-host.invalid/file", IOErrorEvent::DNS},
  };
  for (const Case& c : cases) {
    auto loader = rt::make<rt::URLLoader>();
    LoadRecord r = load(*loader, c.url);
    EXPECT_EQ(r.errorID, c.errorID) << c.url << ": " << r.errorText;
    EXPECT_EQ(r.events.back(), "ioError") << c.url;
    // find() returns end() when there is no "complete", which makes the distance 0.
    EXPECT_EQ(r.events.end() - std::find(r.events.begin(), r.events.end(), "complete"), 0) << c.url;
  }
}

// A range header whose start overflows every integer is read as no range, and the load completes.
TEST_F(HttpLoadTest, ARangeStartTooLargeForAnIntegerIsNoRange) {
  FaultServer hugeRange(runtime, FaultServer::Fault::HugeRange);
  auto loader = rt::make<rt::URLLoader>();
  LoadRecord r = load(*loader, hugeRange.url("/file"));
  EXPECT_EQ(r.errorID, 0) << r.errorText;
  EXPECT_EQ(r.events.back(), "complete");
  EXPECT_EQ(loader->data().toString(), "0123456789");
}

TEST_F(HttpLoadTest, ASilentServerTimesOutOnTheRuntimeClock) {
  FaultServer silent(runtime, FaultServer::Fault::Silent);
  auto loader = rt::make<rt::URLLoader>();
  LoadRecord r(*loader);
  auto request = rt::make<rt::URLRequest>(silent.url("/slow"));
  request->timeoutMs = 5000;
  loader->load(request);
  // The request must have reached the server before the clock moves, so that what times out is the
  // wait for an answer.
  ASSERT_TRUE(runtime.runUntil([&] { return silent.requests() == 1; }));
  // 4999 + 1 lands exactly on the 5000 ms limit, which also shows that runUntil has not moved this
  // clock.
  runtime.advance(4999);
  EXPECT_FALSE(r.done);
  runtime.advance(1);
  EXPECT_TRUE(r.done);
  EXPECT_EQ(r.errorID, IOErrorEvent::TIMEOUT);
  EXPECT_NE(r.errorText.find("/slow"), std::string::npos) << r.errorText;
}

TEST_F(HttpLoadTest, CloseStopsEveryFurtherEventAndADroppedLoaderFinishes) {
  auto closed = rt::make<rt::URLLoader>();
  LoadRecord closedRecord(*closed);
  closed->load(rt::make<rt::URLRequest>(nginx->url("/big.bin")));
  closed->close();
  EXPECT_FALSE(closed->loading());

  bool completed = false;
  {
    // The only handle ends with this block, so the load itself has to keep the loader alive until
    // it completes.
    auto dropped = rt::make<rt::URLLoader>();
    dropped->addEventListener(rt::Event::COMPLETE, [&completed](rt::Event&) { completed = true; });
    dropped->load(rt::make<rt::URLRequest>(nginx->url("/hello.txt")));
  }
  // The second load also serves as the wait: by the time it completes, the loop has had turns in
  // which the closed one could have reported.
  ASSERT_TRUE(runtime.runUntil([&] { return completed; }));
  EXPECT_TRUE(closedRecord.events.empty());
}

TEST_F(HttpLoadTest, AListenerMayStartTheNextLoadFromComplete) {
  auto loader = rt::make<rt::URLLoader>();
  int completes = 0;
  loader->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) {
    // Starts the second and third loads from inside the event, so the loader must already accept a
    // new load while complete is being delivered. The lambda captures the handle by reference, so
    // the listener does not keep its own loader alive.
    if (++completes < 3) loader->load(rt::make<rt::URLRequest>(nginx->url("/hello.txt")));
  });
  loader->load(rt::make<rt::URLRequest>(nginx->url("/hello.txt")));
  ASSERT_TRUE(runtime.runUntil([&] { return completes == 3; }));
  EXPECT_FALSE(loader->loading());
}

}  // namespace
