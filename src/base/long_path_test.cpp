// Windows only: the form of a path handed to the file functions.
#include "base/long_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Windows' old limit of a path's length, its end included.
constexpr std::size_t kMaxPath = 260;

// Relative paths resolve against the current folder, which is this one while a case runs.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder)
      : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

}  // namespace

TEST(LongPathForm, PathsPastTheLimitTakeTheirFullFormBehindThePrefix) {
  const InFolder folder(L"C:\\windows");
  const std::wstring a(200, L'a'), b(100, L'b');
  const std::wstring tail = a + L"\\" + b + L"\\ride.csv";
  const struct {
    const char* what;
    std::wstring given, form;
  } cases[] = {
      {"absolute", L"C:\\" + tail, L"\\\\?\\C:\\" + tail},
      {"forward slashes, . and ..", L"C:/" + a + L"/./x/../" + b + L"/ride.csv",
       L"\\\\?\\C:\\" + tail},
      {"relative", tail, L"\\\\?\\C:\\windows\\" + tail},
      {"share", L"\\\\server\\share\\" + tail, L"\\\\?\\UNC\\server\\share\\" + tail},
      {"already in the long form", L"\\\\?\\C:\\" + tail, L"\\\\?\\C:\\" + tail},
      {"a device", L"\\\\.\\pipe\\" + tail, L"\\\\.\\pipe\\" + tail},
      {"short, absolute", L"C:\\data\\ride.csv", L"C:\\data\\ride.csv"},
      {"short, relative", L"ride.csv", L"ride.csv"},
      {"short, a share", L"\\\\server\\share\\ride.csv", L"\\\\server\\share\\ride.csv"},
      {"empty", L"", L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(longPathForm(c.given).native(), c.form) << c.what;
}

// One below the limit stays; at it (a name of 260 characters with its end) it takes the form.
TEST(LongPathForm, TheLimitIsMaxPath) {
  const std::wstring folder = L"C:\\" + std::wstring(200, L'a') + L"\\";
  const std::wstring below = folder + std::wstring(kMaxPath - 1 - folder.size(), L'x');
  const std::wstring at = below + L"x";
  EXPECT_EQ(longPathForm(below).native(), below);
  EXPECT_EQ(longPathForm(at).native(), L"\\\\?\\" + at);
}
