// The manager of CSV resources: filing one builds its static data tables at once (DM).
#pragma once

#include "common/manager/BaseResourceManager.h"
#include "vfw/utils/csv/Csv.h"

namespace common::manager {

class CsvManager : public BaseResourceManager {
 public:
  // Files the record, then has DM import it.
  void push(const rt::Ref<ResourceVo>& resource) override;
  // A new table decoded from the record's text, on each call; null when the record has no text.
  rt::Ref<vfw::utils::csv::Csv> getCSV(const std::string& id) const;
  // The table decoded from a resource's data; null when the data is not a text.
  static rt::Ref<vfw::utils::csv::Csv> decode(const rt::Value& text);
};

}  // namespace common::manager
