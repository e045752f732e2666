// The main module's loading queue: reads the resource list (SysSetting::configFileSrc), loads its
// records one after another with the loader their type calls for, files each loaded record with
// the resource registry and reports when the list is done. A record that fails is tried again up
// to SysSetting::maxRetry times, then marked failed and left out; the queue goes on.
//
// List format: <config><res src="data/shop.csv" crypto="1" param="1"/> ...</config>, with the
// optional attributes id and type (else taken from the file name), crypto and binaryMode ("1" or
// "true"), param and team.
#pragma once

#include <string>
#include <vector>

#include "common/net/resource/ResourceVo.h"
#include "rt/core/Fn.h"
#include "rt/core/Object.h"
#include "vfw/net/base/VeLoader.h"

namespace kelmain {

class ResourceQueue : public rt::Object {
 public:
  // A queue let go of before its list is done (its module unloading) stops the load in flight.
  ~ResourceQueue() override;

  // Loads the list, then every record in it; `onDone` is called once with (loaded, failed).
  void start(rt::Fn onDone);

  const std::vector<rt::Ref<common::net::resource::ResourceVo>>& records() const {
    return m_records;
  }

 private:
  void onListLoaded();
  void onListFailed(const rt::Value& error);
  void loadNext();
  void onRecordLoaded();
  void onRecordFailed(const rt::Value& error);
  void finish();

  rt::Fn m_onDone;
  rt::Ref<vfw::net::base::VeLoader> m_loader;  // the load in flight; null once the list is done
  std::vector<rt::Ref<vfw::net::base::VeLoader>> m_moduleLoaders;
  std::vector<rt::Ref<common::net::resource::ResourceVo>> m_records;
  size_t m_next = 0;
  int m_loaded = 0;
  int m_failed = 0;
};

}  // namespace kelmain
