/*
 * Works through the resource list as a chain of callbacks with one load in flight at a time. The
 * list's arrival fills m_records, and m_next marks the record being loaded. Each outcome either
 * moves m_next on or leaves it for another try, then calls loadNext(), which ends in finish()
 * after the last record. A missing or unreadable list also ends in finish(), so the caller still
 * gets its report.
 */
#include "ResourceQueue.h"

#include "common/manager/RM.h"
#include "common/net/resource/ResourceType.h"
#include "common/utils/SysSetting.h"
#include "rt/codec/XML.h"
#include "rt/core/Trace.h"

namespace kelmain {

namespace {

using common::net::resource::ResourceType;
using common::net::resource::ResourceVo;

// The comparison is exact: "TRUE" or "yes" counts as false, as does an absent attribute.
bool flag(const rt::XML& element, const char* name) {
  const std::string v = element.attribute(name);
  return v == "1" || v == "true";
}

rt::Ref<ResourceVo> recordOf(const rt::XML& element) {
  auto record = rt::make<ResourceVo>(element.attribute("src"));
  // Optional attributes are copied only when present, so that an absent one leaves the record's
  // own default instead of an empty text.
  if (element.hasAttribute("id")) record->id = rt::Value(element.attribute("id"));
  if (element.hasAttribute("type")) record->type = rt::Value(element.attribute("type"));
  if (element.hasAttribute("param")) record->param = rt::Value(element.attribute("param"));
  if (element.hasAttribute("team")) record->team = rt::Value(element.attribute("team"));
  record->crypto = flag(element, "crypto");
  record->binaryMode = flag(element, "binaryMode");
  return record;
}

}  // namespace

ResourceQueue::~ResourceQueue() {
  // m_loader is null before start() and after finish(), when there is nothing to stop.
  if (m_loader) m_loader->stopLoad();
}

void ResourceQueue::start(rt::Fn onDone) {
  m_onDone = std::move(onDone);
  m_loader = ResourceType::createLoader(ResourceType::XML);
  m_loader->load(common::utils::SysSetting::configFileSrc,
                 rt::Fn::weak(this, &ResourceQueue::onListLoaded), nullptr,
                 rt::Fn::weak(this, &ResourceQueue::onListFailed));
}

void ResourceQueue::onListLoaded() {
  try {
    // If parsing throws, no record has been added yet, and loadNext() below finishes at once with
    // 0 loaded and 0 failed.
    auto list = rt::XML::parse(m_loader->getData().toString());
    for (const auto& element : list->elements("res")) m_records.push_back(recordOf(*element));
  } catch (const std::exception& e) {
    rt::trace("[KELMain] resource list unreadable:", e.what());
  }
  loadNext();
}

void ResourceQueue::onListFailed(const rt::Value&) {
  rt::trace("[KELMain] no resource list", common::utils::SysSetting::configFileSrc);
  finish();
}

void ResourceQueue::loadNext() {
  if (m_next >= m_records.size()) return finish();
  const ResourceVo& record = *m_records[m_next];
  m_loader = ResourceType::createLoader(record.typeText(), record.crypto, record.binaryMode);
  m_loader->load(record.src.toString(), rt::Fn::weak(this, &ResourceQueue::onRecordLoaded), nullptr,
                 rt::Fn::weak(this, &ResourceQueue::onRecordFailed));
}

void ResourceQueue::onRecordLoaded() {
  rt::Ref<ResourceVo> record = m_records[m_next];
  try {
    record->setData(m_loader->getData());
    common::manager::RM::getInstance()->add(record);
    // The next record replaces m_loader, so a SWF's loader is also kept here to live as long as
    // the queue.
    if (record->typeText() == ResourceType::SWF) m_moduleLoaders.push_back(m_loader);
    ++m_loaded;
  } catch (const std::exception& e) {
    // Data the registry cannot take (an undecodable encrypted text, a picture that is not one).
    rt::trace("[KELMain] resource refused", record->src.toString(), e.what());
    // Refused data is not tried again, unlike a failed load: the record is emptied, marked and
    // passed over.
    record->removeData();
    record->failed = true;
    ++m_failed;
  }
  ++m_next;
  loadNext();
}

void ResourceQueue::onRecordFailed(const rt::Value&) {
  ResourceVo& record = *m_records[m_next];
  // The count is compared before it is raised. Starting from 0 with maxRetry 2, the tests see 0, 1
  // and 2, which makes three attempts in all. m_next stays put, so loadNext() takes the same
  // record.
  if (record.retryCount++ < common::utils::SysSetting::maxRetry) return loadNext();
  rt::trace("[KELMain] resource failed", record.src.toString());
  record.failed = true;
  ++m_failed;
  ++m_next;
  loadNext();
}

void ResourceQueue::finish() {
  m_loader = nullptr;
  rt::trace("[KELMain] resources loaded", m_loaded, "failed", m_failed);
  // The callback is taken out of the member before the call, so a second finish() would have
  // nothing to report to.
  rt::Fn done = std::exchange(m_onDone, nullptr);
  if (done) done(m_loaded, m_failed);
}

}  // namespace kelmain
