// What the shop sells: the rows of the static data table "shop" (columns id, name, level, base),
// priced by the parameter expression "shop.priceFormula" over the variables base, level and
// discount (the parameter "shop.discount", 1 when unset), rounded to whole gold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelmain {

struct ShopItem {
  std::string id;
  std::string name;
  double level = 0;
  double base = 0;
  int64_t price = 0;
};

class ShopCatalog {
 public:
  static constexpr const char* TABLE = "shop";
  static constexpr const char* PRICE_FORMULA = "shop.priceFormula";
  static constexpr const char* DISCOUNT = "shop.discount";

  // The table's items in the order of their numeric ids; none when the table is not loaded.
  static std::vector<ShopItem> items();
  // The formula's value for the item, rounded; the base price when the formula does not parse
  // or gives no finite value that is at least 0.
  static int64_t price(const std::string& formula, double base, double level, double discount);
  // The price as the shop shows it: the amount and "金币" in the price colour.
  static std::string priceText(int64_t price);
};

}  // namespace kelmain
