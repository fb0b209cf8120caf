#include "platform/sdl/ScaledPng.h"

#include <png.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace rollmaze {
namespace {

// Fixed point as SDL's linear stretch has it: 16 fraction bits for positions, 7 for weights.
constexpr int kPrecision = 7;
constexpr int kOne = 1 << kPrecision;
// Larger sides would overflow the positions' fixed point (SDL refuses them too).
constexpr int kMaxSourceSide = 65535;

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

// libpng's own handlers print; a file that cannot be read is reported once by the caller instead.
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Ignore(png_structp, png_const_charp) {}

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
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
  if (!r.png) return false;
  r.info = png_create_info_struct(r.png);
  if (!r.info) return false;
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_init_io(r.png, r.file);
#ifdef PNG_IGNORE_ADLER32
  // Every chunk's CRC still guards the data; the second checksum inside the image data costs a
  // tenth of decoding.
  png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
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

// The two source columns of each target column, and the second one's weight.
struct Column {
  int index, weight;
};
std::vector<Column> Columns(const Axis& x) {
  std::vector<Column> columns;
  columns.reserve(size_t(x.dst));
  int i = 0;
  for (; i < x.leftPad; ++i) columns.push_back({0, 0});
  int sum = x.start + x.leftPad * x.step;
  for (int middle = x.dst - x.leftPad - x.rightPad; middle > 0; --middle, ++i, sum += x.step)
    columns.push_back({int(uint32_t(sum) >> 16), Axis::Frac(sum)});
  for (; i < x.dst; ++i) columns.push_back({x.src - 2, kOne});
  return columns;
}

// Two source rows weighted into one, channel by channel, kept unrounded (at most 255 * 128).
void BlendRows(const uint8_t* top, const uint8_t* bottom, int bottomWeight, size_t count, uint16_t* out) {
  int topWeight = kOne - bottomWeight;
  size_t i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), wt = _mm_set1_epi16(short(topWeight)),
                wb = _mm_set1_epi16(short(bottomWeight));
  for (; i + 8 <= count; i += 8) {
    __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + i)), zero);
    __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + i)), zero);
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(t, wt), _mm_mullo_epi16(b, wb));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
  }
#endif
  for (; i < count; ++i) out[i] = uint16_t(top[i] * topWeight + bottom[i] * bottomWeight);
}

// Then across: each target pixel from two neighbours of the blended row, rounded down once.
void ScaleRow(const uint16_t* blended, const std::vector<Column>& columns, uint32_t* out) {
  for (const Column& c : columns) {
    const uint16_t* left = blended + 4 * c.index;
#ifdef __SSE2__
    __m128i pairs = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(left)),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(left + 4)));
    __m128i sums = _mm_madd_epi16(pairs, _mm_set1_epi32(int(uint32_t(c.weight) << 16 | uint32_t(kOne - c.weight))));
    __m128i channels = _mm_srli_epi32(sums, 2 * kPrecision);
    channels = _mm_packs_epi32(channels, channels);
    *out++ = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(channels, channels)));
#else
    uint32_t pixel = 0;
    for (int k = 0; k < 4; ++k)
      pixel |= uint32_t((left[k] * (kOne - c.weight) + left[k + 4] * c.weight) >> (2 * kPrecision)) << (8 * k);
    *out++ = pixel;
#endif
  }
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

bool DecodePngRows(const std::filesystem::path& file, int width, int height, int rows,
                   const std::function<bool(int, const uint32_t*)>& row) {
  Reader r;
  int srcW = 0, srcH = 0;
  if (!Open(r, file, srcW, srcH) || srcW < 2 || srcH < 2 || srcW > kMaxSourceSide || srcH > kMaxSourceSide ||
      width < 1 || height < 1)
    return false;
  const int wanted = std::min(rows, height);
  // Everything that owns memory comes before the jump point of libpng's errors, which skips no
  // destructor then.
  RowWindow window(srcW);
  const Axis x(srcW, width), y(srcH, height);
  const std::vector<Column> columns = Columns(x);
  std::vector<uint16_t> blended(size_t(srcW) * 4);
  std::vector<uint32_t> out(static_cast<size_t>(width));
  if (setjmp(png_jmpbuf(r.png))) return false;
  int sum = y.start;
  for (int i = 0; i < wanted; ++i, sum += y.step) {
    if (width == srcW && height == srcH) {
      png_read_row(r.png, reinterpret_cast<uint8_t*>(out.data()), nullptr);
    } else {
      bool padded = i < y.leftPad || i > height - 1 - y.rightPad;
      int first = padded ? (i < y.leftPad ? 0 : srcH - 1) : int(uint32_t(sum) >> 16);
      int second = padded ? first : first + 1;
      window.ReadUpTo(r.png, second);
      const uint8_t* top = second == first ? window.newest() : window.before();
      BlendRows(top, window.newest(), padded ? 0 : Axis::Frac(sum), blended.size(), blended.data());
      ScaleRow(blended.data(), columns, out.data());
    }
    if (!row(i, out.data())) return false;
  }
  return true;
}

bool DecodePngScaled(const std::filesystem::path& file, int width, int height, uint32_t* pixels, int pitch) {
  return DecodePngRows(file, width, height, height, [&](int y, const uint32_t* row) {
    std::memcpy(reinterpret_cast<uint8_t*>(pixels) + size_t(y) * pitch, row, size_t(width) * 4);
    return true;
  });
}

}  // namespace rollmaze
