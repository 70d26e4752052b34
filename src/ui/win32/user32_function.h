#pragma once
#include <windows.h>

// A function of user32.dll that older Windows lack, looked up at run time so that the
// program still starts there; null where it is missing. F is its pointer type.
template <typename F>
F user32Function(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return nullptr;
  // Through a pointer to a function without parameters, the cast that GCC accepts silently.
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}
