/*
 * Offers a bitmap to other programs by OLE drag and drop. RunBitmapDrag wraps the image in a
 * BitmapDataObject, lets the shell's helper add its drag-image data through SetData, and then
 * blocks in DoDragDrop while DropSource decides whether to go on, drop or cancel. Both COM objects
 * start with one reference and delete themselves when the last one is released. The calling thread
 * must have OLE initialised.
 */
#include "lumo/core/drag_source.h"

#include <shlobj.h>

#include "lumo/core/scoped_handles.h"

namespace {

// Records a single BitBlt of the bitmap into a metafile held in memory. The caller owns the result
// and frees it with DeleteEnhMetaFile.
HENHMETAFILE MetafileOf(HBITMAP bitmap) {
  BITMAP info{};
  if (!GetObjectW(bitmap, sizeof(info), &info)) return nullptr;
  HDC record = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  if (!record) return nullptr;
  ScopedDC source(CreateCompatibleDC(nullptr));
  {
    // GDI allows a bitmap in only one DC at a time, so the caller's bitmap must not be selected
    // elsewhere during this copy.
    ScopedSelectObject select(source.Get(), bitmap);
    BitBlt(record, 0, 0, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
  }
  return CloseEnhMetaFile(record);
}

}  // namespace

// ---- data object -------------------------------------------------------------------

BitmapDataObject::BitmapDataObject(HBITMAP bitmap) {
  if (!bitmap) return;
  auto copy = static_cast<HBITMAP>(OleDuplicateData(bitmap, CF_BITMAP, 0));
  HENHMETAFILE metafile = MetafileOf(bitmap);
  // Both forms are offered or neither: if one copy fails the other is freed, and entries_ stays
  // empty, which is what IsValid reports.
  if (!copy || !metafile) {
    if (copy) DeleteObject(copy);
    if (metafile) DeleteEnhMetaFile(metafile);
    return;
  }
  Entry gdi{{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI}, {}};
  gdi.medium.tymed = TYMED_GDI;
  gdi.medium.hBitmap = copy;
  Entry emf{{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF}, {}};
  emf.medium.tymed = TYMED_ENHMF;
  emf.medium.hEnhMetaFile = metafile;
  // EnumFormatEtc lists the entries in this order, so the bitmap comes before the metafile.
  entries_.push_back(gdi);
  entries_.push_back(emf);
}

BitmapDataObject::~BitmapDataObject() {
  for (Entry& entry : entries_) ReleaseStgMedium(&entry.medium);
}

const BitmapDataObject::Entry* BitmapDataObject::Find(const FORMATETC* format) const {
  if (!format) return nullptr;
  for (const Entry& entry : entries_) {
    // tymed is a bit mask, so one shared bit is enough: a request for TYMED_GDI | TYMED_HGLOBAL
    // finds the bitmap entry. The target device and lindex are not compared.
    if (entry.format.cfFormat == format->cfFormat && (entry.format.tymed & format->tymed) &&
        entry.format.dwAspect == format->dwAspect) {
      return &entry;
    }
  }
  return nullptr;
}

HRESULT BitmapDataObject::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDataObject) {
    *object = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG BitmapDataObject::AddRef() { return InterlockedIncrement(&refs_); }

ULONG BitmapDataObject::Release() {
  const LONG left = InterlockedDecrement(&refs_);
  if (left == 0) delete this;
  return left;
}

HRESULT BitmapDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (!medium) return E_POINTER;
  const Entry* entry = Find(format);
  if (!entry) return DV_E_FORMATETC;
  HANDLE source = entry->medium.tymed == TYMED_GDI     ? static_cast<HANDLE>(entry->medium.hBitmap)
                  : entry->medium.tymed == TYMED_ENHMF ? static_cast<HANDLE>(entry->medium.hEnhMetaFile)
                                                       : entry->medium.hGlobal;
  // Each caller gets its own duplicate to release, and the stored handle stays here for further
  // requests.
  HANDLE copy = OleDuplicateData(source, entry->format.cfFormat, 0);
  if (!copy) return E_OUTOFMEMORY;
  *medium = STGMEDIUM{};
  medium->tymed = entry->medium.tymed;
  // The handles share a union, so this one assignment also sets hBitmap or hEnhMetaFile, whichever
  // tymed names. The cleared pUnkForRelease tells the receiver to free the handle itself.
  medium->hGlobal = static_cast<HGLOBAL>(copy);
  return S_OK;
}

