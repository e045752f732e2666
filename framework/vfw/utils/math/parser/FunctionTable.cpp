#include "vfw/utils/math/parser/FunctionTable.h"

#include <cmath>

#include "rt/core/Random.h"

namespace vfw::utils::math::parser {

namespace {

// a × (a-1) × … × 2 for the whole part a; a itself when it is 1 or less. The product is
// infinite from 171 on, where the loop stops, so a huge argument cannot keep it busy.
double factorial(double x) {
  double a = std::floor(x);
  if (!(a > 1)) return a;
  double product = 1;
  for (double i = a; i > 1 && std::isfinite(product); i -= 1) product *= i;
  return product;
}

// The nearest whole number, halves up. Taking the fraction as x - floor(x) is exact, unlike
// floor(x + 0.5), whose sum rounds 0.49999999999999994 up to 1.
double roundHalfUp(double x) {
  const double whole = std::floor(x);
  return x - whole >= 0.5 ? whole + 1 : whole;
}

double flag(bool b) {
  return b ? 1 : 0;
}

}  // namespace

int32_t binaryPriority(uint32_t index) {
  switch (index) {
    case Or:
    case And:
      return 0;
    case Gt:
    case Ge:
    case Lt:
    case Le:
    case Eq:
    case Ne:
      return 1;
    case Add:
    case Sub:
      return 2;
    case Mul:
      return 3;
    case Div:
    case Mod:
      return 4;
    default:
      return kFunctionPriority;  // "^" and the functions
  }
}

double applyUnary(uint32_t index, double a) {
  switch (index) {
    case 0:
      return std::sin(a);
    case 1:
      return std::cos(a);
    case 2:
      return std::tan(a);
    case 3:
      return std::asin(a);
    case 4:
      return std::acos(a);
    case 5:
      return std::atan(a);
    case 6:
      return std::sqrt(a);
    case 7:
      return std::log(a);
    case 8:
      return std::fabs(a);
    case 9:
      return std::ceil(a);
    case 10:
      return std::floor(a);
    case 11:
      return roundHalfUp(a);
    case 12:
      return rt::random() * a;
    case 13:
      return factorial(a);
    default:
      return a == 1 ? 0 : a == 0 ? 1 : a;  // "!"
  }
}

double applyBinary(uint32_t index, double a, double b) {
  switch (index) {
    case Min:
      return std::isnan(a) || std::isnan(b) ? NAN : std::fmin(a, b);
    case Max:
      return std::isnan(a) || std::isnan(b) ? NAN : std::fmax(a, b);
    case Pyt:
      return std::sqrt(a * a + b * b);
    case Add:
      return a + b;
    case Sub:
      return a - b;
    case Mul:
      return a * b;
    case Div:
      return a / b;
    case Mod:
      return std::fmod(a, b);
    case Pow:
      return std::pow(a, b);
    case Gt:
      return flag(a > b);
    case Ge:
      return flag(a >= b);
    case Lt:
      return flag(a < b);
    case Le:
      return flag(a <= b);
    case Eq:
      return flag(a == b);
    case Ne:
      return flag(a != b);
    case Or:
      return flag(a == 1 || b == 1);
    default:
      return flag(a == 1 && b == 1);  // "&&"
  }
}

}  // namespace vfw::utils::math::parser
