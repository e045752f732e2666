// The player's purse and last purchase, saved in the local store (site "kelmain") so that they
// are there after a restart. A first run starts with START_GOLD and no purchase.
#pragma once

#include <cstdint>
#include <string>

namespace kelmain {

class Purse {
 public:
  static constexpr int64_t START_GOLD = 1000;
  static constexpr const char* SITE = "kelmain";

  // Chooses the local store and the site for the saves; before any load or save.
  static void useLocalStore();
  // The saved purse, or a new one.
  static Purse load();

  // Takes the price and records the purchase, and saves both; false (and nothing changes) when
  // the gold does not reach the price.
  bool buy(const std::string& name, int64_t price);

  int64_t gold = START_GOLD;
  std::string lastPurchase;

 private:
  void save() const;
};

}  // namespace kelmain