HRESULT BitmapDataObject::QueryGetData(FORMATETC* format) { return Find(format) ? S_OK : DV_E_FORMATETC; }

HRESULT BitmapDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
  if (out) out->ptd = nullptr;
  return E_NOTIMPL;
}

// Takes ownership of the caller's medium, which is stored without duplicating its contents. That
// is why a call with release FALSE is turned down: the caller would still own the handle.
HRESULT BitmapDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
  // The shell's drag-image service stores its own formats here.
  if (!format || !medium || !release) return E_NOTIMPL;
  // The first entry with the same clipboard format is replaced, whatever its medium or aspect, so
  // setting CF_BITMAP would drop the original bitmap.
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->format.cfFormat == format->cfFormat) {
      ReleaseStgMedium(&it->medium);
      entries_.erase(it);
      break;
    }
  }
  Entry entry{*format, *medium};
  // The target device pointer refers to the caller's memory, which may be gone by the next
  // request.
  entry.format.ptd = nullptr;
  entries_.push_back(entry);
  return S_OK;
}

HRESULT BitmapDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
  if (!out) return E_POINTER;
  if (direction != DATADIR_GET) return E_NOTIMPL;
  std::vector<FORMATETC> formats;
  for (const Entry& entry : entries_) formats.push_back(entry.format);
  return SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), out);
}

// ---- drop source -------------------------------------------------------------------

HRESULT DropSource::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDropSource) {
    *object = static_cast<IDropSource*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG DropSource::AddRef() { return InterlockedIncrement(&refs_); }

ULONG DropSource::Release() {
  const LONG left = InterlockedDecrement(&refs_);
  if (left == 0) delete this;
  return left;
}

// Escape is tested first, so it cancels even when the button is released at the same moment. Only
// the left button keeps the drag alive.
HRESULT DropSource::QueryContinueDrag(BOOL escape, DWORD keys) {
  if (escape) return DRAGDROP_S_CANCEL;
  if (!(keys & MK_LBUTTON)) return DRAGDROP_S_DROP;
  return S_OK;
}

// ---- the drag ---------------------------------------------------------------------

bool RunBitmapDrag(HBITMAP image) {
  if (!image) return false;
  ScopedComPtr<BitmapDataObject> data(new BitmapDataObject(image));
  if (!data->IsValid()) return false;
  BITMAP info{};
  GetObjectW(image, sizeof(info), &info);
  ScopedComPtr<IDragSourceHelper> helper;
  // Without the helper only the drag picture is lost; the drag itself still runs.
  if (SUCCEEDED(CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDragSourceHelper,
                                 reinterpret_cast<void**>(helper.Receive())))) {
    SHDRAGIMAGE drag_image{};
    drag_image.sizeDragImage = SIZE{info.bmWidth, info.bmHeight};
    // The cursor sits at the centre: a 200 by 100 image gets the offset (100, 50).
    drag_image.ptOffset = POINT{info.bmWidth / 2, info.bmHeight / 2};
    // The helper takes ownership of the bitmap it is given.
    drag_image.hbmpDragImage = static_cast<HBITMAP>(OleDuplicateData(image, CF_BITMAP, 0));
    drag_image.crColorKey = CLR_NONE;
    // Only a failed call leaves the duplicate in our hands to delete.
    if (FAILED(helper->InitializeFromBitmap(&drag_image, data.Get())) && drag_image.hbmpDragImage) {
      DeleteObject(drag_image.hbmpDragImage);
    }
  }
  ScopedComPtr<DropSource> source(new DropSource());
  DWORD effect = DROPEFFECT_NONE;
  const HRESULT result = DoDragDrop(data.Get(), source.Get(), DROPEFFECT_COPY, &effect);
  // DRAGDROP_S_DROP and DRAGDROP_S_CANCEL are both success codes, so a drag the user cancels
  // returns true as well.
  return SUCCEEDED(result);
}
