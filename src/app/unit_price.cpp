// Division of amounts at four decimals without floating point.
#include "app/unit_price.h"

#include "store/decimal.h"

namespace app {

// Returns value divided by quantity at the decimal scale, with ties rounded to the even quotient;
// a zero quantity gives 0 instead of dividing.
int64_t averagePrice(int64_t value, int64_t quantity) {
  if (quantity == 0) return 0;
  // The product is taken in 128 bits so that an int64 value times the scale cannot overflow.
  const __int128 numerator = static_cast<__int128>(value) * store::decimal::kScale;
  __int128 quotient = numerator / quantity;
  const __int128 remainder = numerator % quantity;
  const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
  const __int128 divisor = quantity < 0 ? -quantity : quantity;
  // Integer division truncates toward zero, so the correction step follows the sign of the true
  // result.
  if (twice > divisor || (twice == divisor && quotient % 2 != 0))
    quotient += (numerator < 0) != (quantity < 0) ? -1 : 1;
  return static_cast<int64_t>(quotient);
}

}  // namespace app
