#include "render/cairo/cairo_canvas.h"

#include <algorithm>

// The frame's pixels are also written directly (the alpha store), so Cairo is told before
// each drawing call that the memory may have changed, and finishes its work after it, so
// that what is drawn is in the pixels when the call returns.
class CairoCanvas::SurfaceAccess {
 public:
  explicit SurfaceAccess(cairo_t* cr) : surface_(cairo_get_target(cr)) {
    cairo_surface_mark_dirty(surface_);
  }
  ~SurfaceAccess() { cairo_surface_flush(surface_); }
  SurfaceAccess(const SurfaceAccess&) = delete;
  SurfaceAccess& operator=(const SurfaceAccess&) = delete;

 private:
  cairo_surface_t* surface_;
};

// Rectangles and text are drawn through Cairo's path as well; a path being recorded
// survives them.
class CairoCanvas::PendingPath {
 public:
  explicit PendingPath(cairo_t* cr) : cr_(cr), path_(cairo_copy_path(cr)) {}
  ~PendingPath() {
    cairo_new_path(cr_);
    if (path_->status == CAIRO_STATUS_SUCCESS) cairo_append_path(cr_, path_.get());
  }
  PendingPath(const PendingPath&) = delete;
  PendingPath& operator=(const PendingPath&) = delete;

 private:
  cairo_t* cr_;
  CairoPath path_;
};

namespace {

// What a fresh device context holds: a thin black pen, a white brush, a plain font.
constexpr PenData kStockPen{1, rgb(0, 0, 0)};
constexpr BrushData kStockBrush{rgb(255, 255, 255)};
constexpr int kStockFontCell = 16;

}  // namespace

std::unique_ptr<CairoCanvas> CairoCanvas::create(cairo_surface_t* surface, std::string* err) {
  CairoContext cr(cairo_create(surface));
  if (const cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS) {
    *err = std::string("cannot draw on the frame: ") + cairo_status_to_string(status);
    return nullptr;
  }
  return std::unique_ptr<CairoCanvas>(new CairoCanvas(std::move(cr), createTextContext()));
}

CairoCanvas::CairoCanvas(CairoContext cr, TextContext text)
    : cr_(std::move(cr)),
      text_(std::move(text)),
      objects_(kStockPen, kStockBrush, FontData{cellSizedFont(text_.get(), kStockFontCell, u"")}) {
  cairo_set_antialias(cr_.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_set_fill_rule(cr_.get(), CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_join(cr_.get(), CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_.get(), CAIRO_LINE_CAP_ROUND);
}

DrawingObject CairoCanvas::createSolidBrush(Colour colour) {
  return objects_.add(BrushData{colour});
}

// A width below one pixel still draws a one-pixel line, as a device context does.
DrawingObject CairoCanvas::createPen(int width, Colour colour) {
  return objects_.add(PenData{std::max(width, 1), colour});
}

DrawingObject CairoCanvas::createFont(int cellHeight, std::u16string_view face) {
  return objects_.add(FontData{cellSizedFont(text_.get(), cellHeight, face)});
}

DrawingObject CairoCanvas::select(DrawingObject object) { return objects_.select(object); }

void CairoCanvas::deleteObject(DrawingObject object) { objects_.remove(object); }

void CairoCanvas::setSource(Colour colour) {
  cairo_set_source_rgb(cr_.get(), redOf(colour) / 255.0, greenOf(colour) / 255.0, blueOf(colour) / 255.0);
}

// Whole-pixel rectangles come out exact without anti-aliasing: every edge lies on a pixel
// boundary.
void CairoCanvas::fillRect(const Rect& rect, DrawingObject brush) {
  const BrushData* data = objects_.brush(brush);
  if (!data || rect.width() <= 0 || rect.height() <= 0) return;
  SurfaceAccess access(cr_.get());
  PendingPath keep(cr_.get());
  cairo_save(cr_.get());
  cairo_new_path(cr_.get());
  cairo_set_antialias(cr_.get(), CAIRO_ANTIALIAS_NONE);
  cairo_rectangle(cr_.get(), rect.left, rect.top, rect.width(), rect.height());
  setSource(data->colour);
  cairo_fill(cr_.get());
  cairo_restore(cr_.get());
}

void CairoCanvas::beginPath() {
  cairo_new_path(cr_.get());
  pathState_ = PathState::Recording;
}

void CairoCanvas::angleArc(int x, int y, int radius, float startDegrees, float sweepDegrees) {
  const ArcAngles arc = boundedArc(startDegrees, sweepDegrees);
  if (pathState_ != PathState::Recording) {
    if (arc.drawable && radius >= 0) position_ = pointOnCircle(x, y, radius, arc.start + arc.sweep);
    return;
  }
  const bool newFigure = !cairo_has_current_point(cr_.get());
  if (newFigure) figureStart_ = position_;
  position_ = appendAngleArc(cr_.get(), position_, x, y, radius, arc);
}

void CairoCanvas::closeFigure() {
  if (pathState_ != PathState::Recording || !cairo_has_current_point(cr_.get())) return;
  cairo_close_path(cr_.get());
  position_ = figureStart_;
}

void CairoCanvas::endPath() {
  if (pathState_ == PathState::Recording) pathState_ = PathState::Ended;
}

void CairoCanvas::discardPath() {
  cairo_new_path(cr_.get());
  pathState_ = PathState::None;
}

void CairoCanvas::fillPath() {
  if (pathState_ == PathState::Ended) {
    SurfaceAccess access(cr_.get());
    setSource(objects_.selectedBrush().colour);
    cairo_fill_preserve(cr_.get());  // Cairo closes every open figure for the fill
  }
  discardPath();
}

void CairoCanvas::strokePath() {
  if (pathState_ == PathState::Ended) {
    SurfaceAccess access(cr_.get());
    const PenData& pen = objects_.pen();
    setSource(pen.colour);
    cairo_set_line_width(cr_.get(), pen.width);
    cairo_stroke_preserve(cr_.get());
  }
  discardPath();
}

void CairoCanvas::drawText(std::u16string_view text, const Rect& box) {
  if (box.width() <= 0 || box.height() <= 0) return;
  SurfaceAccess access(cr_.get());
  PendingPath keep(cr_.get());
  drawTextLine(cr_.get(), text_.get(), objects_.font(), textColour_, text, box);
}
