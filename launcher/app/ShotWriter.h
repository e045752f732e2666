// Writes the headless run's screenshots behind the run: the frame's pixels are copied on the
// loop's thread (into a buffer of an earlier shot once there is one, which spares the memory's
// first-touch cost), then compressed and written to their file on a worker thread, so that a
// run that takes many screenshots is not held up by the PNG encoder. Each shot's completion
// comes back on the loop, in the order the shots were taken.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rt/gfx/BitmapData.h"
#include "rt/loop/Runtime.h"

namespace kelloader::app {

class ShotWriter {
 public:
  // Runs on the loop once the shot is in its file; `error` is empty then, else it says why not.
  using Done = std::function<void(const std::string& error)>;

  explicit ShotWriter(rt::Runtime& runtime);
  // Finishes every queued shot first (see finish).
  ~ShotWriter();
  ShotWriter(const ShotWriter&) = delete;
  ShotWriter& operator=(const ShotWriter&) = delete;

  // Queues the frame's pixels as they are now, to be written as the PNG file `path`.
  void write(const rt::BitmapData& frame, std::string path, Done done);
  // Runs `then` on the loop once every shot queued so far is done; at once when none is queued.
  void whenIdle(std::function<void()> then);
  // Waits for the queued shots and runs their completions here, for a run that has left its
  // loop.
  void finish();

 private:
  struct Job {
    // Rows of `width` 0xAARRGGBB pixels, colour not premultiplied.
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    bool transparent = false;
    std::string path;
  };

  // A buffer for `size` pixels: a written shot's, when one is spare.
  std::vector<uint32_t> takeBuffer(size_t size);

  void work();
  // On the loop: runs the completions of the shots written so far, in order.
  void deliver();

  rt::Runtime& m_runtime;
  int m_wakeFd = -1;
  rt::Runtime::TaskId m_watch = 0;
  // Loop thread only: the completions of the shots not yet delivered, oldest first, and what
  // waits for them all.
  std::deque<Done> m_waiting;
  std::deque<std::function<void()>> m_idleWaiters;
  // Shared with the worker, under the mutex: the shots still to write, and the outcome of each
  // one written (an empty text for success), in order.
  std::mutex m_mutex;
  std::condition_variable m_queued;
  std::condition_variable m_drained;
  std::deque<Job> m_pending;
  std::deque<std::string> m_results;
  std::vector<std::vector<uint32_t>> m_spare;
  bool m_writing = false;
  bool m_stopping = false;
  std::thread m_worker;
};

}  // namespace kelloader::app
