#pragma once
// Helpers shared by the DString sources. Not for use outside foundation/text.

namespace text_detail {

// The code page of DString texts.
constexpr int kUtf8 = 65001;

// A text byte as the unsigned value that tables and comparisons need.
inline unsigned char U(char c) { return static_cast<unsigned char>(c); }

}  // namespace text_detail
