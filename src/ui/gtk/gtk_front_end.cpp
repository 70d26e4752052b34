/*
 * Carries the worker's questions to GTK's main thread and the answers back. callOnMainThread
 * returns only after the lambda has run, so the lambdas can capture locals and parameters by
 * reference.
 */
#include "ui/gtk/gtk_front_end.h"

#include <string>

#include "base/utf16_text.h"
#include "ui/gtk/file_dialogs.h"
#include "ui/gtk/main_thread_call.h"
#include "ui/gtk/message_box.h"
#include "ui/window/window_texts.h"

GtkFrontEnd::GtkFrontEnd(GtkWindow* owner) : owner_(owner) {}

bool GtkFrontEnd::chooseBoth(std::filesystem::path& input, std::filesystem::path& output) {
  bool chosen = false;
  callOnMainThread([&] {
    // The save dialog takes its folder and proposed name from the input, so it comes second and is
    // skipped when the first is cancelled.
    chosen = chooseInputFile(owner_, &input) && chooseOutputFile(owner_, input, &output);
  });
  return chosen;
}

bool GtkFrontEnd::chooseOutput(const std::filesystem::path& input,
                               std::filesystem::path& output) {
  bool chosen = false;
  callOnMainThread([&] { chosen = chooseOutputFile(owner_, input, &output); });
  return chosen;
}

void GtkFrontEnd::report(const RunOutcome& outcome) {
  const std::optional<WindowMessage> message = runMessage(outcome);
  if (!message) return;
  const std::string text = wstringToString(message->text);
  const std::string caption = wstringToString(message->caption);
  callOnMainThread([&] { showMessageBox(owner_, text, caption, outcome.reason); });
}
