/*
 * Merges repeated requests by remembering them in static lists until the next enter-frame pass.
 * Each kind of request has its own list and its own handler, registered with EnterFrameDriver when
 * a request is accepted. The handler empties the list and removes itself, so the driver carries no
 * handler for a kind that has nothing pending. For lastRun the handler also calls the queued
 * functions in order before clearing.
 */
#include "vfw/utils/Oncer.h"

#include <algorithm>
#include <unordered_set>

#include "vfw/driver/EnterFrameDriver.h"

namespace vfw::utils {

namespace {

using vfw::driver::EnterFrameDriver;

std::unordered_set<std::string>& runnableDic() {
  static std::unordered_set<std::string> names;
  return names;
}

std::vector<rt::Fn>& firstRunDic() {
  static std::vector<rt::Fn> done;
  return done;
}

// The last-run queue in order of first request, and each entry's arguments.
std::vector<rt::Fn>& lastRunDic() {
  static std::vector<rt::Fn> queue;
  return queue;
}

// Entry i belongs to function i of lastRunDic, so both lists must be pushed to and cleared
// together.
std::vector<std::vector<rt::Value>>& lastRunParaDic() {
  static std::vector<std::vector<rt::Value>> para;
  return para;
}

bool contains(const std::vector<rt::Fn>& list, const rt::Fn& func) {
  return std::find(list.begin(), list.end(), func) != list.end();
}

}  // namespace

bool Oncer::runnable(const std::string& name) {
  if (!runnableDic().insert(name).second) return false;
  EnterFrameDriver::getIns()->regist(rt::Fn(&Oncer::runnableEnterFrameHandler));
  return true;
}

void Oncer::firstRun(const rt::Fn& func) {
  if (contains(firstRunDic(), func)) return;
  func.call();
  firstRunDic().push_back(func);
  EnterFrameDriver::getIns()->regist(rt::Fn(&Oncer::firstRunEnterFrameHandler));
}

void Oncer::lastRun(const rt::Fn& func, std::vector<rt::Value> para) {
  if (contains(lastRunDic(), func)) return;
  lastRunDic().push_back(func);
  lastRunParaDic().push_back(std::move(para));
  EnterFrameDriver::getIns()->regist(rt::Fn(&Oncer::lastRunEnterFrameHandler));
}

void Oncer::runnableEnterFrameHandler() {
  runnableDic().clear();
  EnterFrameDriver::getIns()->remove(rt::Fn(&Oncer::runnableEnterFrameHandler));
}

void Oncer::firstRunEnterFrameHandler() {
  firstRunDic().clear();
  EnterFrameDriver::getIns()->remove(rt::Fn(&Oncer::firstRunEnterFrameHandler));
}

void Oncer::lastRunEnterFrameHandler() {
  // The length is read again at every step: a function queued by a running one runs in this walk.
  for (size_t i = 0; i < lastRunDic().size(); ++i) {
    // Function and arguments are copied because the call may queue more, and a growing vector
    // would invalidate references into it.
    const rt::Fn func = lastRunDic()[i];
    const std::vector<rt::Value> para = lastRunParaDic()[i];
    func.call(para);
  }
  // Cleared only after the walk: a function that requests itself while running is still found in
  // the queue and not added again, which would otherwise keep the loop going forever.
  lastRunDic().clear();
  lastRunParaDic().clear();
  EnterFrameDriver::getIns()->remove(rt::Fn(&Oncer::lastRunEnterFrameHandler));
}

}  // namespace vfw::utils
