#include "ui/gtk/progress_window.h"

#include <algorithm>
#include <string>

#include "base/utf16_text.h"
#include "ui/window/window_texts.h"

namespace {

// The whole window, frame included, is this size where the window manager allows; the
// client area never gets smaller than the controls need.
constexpr int kOuterWidth = 400;
constexpr int kOuterHeight = 247;
constexpr int kMinClientWidth = 384;
constexpr int kMinClientHeight = 208;
constexpr guint kRefreshMs = 100;

void place(GtkFixed* area, GtkWidget* control, int x, int y, int width, int height) {
  gtk_widget_set_size_request(control, width, height);
  gtk_fixed_put(area, control, x, y);
}

// Themes draw a progress bar as a thin line; this one fills its 10 pixels, border included.
void fillHeight(GtkWidget* bar) {
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(
      css, "progressbar trough, progressbar progress { min-height: 8px; }", -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(bar), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
}

// The close box, Alt+F4 and the window menu's Close do nothing: the run ends the program.
gboolean refuseClose(GtkWidget*, GdkEvent*, gpointer) { return TRUE; }

// Once the window manager has framed the window, the client area gives up the frame's size,
// so that the window as a whole is 400 × 247 pixels.
gboolean fitFrame(GtkWidget* window, GdkEvent*, gpointer area) {
  GdkWindow* gdkWindow = gtk_widget_get_window(window);
  GdkRectangle frame;
  gdk_window_get_frame_extents(gdkWindow, &frame);
  const int frameWidth = frame.width - gdk_window_get_width(gdkWindow);
  const int frameHeight = frame.height - gdk_window_get_height(gdkWindow);
  const int width = std::max(kMinClientWidth, kOuterWidth - frameWidth);
  const int height = std::max(kMinClientHeight, kOuterHeight - frameHeight);
  int requestedWidth, requestedHeight;
  gtk_widget_get_size_request(GTK_WIDGET(area), &requestedWidth, &requestedHeight);
  if (width != requestedWidth || height != requestedHeight)
    gtk_widget_set_size_request(GTK_WIDGET(area), width, height);
  return FALSE;
}

}  // namespace

ProgressWindow::ProgressWindow(RunState& state) : state_(state) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), wstringToString(window_text::kTitle).c_str());
  // Not resizable, so not maximisable either; it can still be minimised.
  gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
  g_signal_connect(window_, "delete-event", G_CALLBACK(refuseClose), nullptr);
  GtkWidget* area = addControls();
  g_signal_connect(window_, "configure-event", G_CALLBACK(fitFrame), area);
  gtk_widget_show_all(window_);
  // Nothing has the keyboard at first, so that a stray Enter or space does not press Stop.
  gtk_window_set_focus(GTK_WINDOW(window_), nullptr);
  timer_ = g_timeout_add(kRefreshMs, refresh, this);
}

ProgressWindow::~ProgressWindow() {
  g_source_remove(timer_);
  gtk_widget_destroy(window_);
}

// The controls at their client coordinates: caption, bar, information, Stop.
GtkWidget* ProgressWindow::addControls() {
  GtkWidget* area = gtk_fixed_new();
  gtk_widget_set_size_request(area, kOuterWidth, kOuterHeight);
  gtk_container_add(GTK_CONTAINER(window_), area);
  GtkFixed* fixed = GTK_FIXED(area);

  progress_ = gtk_progress_bar_new();
  fillHeight(progress_);
  place(fixed, progress_, 10, 40, 370, 10);

  GtkWidget* caption = gtk_label_new(wstringToString(window_text::kConverting).c_str());
  gtk_label_set_xalign(GTK_LABEL(caption), 0.5f);
  gtk_label_set_yalign(GTK_LABEL(caption), 0.0f);
  place(fixed, caption, 10, 10, 370, 20);

  // The log grows past the label's height: it wraps at the label's width and what does not
  // fit below is cut off, without a scroll bar.
  information_ = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(information_), 0.0f);
  gtk_label_set_yalign(GTK_LABEL(information_), 0.0f);
  gtk_label_set_line_wrap(GTK_LABEL(information_), TRUE);
  gtk_label_set_line_wrap_mode(GTK_LABEL(information_), PANGO_WRAP_WORD_CHAR);
  GtkWidget* clip = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(clip), GTK_POLICY_NEVER,
                                 GTK_POLICY_EXTERNAL);
  gtk_container_add(GTK_CONTAINER(clip), information_);
  place(fixed, clip, 10, 60, 370, 100);

  GtkWidget* stop = gtk_button_new_with_label(wstringToString(window_text::kStop).c_str());
  gtk_widget_set_can_default(stop, TRUE);
  g_signal_connect(stop, "clicked", G_CALLBACK(ProgressWindow::stop), this);
  place(fixed, stop, 320, 175, 60, 30);
  return area;
}

// Shows the run's progress and log, on every tick whether or not they changed.
gboolean ProgressWindow::refresh(gpointer self) {
  auto* window = static_cast<ProgressWindow*>(self);
  const int percent = std::clamp(window->state_.iProgress.load(), 0, 100);
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(window->progress_), percent / 100.0);
  // The copy is taken under the log's lock; GTK is called without it. The label shows a few
  // lines; more than its start would only be laid out to be cut off.
  const std::string log = wstringToString(window->state_.copyLogStart(kShownLogUnits));
  gtk_label_set_text(GTK_LABEL(window->information_), log.c_str());
  return G_SOURCE_CONTINUE;
}

// Pressing Stop again changes nothing: the flag stays set.
void ProgressWindow::stop(GtkButton*, gpointer self) {
  static_cast<ProgressWindow*>(self)->state_.bAbort = 1;
}
