#include "platform/sdl/ScaledPng.h"

#include <png.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace rollmaze {
namespace {

// Fixed point as SDL's linear stretch has it: 16 fraction bits for positions, 7 for weights.
constexpr int kPrecision = 7;
constexpr int kOne = 1 << kPrecision;

// Where target pixel `i` of `dst` takes its two source pixels from, as SDL works it out.
struct Axis {
  int start, step, leftPad, rightPad, src, dst;
  Axis(int srcCount, int dstCount) : src(srcCount), dst(dstCount) {
    step = int((uint32_t(srcCount) << 16) / uint32_t(dstCount));
    int64_t half = int64_t(step) * 0x8000;
    start = int((half + 0x8000) >> 16) - 0x8000;
    leftPad = rightPad = 0;
    int sum = start;
    for (int i = 0; i < dstCount; ++i, sum += step) {
      if (sum < 0)
        ++leftPad;
      else if (int(uint32_t(sum) >> 16) > srcCount - 2)
        ++rightPad;
    }
  }
  static int Frac(int fp) { return int(uint32_t(fp >> (16 - kPrecision)) & (kOne - 1)); }
};

struct Reader {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~Reader() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (file) std::fclose(file);
  }
};

// Opens the file and reads its header, asking for 8-bit RGBA rows (ABGR8888 in memory, the layout
// SDL_image gives: SDL blends it with exact arithmetic where its own layout takes a shortcut).
bool Open(Reader& r, const std::filesystem::path& path, int& width, int& height) {
  r.file = std::fopen(path.c_str(), "rb");
  if (!r.file) return false;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!r.png) return false;
  r.info = png_create_info_struct(r.png);
  if (!r.info) return false;
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_init_io(r.png, r.file);
  png_read_info(r.png, r.info);
  if (png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE) return false;
  png_set_strip_16(r.png);
  png_set_packing(r.png);
  png_set_expand(r.png);
  png_set_gray_to_rgb(r.png);
  png_set_filler(r.png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(r.png, r.info);
  width = int(png_get_image_width(r.png, r.info));
  height = int(png_get_image_height(r.png, r.info));
  return png_get_rowbytes(r.png, r.info) == size_t(width) * 4;
}

// One channel of a target pixel: vertical weights first, kept unrounded, then horizontal.
inline uint32_t Blend(const uint8_t* a0, const uint8_t* a1, const uint8_t* b0, const uint8_t* b1, int fh0, int fw,
                      int c) {
  int fh1 = kOne - fh0;
  int left = a0[c] * fh1 + b0[c] * fh0, right = a1[c] * fh1 + b1[c] * fh0;
  return uint32_t((left * (kOne - fw) + right * fw) >> (2 * kPrecision));
}

void ScaleRow(const uint8_t* top, const uint8_t* bottom, int fh0, const Axis& x, uint32_t* out) {
  auto pixel = [&](int index, int fw) {
    const uint8_t *a0 = top + 4 * index, *b0 = bottom + 4 * index;
    uint32_t p = 0;
    for (int c = 0; c < 4; ++c) p |= Blend(a0, a0 + 4, b0, b0 + 4, fh0, fw, c) << (8 * c);
    return p;
  };
  int i = 0;
  for (; i < x.leftPad; ++i) *out++ = pixel(0, 0);
  int sum = x.start + x.leftPad * x.step;
  for (int middle = x.dst - x.leftPad - x.rightPad; middle > 0; --middle, ++i, sum += x.step)
    *out++ = pixel(int(uint32_t(sum) >> 16), Axis::Frac(sum));
  for (; i < x.dst; ++i) *out++ = pixel(x.src - 2, kOne);
}

// The last two rows read from the file, enough for every target row as the rows go by in order.
class RowWindow {
 public:
  explicit RowWindow(int width) : rows_(size_t(width) * 8), last_{rows_.data(), rows_.data() + size_t(width) * 4} {}
  void ReadUpTo(png_structp png, int row) {
    while (read_ <= row) {
      std::swap(last_[0], last_[1]);
      png_read_row(png, last_[1], nullptr);
      ++read_;
    }
  }
  const uint8_t* newest() const { return last_[1]; }
  const uint8_t* before() const { return last_[0]; }

 private:
  std::vector<uint8_t> rows_;
  uint8_t* last_[2];
  int read_ = 0;
};

}  // namespace

bool PngSize(const std::filesystem::path& file, int& width, int& height) {
  Reader r;
  return Open(r, file, width, height);
}

bool DecodePngScaled(const std::filesystem::path& file, int width, int height, uint32_t* pixels, int pitch) {
  Reader r;
  int srcW = 0, srcH = 0;
  if (!Open(r, file, srcW, srcH) || srcW < 2 || srcH < 2 || width < 1 || height < 1) return false;
  RowWindow window(srcW);
  if (setjmp(png_jmpbuf(r.png))) return false;
  if (width == srcW && height == srcH) {
    for (int y = 0; y < height; ++y)
      png_read_row(r.png, reinterpret_cast<uint8_t*>(pixels) + size_t(y) * pitch, nullptr);
    return true;
  }
  Axis x(srcW, width), y(srcH, height);
  int sum = y.start;
  for (int i = 0; i < height; ++i, sum += y.step) {
    bool padded = i < y.leftPad || i > height - 1 - y.rightPad;
    int row = padded ? (i < y.leftPad ? 0 : srcH - 1) : int(uint32_t(sum) >> 16);
    int next = padded ? row : row + 1;
    window.ReadUpTo(r.png, next);
    const uint8_t* top = next == row ? window.newest() : window.before();
    ScaleRow(top, window.newest(), padded ? 0 : Axis::Frac(sum), x,
             reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + size_t(i) * pitch));
  }
  return true;
}

}  // namespace rollmaze
