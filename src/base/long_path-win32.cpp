#include "base/long_path.h"

#include <windows.h>

#include <string>

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
constexpr std::wstring_view kSharePrefix = L"\\\\";

// The absolute, normalised form of the path, as the system resolves it against the current
// folder and drive; empty when it cannot. GetFullPathNameW itself takes paths of any length.
std::wstring fullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return {};
  full.resize(length);
  return full;
}

}  // namespace

std::filesystem::path longPathForm(const std::filesystem::path& path) {
  const std::wstring& given = path.native();
  if (given.empty() || given.starts_with(kLongPrefix) || given.starts_with(kDevicePrefix))
    return path;
  const std::wstring full = fullPath(given);
  if (full.size() < MAX_PATH || full.starts_with(kLongPrefix) || full.starts_with(kDevicePrefix))
    return path;
  if (full.starts_with(kSharePrefix))
    return std::wstring(kLongPrefix) + L"UNC\\" + full.substr(kSharePrefix.size());
  return std::wstring(kLongPrefix) + full;
}
