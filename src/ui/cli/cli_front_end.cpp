#include "ui/cli/cli_front_end.h"

CliFrontEnd::CliFrontEnd(std::filesystem::path input, std::filesystem::path output)
    : input_(std::move(input)), output_(std::move(output)) {}

bool CliFrontEnd::chooseFiles(std::filesystem::path& input, std::filesystem::path& output) {
  input = input_;
  output = output_;
  return true;
}

void CliFrontEnd::showMessage(std::u16string_view, std::u16string_view, std::string_view) {}
