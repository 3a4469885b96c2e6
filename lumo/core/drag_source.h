// The dragging side of OLE drag and drop: a data object that carries a
// control's image as a bitmap and as an enhanced metafile (and takes the
// shell's drag-image data), a drop source following the left button, and
// the modal drag itself with the shell's drag image centred on the cursor.
#pragma once
#include <windows.h>
#include <ole2.h>

#include <vector>

#include "lumo/core/lumo_api.h"

class LUMO_API BitmapDataObject final : public IDataObject {
 public:
  // Copies the bitmap; the caller keeps its own. Check IsValid().
  explicit BitmapDataObject(HBITMAP bitmap);
  bool IsValid() const { return !entries_.empty(); }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDataObject
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  struct Entry {
    FORMATETC format;
    STGMEDIUM medium;
  };
  ~BitmapDataObject();
  const Entry* Find(const FORMATETC* format) const;

  LONG refs_ = 1;
  std::vector<Entry> entries_;
};

class LUMO_API DropSource final : public IDropSource {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override;
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

 private:
  LONG refs_ = 1;
};

// Runs the modal OLE drag of the image; false when it could not start.
LUMO_API bool RunBitmapDrag(HBITMAP image);
