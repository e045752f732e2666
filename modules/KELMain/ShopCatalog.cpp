/*
 * Turns the loaded "shop" table into priced, sorted items. items() reads the table, the formula
 * and the discount afresh on each call, so a shop opened later sees changed parameters, and passes
 * each row through price(). No price comes out negative.
 */
#include "ShopCatalog.h"

#include <algorithm>
#include <cmath>

#include "common/center/ParaCenter.h"
#include "common/manager/DM.h"
#include "rt/core/NumberText.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Trace.h"
#include "vfw/utils/Paster.h"
#include "vfw/utils/math/parser/Parser.h"

namespace kelmain {

namespace {

using common::center::ParaCenter;

double numberParameter(const char* name, double fallback) {
  // An unset parameter and one that is no finite number both give the fallback, so a mistyped
  // discount acts as 1.
  if (!ParaCenter::hasValue(name)) return fallback;
  const double v = ParaCenter::getValue(name).toNumber();
  return std::isfinite(v) ? v : fallback;
}

}  // namespace

std::vector<ShopItem> ShopCatalog::items() {
  std::vector<ShopItem> out;
  const auto& pool = common::manager::DM::POOL();
  auto table = pool.find(TABLE);
  if (table == pool.end()) return out;
  const std::string formula =
      ParaCenter::hasValue(PRICE_FORMULA) ? ParaCenter::getValue(PRICE_FORMULA).toString() : "base";
  const double discount = numberParameter(DISCOUNT, 1);
  for (const auto& [key, record] : table->second) {
    ShopItem item;
    item.id = key;
    item.name = record->get("name").toString();
    item.level = record->get("level").toNumber();
    item.base = record->get("base").toNumber();
    item.price = price(formula, item.base, item.level, discount);
    out.push_back(std::move(item));
  }
  // Ids are texts but are compared as numbers, so "9" comes before "10"; text order would reverse
  // them.
  std::sort(out.begin(), out.end(), [](const ShopItem& a, const ShopItem& b) {
    return rt::Value(a.id).toNumber() < rt::Value(b.id).toNumber();
  });
  return out;
}

int64_t ShopCatalog::price(const std::string& formula, double base, double level, double discount) {
  // The names here and the values given to eval() below are matched by position, so both lists
  // must change together.
  vfw::utils::math::parser::Parser parser({"base", "level", "discount"});
  auto tokens = parser.parse(formula);
  const double v = parser.success
                       ? vfw::utils::math::parser::Parser::eval(tokens, {base, level, discount})
                       : base;
  if (!std::isfinite(v) || v < 0) {
    rt::trace("[KELMain] price formula gives", rt::numberToString(v), "for base",
              rt::numberToString(base));
    // With base 80, a formula result of -5 gives 80; with base -3 it gives 0.
    return static_cast<int64_t>(std::llround(std::max(base, 0.0)));
  }
  // Halves round away from zero: 84.5 becomes 85.
  return static_cast<int64_t>(std::llround(v));
}

std::string ShopCatalog::priceText(int64_t price) {
  // The result carries colour markup, so it belongs in fields that take HTML text, as in ShopRow.
  return vfw::utils::Paster::font(std::to_string(price) + " 金币", rt::Value("#B8741A"));
}

}  // namespace kelmain
