// A map with identity keys: an object key is the object itself (not its text), a primitive key is
// its text form, as the runtime's dictionaries do. Entries keep insertion order.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "rt/core/Container.h"
#include "rt/core/Value.h"

namespace rt {

class Dictionary : public Container {
 public:
  RT_ACCEPTS_VISITORS

  using Entry = std::pair<Value, Value>;

  bool has(const Value& key) const;
  Value get(const Value& key) const;
  void set(const Value& key, Value value);
  bool remove(const Value& key);
  void clear();
  size_t size() const { return m_entries.size(); }
  const std::vector<Entry>& entries() const { return m_entries; }

 private:
  using Key = std::variant<const Object*, std::string>;
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return k.index() == 0 ? std::hash<const void*>()(std::get<0>(k))
                            : std::hash<std::string>()(std::get<1>(k));
    }
  };
  static Key keyOf(const Value& v);
  std::vector<Entry> m_entries;
  std::unordered_map<Key, size_t, KeyHash> m_index;
};

}  // namespace rt
