// The static data manager: every CSV resource filed with the CSV manager becomes a lookup table
// here, keyed by its first column and, when the resource's `param` asks for it, by further key
// columns (a tree of objects with the records at its leaves). Lookups can copy a record's columns
// straight into the matching fields of an object, converted to each field's declared type.
//
// Table layout: the first line holds the column names, the second is skipped, every further line
// is a row. All values are texts.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "common/manager/StaticTable.h"
#include "common/net/resource/ResourceVo.h"
#include "rt/core/PlainObject.h"
#include "vfw/utils/core/Singleton.h"

namespace common::manager {

class DM : public vfw::utils::core::Singleton {
 public:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  // Main key to entry: the record (one key column) or the branch of further keys.
  using Table = StaticTable;
  using Pool = std::unordered_map<std::string, Table, TextHash, std::equal_to<>>;

  static rt::Ref<DM> getInstance();
  static const Pool& POOL() { return getInstance()->pool; }

  // Looks up a record, a branch or a column: `key` (turned into text) is one key or several
  // joined by ","; a missing table or main key gives null, a missing further key stops the walk
  // where it is (each with its trace line). With `inject`, the found object's properties named
  // like the object's declared fields are assigned to them.
  static rt::Value get(std::string_view resourceId, const rt::Value& key,
                       rt::Object* inject = nullptr);

  // Builds the table of a "csv" record from its text (through the CSV manager) and stores it under
  // the record's id, replacing an earlier one; any other type is refused with a trace line.
  void importVo(const common::net::resource::ResourceVo& r);

  // Resource id to table.
  Pool pool;

 private:
  rt::Value lookup(std::string_view resourceId, std::string_view key, rt::Object* inject) const;
  static void injectInto(rt::Object& target, const rt::Value& found, std::string_view resourceId,
                         std::string_view key);
};

}  // namespace common::manager
