#pragma once
// SVG pictures rendered into 32-bit pixels through Qt's SVG module, for the
// layers below that include no Qt header.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The largest side a rendering may have.
constexpr int kSvgMaxSide = 8192;

// The picture's own size in pixels (its width and height, else its view
// box), at least 1 by 1. False, with the reason in error, when the bytes
// are not an SVG picture.
bool SvgSize(const uint8_t* data, size_t size, int& width, int& height, std::string& error);

// Renders the picture stretched to width × height: rows top-down, four
// bytes a pixel, blue, green, red and alpha (255 opaque, not premultiplied),
// transparent where the picture paints nothing. With a colour (0xRRGGBB)
// every painted pixel takes that colour and keeps its alpha, so the
// picture's own colours give way to it. False, with the reason in error,
// for bytes that are not an SVG picture or a side outside 1 to kSvgMaxSide.
bool RenderSvg(const uint8_t* data, size_t size, int width, int height, const uint32_t* colour,
               std::vector<uint8_t>& bgra, std::string& error);

}  // namespace platform
