#pragma once
// The product catalogue as "Products" XML: every article kind of the three
// product lines, the Quarn adapters of one module orientation and the Quarn
// sheets of one position. The articles come from the product files of the
// shared data folder, for customer group 1 (articles of groups 1 and 3).
//
// A product file that is missing leaves its kind out (and is reported); one
// that cannot be read raises, naming it.

#include <cstdint>
#include <string>

namespace statics {

std::string ProductsAllItems();
// 0: adapters of Typ 3 (portrait), 1: Typ 0 to 2 (landscape), other: all.
std::string ProductsQAdapter(int32_t Modulausrichtung);
// 0 top, 1 bottom, 2 left, 3 right, 4 bottom sealing, 5 side sealing, 6 top
// sealing; another position lists nothing.
std::string ProductsQBleche(int32_t Position);

}  // namespace statics
