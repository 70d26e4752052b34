#pragma once
// Test surfaces that draw through a canvas of the test's own, laid over the platform's.
#include <cstdint>
#include <memory>
#include <utility>

#include "render/frame_surface.h"

// A canvas that hands every call to another; a test's canvas overrides the calls it watches or
// changes.
class ForwardingCanvas : public Canvas {
 public:
  explicit ForwardingCanvas(Canvas& inner) : inner_(inner) {}
  DrawingObject createSolidBrush(Colour c) override { return inner_.createSolidBrush(c); }
  DrawingObject createPen(int w, Colour c) override { return inner_.createPen(w, c); }
  DrawingObject createFont(int h, std::u16string_view f) override {
    return inner_.createFont(h, f);
  }
  DrawingObject select(DrawingObject o) override { return inner_.select(o); }
  void deleteObject(DrawingObject o) override { inner_.deleteObject(o); }
  void setTransparentTextBackground() override { inner_.setTransparentTextBackground(); }
  void setTextColour(Colour c) override { inner_.setTextColour(c); }
  void fillRect(const Rect& r, DrawingObject b) override { inner_.fillRect(r, b); }
  void beginPath() override { inner_.beginPath(); }
  void angleArc(int x, int y, int r, float a, float s) override { inner_.angleArc(x, y, r, a, s); }
  void closeFigure() override { inner_.closeFigure(); }
  void endPath() override { inner_.endPath(); }
  void fillPath() override { inner_.fillPath(); }
  void strokePath() override { inner_.strokePath(); }
  void drawText(std::u16string_view t, const Rect& b) override { inner_.drawText(t, b); }

 protected:
  Canvas& inner_;
};

// A surface whose pixels are another's, drawn through a WrappingCanvas made over that one's
// canvas (with the further arguments given).
template <class WrappingCanvas>
class WrappedSurface final : public FrameSurface {
 public:
  template <class... Args>
  explicit WrappedSurface(std::unique_ptr<FrameSurface> inner, Args&&... args)
      : inner_(std::move(inner)), canvas_(inner_->canvas(), std::forward<Args>(args)...) {}
  Canvas& canvas() override { return canvas_; }
  std::uint32_t* pixels() override { return inner_->pixels(); }
  const std::uint32_t* pixels() const override { return inner_->pixels(); }
  int width() const override { return inner_->width(); }
  int height() const override { return inner_->height(); }
  RowOrder rowOrder() const override { return inner_->rowOrder(); }

 private:
  std::unique_ptr<FrameSurface> inner_;
  WrappingCanvas canvas_;
};
