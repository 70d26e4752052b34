#include "render/one_pass_gauge_frame.h"

#include <bit>
#include <cstring>
#include <new>

OnePassGaugeFrame::OnePassGaugeFrame(std::unique_ptr<mkList> chart,
                                     std::unique_ptr<FrameSurface> surface,
                                     std::unique_ptr<std::uint32_t[]> still)
    : surface_(std::move(surface)), still_(std::move(still)), chart_(std::move(chart)) {
  chart_->afterHDC(surface_->canvas());
  chart_->drawStill();
  std::memcpy(still_.get(), surface_->pixels(), pixelCount() * sizeof(std::uint32_t));
}

std::unique_ptr<OnePassGaugeFrame> OnePassGaugeFrame::create(
    const ChartHeader& header, const FrameSurfaceFactory& makeSurface, std::string* err) {
  auto chart = std::make_unique<mkList>(header.minValues, header.maxValues, header.precisions,
                                        header.labels);
  std::unique_ptr<FrameSurface> surface = makeSurface(chart->getX(), chart->getY(), err);
  if (!surface) return nullptr;
  const std::size_t count = std::size_t(surface->width()) * std::size_t(surface->height());
  std::unique_ptr<std::uint32_t[]> still(new (std::nothrow) std::uint32_t[count]);
  if (!still) {
    *err = "no memory for the frame's still picture";
    return nullptr;
  }
  return std::unique_ptr<OnePassGaugeFrame>(
      new OnePassGaugeFrame(std::move(chart), std::move(surface), std::move(still)));
}

std::size_t OnePassGaugeFrame::pixelCount() const {
  return std::size_t(width()) * std::size_t(height());
}

void OnePassGaugeFrame::paint(const std::vector<float>& values, std::uint32_t* out) {
  std::memcpy(surface_->pixels(), still_.get(), pixelCount() * sizeof(std::uint32_t));
  chart_->drawMoving(values);
  mergePasses(surface_->pixels(), pixelCount(), out);
}

namespace {

// A word is blue | green << 8 | red << 16 | alpha << 24 on a little-endian machine.
constexpr std::uint32_t merged(std::uint32_t p) {
  return (p << 24) | (p & 0x00FFFF00) | ((p >> 16) & 0xFF);
}

}  // namespace

void mergePasses(const std::uint32_t* drawn, std::size_t count, std::uint32_t* out) {
  if constexpr (std::endian::native == std::endian::little) {
    // Eight pixels at a time in the compiler's vector type (GCC and Clang).
    using Words = std::uint32_t __attribute__((vector_size(32)));
    constexpr std::size_t kBlock = sizeof(Words) / sizeof(std::uint32_t);
    std::size_t k = 0;
    for (; k + kBlock <= count; k += kBlock) {
      Words p;
      std::memcpy(&p, drawn + k, sizeof p);
      const Words m = (p << 24) | (p & 0x00FFFF00) | ((p >> 16) & 0xFF);
      std::memcpy(out + k, &m, sizeof m);
    }
    for (; k < count; ++k) out[k] = merged(drawn[k]);
  } else {
    const auto* in = reinterpret_cast<const std::uint8_t*>(drawn);
    auto* to = reinterpret_cast<std::uint8_t*>(out);
    for (std::size_t k = 0; k < 4 * count; k += 4) {
      to[k] = in[k + 2];
      to[k + 1] = in[k + 1];
      to[k + 2] = in[k + 2];
      to[k + 3] = in[k];
    }
  }
}
