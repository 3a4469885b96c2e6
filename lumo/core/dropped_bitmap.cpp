/*
 * Extracts one bitmap from an OLE data object. BitmapFromDataObject tries a GDI bitmap, a packed
 * DIB, a file list and an enhanced metafile in that order, and the first one fetched decides: if
 * its conversion fails the result is null and later formats are not tried. Medium keeps the
 * fetched storage until the conversion is done, so the returned bitmap is a separate one that the
 * caller must delete. Reading a file needs GDI+ started.
 */
#include "lumo/core/dropped_bitmap.h"

#include <gdiplus.h>
#include <shellapi.h>

#include <string>

#include "lumo/core/scoped_handles.h"
#include "lumo/core/surface.h"

namespace {

// Holds a medium for the duration of a read.
class Medium {
 public:
  Medium(IDataObject* data, CLIPFORMAT format, DWORD tymed) {
    FORMATETC etc{format, nullptr, DVASPECT_CONTENT, -1, tymed};
    ok_ = SUCCEEDED(data->GetData(&etc, &medium_)) && (medium_.tymed & tymed);
  }
  ~Medium() {
    if (ok_) ReleaseStgMedium(&medium_);
  }
  Medium(const Medium&) = delete;
  Medium& operator=(const Medium&) = delete;
  bool Ok() const { return ok_; }
  const STGMEDIUM& Get() const { return medium_; }

 private:
  STGMEDIUM medium_{};
  bool ok_ = false;
};

HBITMAP FromPackedDib(HGLOBAL global) {
  const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(global));
  if (!header) return nullptr;
  HBITMAP result = nullptr;
  const SIZE_T size = GlobalSize(global);
  if (size >= sizeof(BITMAPINFOHEADER) && header->biSize >= sizeof(BITMAPINFOHEADER)) {
    const auto* info = reinterpret_cast<const BITMAPINFO*>(header);
    DWORD colours = header->biClrUsed;
    // Zero colours used means a full palette at 8 bits or fewer. An uncompressed 8-bit image with
    // a 40-byte header thus has its pixels at 40 + 256 * 4 = 1064.
    if (colours == 0 && header->biBitCount <= 8) colours = 1u << header->biBitCount;
    DWORD masks = header->biCompression == BI_BITFIELDS ? 3 : 0;
    const SIZE_T offset = header->biSize + (colours + masks) * sizeof(RGBQUAD);
    if (offset < size) {
      ScopedGetDC screen(nullptr);
      result = CreateDIBitmap(screen.Get(), header, CBM_INIT, reinterpret_cast<const BYTE*>(header) + offset, info,
                              DIB_RGB_COLORS);
    }
  }
  GlobalUnlock(global);
  return result;
}

HBITMAP FromFileList(HGLOBAL global) {
  auto drop = static_cast<HDROP>(global);
  // Only the first file is read. This call returns the length without the terminator, hence the
  // extra character below, which is trimmed off again afterwards.
  const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
  if (length == 0) return nullptr;
  std::wstring path(length + 1, L'\0');
  DragQueryFileW(drop, 0, &path[0], length + 1);
  path.resize(length);
  Gdiplus::Bitmap image(path.c_str());
  HBITMAP result = nullptr;
  if (image.GetLastStatus() != Gdiplus::Ok) return nullptr;
  if (image.GetHBITMAP(Gdiplus::Color(0, 0, 0, 0), &result) != Gdiplus::Ok) return nullptr;
  return result;
}

HBITMAP FromMetafile(HENHMETAFILE metafile) {
  ENHMETAHEADER header{};
  if (!GetEnhMetaFileHeader(metafile, sizeof(header), &header)) return nullptr;
  // The bounds include their last row and column, so 0 to 99 is 100 pixels wide.
  const int cx = header.rclBounds.right - header.rclBounds.left + 1;
  const int cy = header.rclBounds.bottom - header.rclBounds.top + 1;
  if (cx <= 0 || cy <= 0 || cx > 8192 || cy > 8192) return nullptr;
  Surface surface;
  if (!surface.Create(cx, cy)) return nullptr;
  const RECT target{0, 0, cx, cy};
  PlayEnhMetaFile(surface.DC(), metafile, &target);
  // GDI batches drawing calls, so the playback is flushed before the pixels are copied.
  GdiFlush();
  // The surface is local to this function, so the caller gets a copy of its bitmap.
  return static_cast<HBITMAP>(CopyImage(surface.Bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

}  // namespace

HBITMAP BitmapFromDataObject(IDataObject* data) {
  if (!data) return nullptr;
  {
    Medium m(data, CF_BITMAP, TYMED_GDI);
    if (m.Ok()) return static_cast<HBITMAP>(OleDuplicateData(m.Get().hBitmap, CF_BITMAP, 0));
  }
  {
    Medium m(data, CF_DIB, TYMED_HGLOBAL);
    if (m.Ok()) return FromPackedDib(m.Get().hGlobal);
  }
  {
    Medium m(data, CF_HDROP, TYMED_HGLOBAL);
    if (m.Ok()) return FromFileList(m.Get().hGlobal);
  }
  Medium m(data, CF_ENHMETAFILE, TYMED_ENHMF);
  return m.Ok() ? FromMetafile(m.Get().hEnhMetaFile) : nullptr;
}
