#pragma once
// Owning handles for Cairo image surfaces and contexts, and views of PixelBuffers.
#include <cairo.h>

#include <cstdint>
#include <utility>

#include "runtime/device/pixels.hpp"

namespace rt::detail {

class Surface {
 public:
  Surface() = default;
  explicit Surface(cairo_surface_t* s) : s_(s) {}
  Surface(int w, int h) : s_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
  Surface(const Surface& o) : s_(o.s_ ? cairo_surface_reference(o.s_) : nullptr) {}
  Surface(Surface&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
  Surface& operator=(Surface o) noexcept {
    std::swap(s_, o.s_);
    return *this;
  }
  ~Surface() {
    if (s_) cairo_surface_destroy(s_);
  }
  cairo_surface_t* get() const { return s_; }
  explicit operator bool() const { return s_ != nullptr; }
  int width() const { return s_ ? cairo_image_surface_get_width(s_) : 0; }
  int height() const { return s_ ? cairo_image_surface_get_height(s_) : 0; }
  // Rows of width() pixels, stride() bytes apart; data() first finishes pending drawing.
  std::uint32_t* data() const;
  int stride() const { return s_ ? cairo_image_surface_get_stride(s_) : 0; }
  // Row y, without finishing pending drawing (call data() once first).
  std::uint32_t* row(int y) const;

 private:
  cairo_surface_t* s_ = nullptr;
};

// A surface drawing straight into the buffer's pixels (the buffer must outlive it and keep its
// size).
Surface wrap(const PixelBuffer& pixels);

class Context {
 public:
  explicit Context(const Surface& s) : cr_(cairo_create(s.get())) {}
  ~Context() { cairo_destroy(cr_); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  operator cairo_t*() const { return cr_; }

 private:
  cairo_t* cr_;
};

void setMatrix(cairo_t* cr, double a, double b, double c, double d, double tx, double ty);

}  // namespace rt::detail
