#pragma once
// Property ids of the entries of the two address books (creators and
// contacts). Every entry is an object with key 22000.

#include <cstdint>

namespace planner {

inline constexpr int32_t kAdressEintragKey = 22000;
inline constexpr int32_t kAdressName = 22001;       // text
inline constexpr int32_t kAdressAdresse = 22002;    // text, several lines
inline constexpr int32_t kAdressTelefon = 22003;    // text
inline constexpr int32_t kAdressFax = 22004;        // text
inline constexpr int32_t kAdressEmail = 22005;      // text
inline constexpr int32_t kErstellerIsDefault = 22006;  // Boolean, creators only

}  // namespace planner
