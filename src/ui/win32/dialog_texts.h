#pragma once
#include <string>

#include "ui/window/window_texts.h"

// The texts of the dialog pair as the common dialogs take them, wide and zero-terminated,
// made from the window's table. The dialogs point at them: they must outlive the dialogs.
struct DialogTexts {
  std::wstring openTitle;
  std::wstring openFilter;
  std::wstring saveTitle;
  std::wstring saveFilter;
  std::wstring defaultExtension;
};

DialogTexts dialogTexts();

// A common dialog's list of filters, here the one: its description and its pattern, each
// ended by a zero, then the empty text that ends the list.
std::wstring filterList(const window_text::FileFilter& filter);
