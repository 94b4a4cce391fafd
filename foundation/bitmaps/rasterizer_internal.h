#pragma once
// Helpers shared by the rasterizer's sources; not part of its interface.

#include <algorithm>
#include <cstdint>

namespace rasterizer_detail {

// Coordinates far outside any buffer are pulled in to this range, which
// keeps every later sum inside 32 bits; the spans clip them anyway.
constexpr int64_t kFar = int64_t(1) << 29;
inline int Near(int64_t v) { return int(std::clamp(v, -kFar, kFar)); }

}  // namespace rasterizer_detail
