/*
 * Carries one load from its request to its callbacks. load stores the callbacks under a new load
 * number and calls doLoad, where a loader kind attaches the three handlers to its platform object;
 * the events of that object then run the matching callback. Completion and error finish with
 * removeHandler, but only while the load number is still the one they began with.
 */
#include "vfw/net/base/VeLoader.h"

#include "rt/core/ClassBuilder.h"
#include "rt/core/Trace.h"
#include "rt/loop/Runtime.h"
#include "rt/net/IOErrorEvent.h"
#include "rt/net/ProgressEvent.h"

namespace vfw::net::base {

void VeLoader::load(const std::string& src, rt::Fn onComplete, rt::Fn onProgress, rt::Fn onError) {
  // Counted before doLoad, because failLater, which doLoad may call, records the number.
  ++m_loadNumber;
  _onComplete = std::move(onComplete);
  _onProgress = std::move(onProgress);
  _onError = std::move(onError);
  _src = src;
  doLoad();
}

void VeLoader::completeHandler(rt::Event&) {
  if (!_onComplete) return;
  // The callback may drop the last other reference to this loader, whose members are still used
  // afterwards.
  rt::Ref<VeLoader> self = rt::ref(this);
  const uint64_t load = m_loadNumber;
  // The copy keeps the function alive while it runs, since a load started inside it overwrites
  // _onComplete.
  rt::Fn callback = _onComplete;
  callback();
  if (load == m_loadNumber) removeHandler();
}

void VeLoader::errorHandler(rt::IOErrorEvent& event) {
  rt::Ref<VeLoader> self = rt::ref(this);
  const std::string platformText = event.text();
  rt::trace("加载" + _src + "出错!:" + platformText);
  // The platform's text appears twice in the result: "E" for the source "a" becomes "E|加载a出错!:E".
  event.setText(event.text() + "|加载" + _src + "出错!:" + platformText);
  const uint64_t load = m_loadNumber;
  if (rt::Fn callback = _onError) callback(rt::Value(&event));
  if (load == m_loadNumber) removeHandler();
}

void VeLoader::progressHandler(rt::ProgressEvent& event) {
  _bytesLoaded = static_cast<int32_t>(event.bytesLoaded());
  _bytesTotal = static_cast<int32_t>(event.bytesTotal());
  if (rt::Fn callback = _onProgress) callback();
}

void VeLoader::removeHandler() {
  _onComplete = nullptr;
  _onProgress = nullptr;
  _onError = nullptr;
}

void VeLoader::listenTo(rt::EventDispatcher& target) {
  target.addEventListener(rt::Event::COMPLETE, rt::Fn::weak(this, &VeLoader::completeHandler));
  target.addEventListener(rt::ProgressEvent::PROGRESS,
                          rt::Fn::weak(this, &VeLoader::progressHandler));
  target.addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Fn::weak(this, &VeLoader::errorHandler));
}

void VeLoader::stopListening(rt::EventDispatcher& target) {
  target.removeEventListener(rt::Event::COMPLETE, rt::Fn::weak(this, &VeLoader::completeHandler));
  target.removeEventListener(rt::ProgressEvent::PROGRESS,
                             rt::Fn::weak(this, &VeLoader::progressHandler));
  target.removeEventListener(rt::IOErrorEvent::IO_ERROR,
                             rt::Fn::weak(this, &VeLoader::errorHandler));
}

void VeLoader::failLater(rt::EventDispatcher& target, const std::string& text) {
  rt::Ref<VeLoader> self = rt::ref(this);
  rt::Ref<rt::EventDispatcher> dispatcher = rt::ref(&target);
  const uint64_t load = m_loadNumber;
  // The closure holds strong references, so loader and target both last until the next turn.
  // Dispatching on the target lets the notice arrive at errorHandler the way a platform error
  // does.
  rt::Runtime::current().post([self, dispatcher, load, text] {
    if (load == self->m_loadNumber)
      dispatcher->dispatchEvent(
          rt::make<rt::IOErrorEvent>(rt::IOErrorEvent::IO_ERROR, text, rt::IOErrorEvent::READ));
  });
}

namespace {
const rt::ClassRegistration registration = rt::describe<VeLoader>().noFactory();
}  // namespace

}  // namespace vfw::net::base
