/*
 * Gives raw pixel access to Cairo image surfaces, lays surfaces over existing pixel buffers and
 * sets a context's whole matrix.
 */
#include "runtime/gfx/detail/surface.hpp"

namespace rt::detail {

std::uint32_t* Surface::data() const {
  if (!s_) return nullptr;
  cairo_surface_flush(s_);
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s_));
}

std::uint32_t* Surface::row(int y) const {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s_) +
                                          static_cast<std::ptrdiff_t>(y) * stride());
}

Surface wrap(const PixelBuffer& pixels) {
  // An empty buffer still yields a real 0x0 surface, so the result tests true.
  if (pixels.empty()) return Surface(0, 0);
  // Cairo wants mutable data; callers that only read never draw into it.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels.argb.data()));
  return Surface(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, pixels.width,
                                                     pixels.height, pixels.width * 4));
}

void setMatrix(cairo_t* cr, double a, double b, double c, double d, double tx, double ty) {
  // Replaces the context's matrix instead of multiplying into it: x' = a*x + c*y + tx and y' = b*x
  // + d*y + ty.
  cairo_matrix_t m;
  cairo_matrix_init(&m, a, b, c, d, tx, ty);
  cairo_set_matrix(cr, &m);
}

}  // namespace rt::detail
