/*
 * Checks writePng through files in a temporary folder. One test reads a small frame back with
 * Cairo and expects the same premultiplied words; another decodes a frame of colour and alpha
 * combinations and compares it with what straightPixels makes of the same bytes. The last uses a
 * path that cannot be opened and expects an error and no file.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "render/platform_frame_surface.h"
#include "render/png_file.h"
#include "base/straight_alpha.h"
#include "tests/media_probe.h"
#include "tests/temp_files.h"

namespace {

TEST(PngFile, WritesTheFrameWithItsAlpha) {
  std::string err;
  auto frame = createPlatformFrameSurface(3, 2, &err);
  ASSERT_TRUE(frame) << err;
  // Premultiplied words 0xAARRGGBB: opaque white, translucent black, transparent.
  frame->pixels()[0] = 0xFFFFFFFF;
  frame->pixels()[1] = 0x64000000;
  // Survives the trip through straight colour: 0x40 at alpha 0x80 becomes about 128, and 128 * 128
  // / 255 rounds back to 64, which is 0x40.
  frame->pixels()[2] = 0x80404040;
  const TempDir dir;
  const std::filesystem::path path = dir / "frame_with_alpha.png";
  ASSERT_TRUE(writePng(*frame, path, &err)) << err;

  cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_format(read), CAIRO_FORMAT_ARGB32);
  EXPECT_EQ(cairo_image_surface_get_width(read), 3);
  EXPECT_EQ(cairo_image_surface_get_height(read), 2);
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(read));
  EXPECT_EQ(row[0], 0xFFFFFFFFu);
  EXPECT_EQ(row[1], 0x64000000u);
  EXPECT_EQ(row[2], 0x80404040u);
  // A 3-pixel ARGB32 row has no padding, so index 3 is the first pixel of the second row. The test
  // never sets it, so a new frame is expected to start transparent.
  EXPECT_EQ(row[3], 0u);
  cairo_surface_destroy(read);
}

// Cairo's encoder un-premultiplies by the rule the Windows build applies itself, so both
// builds write the same file for one frame: every colour at every alpha is checked.
TEST(PngFile, ColoursAreMadeStraightByTheSharedRule) {
  std::string err;
  auto frame = createPlatformFrameSurface(256, 256, &err);
  ASSERT_TRUE(frame) << err;
  auto* bytes = reinterpret_cast<std::uint8_t*>(frame->pixels());
  for (int alpha = 0; alpha < 256; ++alpha)
    for (int colour = 0; colour < 256; ++colour) {
      std::uint8_t* p = bytes + 4 * (alpha * 256 + colour);
      const int c = std::min(colour, alpha);  // premultiplied colours never exceed their alpha
      // Each channel stays within alpha. Colour 200 at alpha 100 gives c = 100 and the bytes 100,
      // 50, 0, 100.
      p[0] = std::uint8_t(c), p[1] = std::uint8_t(c / 2), p[2] = std::uint8_t(alpha - c);
      p[3] = std::uint8_t(alpha);
    }
  const TempDir dir;
  ASSERT_TRUE(writePng(*frame, dir / "every_colour.png", &err)) << err;

  std::string decoded;
  ASSERT_TRUE(decodeFrames(dir / "every_colour.png", &decoded, &err)) << err;
  std::string expected(4 * 256 * 256, '\0');
  straightPixels(bytes, reinterpret_cast<std::uint8_t*>(expected.data()), 256 * 256);
  // The sizes must match first, because std::mismatch below reads as many bytes from `expected` as
  // `decoded` holds.
  ASSERT_EQ(decoded.size(), expected.size());
  const auto differs = std::mismatch(decoded.begin(), decoded.end(), expected.begin()).first;
  // Undoes the layout used to fill the frame: byte 103200 is pixel 25800, which is colour 200 at
  // alpha 100.
  const long pixel = (differs - decoded.begin()) / 4;
  EXPECT_TRUE(differs == decoded.end())
      << "colour " << pixel % 256 << " at alpha " << pixel / 256 << " differs";
}

TEST(PngFile, NamesThePathItCannotWrite) {
  std::string err;
  auto frame = createPlatformFrameSurface(4, 4, &err);
  ASSERT_TRUE(frame) << err;
  const TempDir dir;
  // The parent folder is never created, so opening the file for writing fails.
  const std::filesystem::path path = dir / "no such folder" / "frame.png";
  EXPECT_FALSE(writePng(*frame, path, &err));
  EXPECT_NE(err.find(path.string()), std::string::npos) << err;
  EXPECT_NE(err.find("No such file"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
