// Everything a URLLoader told its listeners, for tests.
#pragma once

#include <string>
#include <vector>

#include "rt/net/HTTPStatusEvent.h"
#include "rt/net/IOErrorEvent.h"
#include "rt/net/ProgressEvent.h"
#include "rt/net/URLLoader.h"

struct LoadRecord {
  std::vector<std::string> events;  // types in order, progress events collapsed into one entry
  std::vector<uint64_t> progress;   // bytesLoaded of each progress event
  uint64_t lastTotal = 0;
  int status = 0;
  int errorID = 0;
  std::string errorText;
  bool done = false;

  explicit LoadRecord(rt::URLLoader& loader) {
    auto note = [this](const std::string& type) {
      // A type is left out only when it is a progress event directly after another one: open,
      // progress, progress, complete is kept as open, progress, complete, while a repeated
      // complete would show twice.
      if (events.empty() || events.back() != type || type != rt::ProgressEvent::PROGRESS)
        events.push_back(type);
    };
    loader.addEventListener(rt::Event::OPEN, [note](rt::Event&) { note(rt::Event::OPEN); });
    loader.addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, [this, note](rt::HTTPStatusEvent& e) {
      note(e.type());
      status = e.status();
    });
    loader.addEventListener(rt::ProgressEvent::PROGRESS, [this, note](rt::ProgressEvent& e) {
      note(e.type());
      progress.push_back(e.bytesLoaded());
      lastTotal = e.bytesTotal();
    });
    // complete and ioError are the two final events, and either one sets done, which the tests
    // wait for. errorID is written only on ioError, so done with errorID 0 means that the load
    // completed.
    loader.addEventListener(rt::Event::COMPLETE, [this, note](rt::Event& e) {
      note(e.type());
      done = true;
    });
    loader.addEventListener(rt::IOErrorEvent::IO_ERROR, [this, note](rt::IOErrorEvent& e) {
      note(e.type());
      errorID = e.errorID();
      errorText = e.text();
      done = true;
    });
  }
};
