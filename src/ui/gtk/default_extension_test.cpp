#include "ui/gtk/default_extension.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* chosen;
  const char* expected;
};

TEST(DefaultExtension, IsAddedOnlyToANameWithoutAnyDot) {
  const Case cases[] = {
      {"/home/a/ride", "/home/a/ride.avi"},
      {"/home/a/走行 データ", "/home/a/走行 データ.avi"},
      {"/home/a/ride.avi", "/home/a/ride.avi"},
      {"/home/a/ride.mp4", "/home/a/ride.mp4"},
      {"/home/a/ride.2024", "/home/a/ride.2024"},
      {"/home/a/.hidden", "/home/a/.hidden"},
      // A dot in a folder's name does not count as the file's extension.
      {"/home/a.b/ride", "/home/a.b/ride.avi"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(withDefaultExtension(c.chosen, "avi"), std::filesystem::path(c.expected))
        << c.chosen;
}

}  // namespace
