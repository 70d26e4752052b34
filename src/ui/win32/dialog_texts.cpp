/*
 * Turns the window's text table into the wide strings the dialogs point at.
 */
#include "ui/win32/dialog_texts.h"

#include "ui/win32/wide_text.h"

DialogTexts dialogTexts() {
  return {toWide(window_text::kOpenTitle), filterList(window_text::kOpenFilter),
          toWide(window_text::kSaveTitle), filterList(window_text::kSaveFilter),
          toWide(window_text::kDefaultExtension)};
}

std::wstring filterList(const window_text::FileFilter& filter) {
  std::wstring list = toWide(filter.name);
  list += L'\0';
  list += toWide(filter.pattern);
  list += L'\0';
  // The empty text's zero: "AVI files" and "*.avi" give 17 units.
  list += L'\0';
  return list;
}
