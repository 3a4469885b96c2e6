// MRender: GDI surfaces, colour keys and BMP files.
#include <vector>

#include "lumo/core/render/render.h"

ScopedDC MRender::CreateCompatibleDC(HDC hdc) { return ScopedDC(::CreateCompatibleDC(hdc)); }

ScopedBitmap MRender::CreateCompatibleBitmap(HDC hdc, int w, int h) {
  // Windows answers a zero width or height with a 1 by 1 monochrome bitmap; an empty result lets
  // callers such as DrawGradient stop instead.
  if (w <= 0 || h <= 0) return ScopedBitmap();
  return ScopedBitmap(::CreateCompatibleBitmap(hdc, w, h));
}

bool MRender::BitBlt(HDC dst, const CRect& dstRect, HDC src, int sx, int sy, DWORD rop) {
  return ::BitBlt(dst, dstRect.left, dstRect.top, dstRect.Width(), dstRect.Height(), src, sx, sy,
                  rop) != FALSE;
}

ScopedBitmap MRender::CreateARGB32Bitmap(HDC hdc, int w, int h, unsigned char** bits) {
  // Cleared first, so the caller sees null on every failure. The pixels belong to the bitmap and
  // are gone once it is deleted.
  if (bits) *bits = nullptr;
  if (w <= 0 || h <= 0) return ScopedBitmap();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;  // positive: bottom-up rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  ScopedBitmap bitmap(::CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  if (bits && bitmap.Get()) *bits = static_cast<unsigned char*>(pixels);
  return bitmap;
}

void MRender::CheckAlphaColor(unsigned long& colour) {
  // Only the low byte changes, so a high byte survives: 0xFF000000 becomes 0xFF000001.
  if ((colour & 0x00FFFFFF) == 0) colour += 1;
}

int MRender::SaveBitmapToFile(HBITMAP bitmap, const std::wstring& file) {
  BITMAP bm{};
  if (!bitmap || !::GetObjectW(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) {
    return 0;
  }
  ScopedGetDC screen(nullptr);
  const int display = ::GetDeviceCaps(screen.Get(), PLANES) * ::GetDeviceCaps(screen.Get(), BITSPIXEL);
  // Rounds up to a depth written here; 16 and 32 bit displays both give 24.
  const WORD depth = display <= 1 ? 1 : display <= 4 ? 4 : display <= 8 ? 8 : 24;
  // Indexed depths need their colour table in the file, after the header.
  const DWORD colours = depth <= 8 ? (1u << depth) : 0;
  // BMP rows are padded to 4 bytes: 10 pixels at 24 bits need 30 bytes and take 32.
  const DWORD stride = ((bm.bmWidth * depth + 31) / 32) * 4;
  const DWORD pixelBytes = stride * bm.bmHeight;

  // Header and colour table share one block because GetDIBits fills the table right behind the
  // header. At 8 bits that is 40 + 256 * 4 = 1064 bytes.
  std::vector<unsigned char> header(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD));
  auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = bm.bmWidth;
  info->bmiHeader.biHeight = bm.bmHeight;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = depth;
  info->bmiHeader.biCompression = BI_RGB;
  info->bmiHeader.biSizeImage = pixelBytes;
  info->bmiHeader.biClrUsed = colours;
  std::vector<unsigned char> pixels(pixelBytes);
  // The bitmap must not be selected into a DC during this call. Reading all rows before the file
  // is created means a failure here leaves an existing file untouched.
  if (::GetDIBits(screen.Get(), bitmap, 0, bm.bmHeight, pixels.data(), info, DIB_RGB_COLORS) !=
      bm.bmHeight) {
    return 0;
  }

  BITMAPFILEHEADER fileHeader{};
  fileHeader.bfType = 0x4D42;  // "BM"
  // The pixels follow both headers and the table, at 14 + 40 = 54 for 24 bits.
  fileHeader.bfOffBits = static_cast<DWORD>(sizeof fileHeader + header.size());
  fileHeader.bfSize = fileHeader.bfOffBits + pixelBytes;
  ScopedHandle out(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!out.IsValid()) return 0;
  // A short write counts as a failure, and the chain below stops at the first one.
  const auto write = [&out](const void* data, DWORD size) {
    DWORD written = 0;
    return ::WriteFile(out.Get(), data, size, &written, nullptr) && written == size;
  };
  const bool ok = write(&fileHeader, sizeof fileHeader) &&
                  write(header.data(), static_cast<DWORD>(header.size())) &&
                  write(pixels.data(), pixelBytes);
  return ok ? 1 : 0;
}
