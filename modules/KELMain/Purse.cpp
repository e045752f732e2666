/*
 * Keeps the gold and the last purchase under two keys of the saver. Loading checks each value on
 * its own, so one bad entry does not cost the other, and buying works on a copy that replaces the
 * purse once it is saved.
 */
#include "Purse.h"

#include <cmath>

#include "rt/core/Value.h"
#include "vfw/utils/Saver.h"

namespace kelmain {

namespace {
using vfw::utils::Saver;
constexpr const char* GOLD = "gold";
constexpr const char* LAST = "lastPurchase";
}  // namespace

void Purse::useLocalStore() {
  Saver::setAutoMode(1);
  Saver::setGlobalSite(SITE);
}

Purse Purse::load() {
  Purse purse;
  const rt::Value gold = Saver::getAuto(GOLD);
  // A missing, non-numeric, infinite or negative value leaves START_GOLD in place. A fraction is
  // cut off: 12.9 loads as 12.
  if (gold.isNumber() && std::isfinite(gold.toNumber()) && gold.toNumber() >= 0)
    purse.gold = static_cast<int64_t>(gold.toNumber());
  const rt::Value last = Saver::getAuto(LAST);
  if (last.isString()) purse.lastPurchase = last.toString();
  return purse;
}

bool Purse::buy(const std::string& name, int64_t price) {
  // A price equal to the gold is accepted and leaves 0. A negative price is refused because
  // subtracting it would add gold.
  if (price < 0 || price > gold) return false;
  // Saved first, so that a store failure leaves the purse as the store has it.
  Purse next = *this;
  next.gold -= price;
  next.lastPurchase = name;
  next.save();
  *this = next;
  return true;
}

void Purse::save() const {
  Saver::saveAuto(GOLD, rt::Value(static_cast<double>(gold)));
  Saver::saveAuto(LAST, rt::Value(lastPurchase));
}

}  // namespace kelmain
