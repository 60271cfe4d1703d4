/*
 * Turns a Surface into the bytes of a Windows bitmap held in memory, which writeFile then puts on
 * disk. Both encoders write a file header, an info header and then the pixels from the bottom row
 * up, appending field by field through put16 and put32, so the order of the calls is the file
 * format. They differ in the pixels: encodeBmp drops alpha and pads its rows, encodeBmpWithAlpha
 * keeps alpha and divides it back out of the colours.
 */
#include "Bmp.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace art {
namespace {

// Low byte first, as the format wants, whatever the byte order of the machine: 0x1234 becomes 34
// 12.
void put16(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xff));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

}  // namespace

std::vector<unsigned char> encodeBmp(const Surface& picture) {
  const auto width = static_cast<std::uint32_t>(picture.width());
  const auto height = static_cast<std::uint32_t>(picture.height());
  // Rounds a row up to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives 16,
  // so one byte of padding follows.
  const std::uint32_t rowBytes = (width * 3 + 3) & ~3u;
  const std::uint32_t imageBytes = rowBytes * height;
  const std::uint32_t headerBytes = 14 + 40;
  std::vector<unsigned char> out;
  out.reserve(headerBytes + imageBytes);
  // File header.
  out.push_back('B');
  out.push_back('M');
  put32(out, headerBytes + imageBytes);
  put32(out, 0);
  // The offset from the start of the file to the first pixel: the headers' 54 bytes, with no
  // palette between.
  put32(out, headerBytes);
  // Info header: BI_RGB, 24 bits, 72 dpi.
  put32(out, 40);
  put32(out, width);
  // A positive height tells readers that the bottom row comes first, which is why the pixel loop
  // runs y downwards.
  put32(out, height);
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);
  put32(out, imageBytes);
  // Pixels per metre, across and then down: 72 / 0.0254 is about 2835.
  put32(out, 2835);
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  for (int y = picture.height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint32_t p = picture.pixel(x, y);
      out.push_back(static_cast<unsigned char>(blue(p)));
      out.push_back(static_cast<unsigned char>(green(p)));
      out.push_back(static_cast<unsigned char>(red(p)));
    }
    for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

std::vector<unsigned char> encodeBmpWithAlpha(const Surface& picture) {
  const auto width = static_cast<std::uint32_t>(picture.width());
  const auto height = static_cast<std::uint32_t>(picture.height());
  // At 4 bytes a pixel every row is already a multiple of 4, so no padding is counted here or
  // written below.
  const std::uint32_t imageBytes = width * height * 4;
  constexpr std::uint32_t infoBytes = 108, headerBytes = 14 + infoBytes;
  std::vector<unsigned char> out;
  out.reserve(headerBytes + imageBytes);
  out.push_back('B');
  out.push_back('M');
  put32(out, headerBytes + imageBytes);
  put32(out, 0);
  put32(out, headerBytes);
  // Version 4 info header: BI_BITFIELDS, 32 bits, the four channel masks, sRGB.
  put32(out, infoBytes);
  put32(out, width);
  put32(out, height);
  put16(out, 1);
  put16(out, 32);
  put32(out, 3);
  put32(out, imageBytes);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  // Red, green, blue, alpha. Read as a little-endian word, the bytes the loop writes (blue, green,
  // red, alpha) fall under exactly these masks, so the two must change together.
  put32(out, 0x00ff0000);
  put32(out, 0x0000ff00);
  put32(out, 0x000000ff);
  put32(out, 0xff000000);
  put32(out, 0x73524742);  // 'sRGB'
  // Nine end point values and three gammas, 48 bytes, bring the info header to its 108: 40 + 16
  // for the masks + 4 + 48.
  for (int i = 0; i < 9 + 3; ++i) put32(out, 0);  // no end points, no gamma
  for (int y = picture.height() - 1; y >= 0; --y)
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint32_t p = picture.pixel(x, y);
      // Adding a / 2 rounds the division to nearest: colour 64 at alpha 128 gives (64 * 255 + 64)
      // / 128 = 128. Alpha 0 has no colour to recover and must not be divided by, and the cap at
      // 255 keeps a colour larger than its alpha from wrapping in the byte.
      const std::uint32_t a = p >> 24;
      // Cairo keeps colours multiplied by their alpha; a bitmap keeps them as they are.
      auto straight = [a](std::uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
      out.push_back(static_cast<unsigned char>(straight(blue(p))));
      out.push_back(static_cast<unsigned char>(straight(green(p))));
      out.push_back(static_cast<unsigned char>(straight(red(p))));
      out.push_back(static_cast<unsigned char>(a));
    }
  return out;
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace art
