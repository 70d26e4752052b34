#include "render/gdi/gdi_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

HGDIOBJ handleOf(DrawingObject object) { return reinterpret_cast<HGDIOBJ>(object.id); }

DrawingObject objectOf(ObjectKind kind, HGDIOBJ handle) {
  return {kind, reinterpret_cast<std::uintptr_t>(handle)};
}

RECT rectOf(const Rect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// A face name as a LOGFONT holds it: at most LF_FACESIZE - 1 characters, then a NUL.
std::wstring faceName(std::u16string_view face) {
  const std::size_t length = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
  return std::wstring(face.begin(), face.begin() + length);
}

// The pixel GDI starts an arc at: (x + r·cos a, y − r·sin a), rounded to the nearest pixel.
POINT arcStart(int x, int y, int radius, float degrees) {
  const double a = double(degrees) * std::numbers::pi / 180.0;
  return {LONG(std::floor(x + radius * std::cos(a) + 0.5)),
          LONG(std::floor(y - radius * std::sin(a) + 0.5))};
}

}  // namespace

DrawingObject GdiCanvas::createSolidBrush(Colour colour) {
  return objectOf(ObjectKind::Brush, CreateSolidBrush(colour));
}

DrawingObject GdiCanvas::createPen(int width, Colour colour) {
  return objectOf(ObjectKind::Pen, CreatePen(PS_SOLID, width, colour));
}

// Grey-scale anti-aliasing, not ClearType: the mask pass keeps only the blue channel as
// alpha, and ClearType's own coverage per channel would leave red and green above it.
DrawingObject GdiCanvas::createFont(int cellHeight, std::u16string_view face) {
  const std::wstring name = faceName(face);
  return objectOf(ObjectKind::Font,
                  CreateFontW(cellHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                              DEFAULT_CHARSET, OUT_OUTLINE_PRECIS, CLIP_DEFAULT_PRECIS,
                              ANTIALIASED_QUALITY, 0, name.c_str()));
}

DrawingObject GdiCanvas::select(DrawingObject object) {
  const HGDIOBJ replaced = SelectObject(dc_, handleOf(object));
  return objectOf(object.kind, replaced == HGDI_ERROR ? nullptr : replaced);
}

void GdiCanvas::deleteObject(DrawingObject object) {
  if (object.id != 0) DeleteObject(handleOf(object));
}

void GdiCanvas::setTransparentTextBackground() { SetBkMode(dc_, TRANSPARENT); }

void GdiCanvas::setTextColour(Colour colour) { SetTextColor(dc_, colour); }

void GdiCanvas::fillRect(const Rect& rect, DrawingObject brush) {
  const RECT r = rectOf(rect);
  FillRect(dc_, &r, static_cast<HBRUSH>(handleOf(brush)));
  GdiFlush();
}

void GdiCanvas::beginPath() { BeginPath(dc_); }

// Angles are bounded as the Cairo canvas bounds them: no start point without a finite start,
// a sweep that is not a number sweeps nothing, and none sweeps more than one turn.
void GdiCanvas::angleArc(int x, int y, int radius, float startDegrees, float sweepDegrees) {
  if (!std::isfinite(startDegrees) || radius < 0) return;
  const float sweep = std::isnan(sweepDegrees) ? 0.0f : std::clamp(sweepDegrees, -360.0f, 360.0f);
  const POINT start = arcStart(x, y, radius, startDegrees);
  const POINT end = arcStart(x, y, radius, startDegrees + sweep);
  if (sweep == 0.0f || (std::abs(sweep) < 360.0f && start.x == end.x && start.y == end.y)) {
    // An arc whose ends fall on one pixel, as a sector a hair's breadth wide has, is that
    // pixel. GDI's Arc draws a whole ellipse where its ends meet, and Wine's AngleArc is an
    // Arc between its rounded ends: without this, such a sector was seen to fill the hole.
    LineTo(dc_, start.x, start.y);
  } else {
    AngleArc(dc_, x, y, DWORD(radius), startDegrees, sweep);
  }
  GdiFlush();  // outside a path both calls draw
}

void GdiCanvas::closeFigure() { CloseFigure(dc_); }

void GdiCanvas::endPath() { EndPath(dc_); }

// A path still being recorded is not drawn; it is discarded all the same, as the canvas
// promises.
void GdiCanvas::fillPath() {
  if (!FillPath(dc_)) AbortPath(dc_);
  GdiFlush();
}

void GdiCanvas::strokePath() {
  if (!StrokePath(dc_)) AbortPath(dc_);
  GdiFlush();
}

// Windows' wide characters are UTF-16 code units, as the core's text is.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

void GdiCanvas::drawText(std::u16string_view text, const Rect& box) {
  if (text.empty()) return;
  RECT r = rectOf(box);
  DrawTextW(dc_, reinterpret_cast<const wchar_t*>(text.data()), int(text.size()), &r,
            DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  GdiFlush();
}
