#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "render/platform_frame_surface.h"
#include "render/png_file.h"
#include "tests/temp_files.h"

namespace {

TEST(PngFile, WritesTheFrameWithItsAlpha) {
  std::string err;
  auto frame = createPlatformFrameSurface(3, 2, &err);
  ASSERT_TRUE(frame) << err;
  // Premultiplied words 0xAARRGGBB: opaque white, translucent black, transparent.
  frame->pixels()[0] = 0xFFFFFFFF;
  frame->pixels()[1] = 0x64000000;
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
  EXPECT_EQ(row[3], 0u);
  cairo_surface_destroy(read);
}

TEST(PngFile, NamesThePathItCannotWrite) {
  std::string err;
  auto frame = createPlatformFrameSurface(4, 4, &err);
  ASSERT_TRUE(frame) << err;
  const TempDir dir;
  const std::filesystem::path path = dir / "no such folder" / "frame.png";
  EXPECT_FALSE(writePng(*frame, path, &err));
  EXPECT_NE(err.find(path.string()), std::string::npos) << err;
  EXPECT_NE(err.find("No such file"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
