/*
 * Files CSV records and turns their text into tables. DM uses the same decode, so both read a
 * resource alike.
 */
#include "common/manager/CsvManager.h"

#include "common/manager/DM.h"
#include "rt/core/ClassBuilder.h"

namespace common::manager {

void CsvManager::push(const rt::Ref<ResourceVo>& resource) {
  BaseResourceManager::push(resource);
  DM::getInstance()->importVo(*resource);
}

rt::Ref<vfw::utils::csv::Csv> CsvManager::getCSV(const std::string& id) const {
  return decode(getData(id));
}

rt::Ref<vfw::utils::csv::Csv> CsvManager::decode(const rt::Value& text) {
  if (!text.isString()) return nullptr;
  auto csv = rt::make<vfw::utils::csv::Csv>();
  // The text must be set first: decode() works on this field and leaves the rows there for DM.
  csv->data = text;
  csv->decode();
  return csv;
}

namespace {
const rt::ClassRegistration registration = rt::describe<CsvManager>().base<BaseResourceManager>();
}  // namespace

}  // namespace common::manager
