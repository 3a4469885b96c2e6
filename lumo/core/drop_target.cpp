/*
 * Receives OLE drags over a window and passes drops to its PaintManager. DragEnter tests the
 * formats and stores the answer in acceptable_, DragOver repeats that answer without asking the
 * data object again, and Drop tests afresh before calling OnDrop. References held by OLE can keep
 * the object alive after Detach has cleared manager_.
 */
#include "lumo/core/drop_target.h"

#include "lumo/core/paint_manager.h"

namespace {

const FORMATETC kAccepted[] = {
    {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI},
    {CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
    {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
    {CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF},
};

}  // namespace

CIDropTarget::CIDropTarget(PaintManager* manager) : manager_(manager) {}

bool CIDropTarget::Accepts(IDataObject* data) {
  if (!data) return false;
  // Iterates by copy because QueryGetData takes a non-const pointer.
  for (FORMATETC format : kAccepted) {
    // Only S_OK counts; another success code such as S_FALSE is not an offer.
    if (data->QueryGetData(&format) == S_OK) return true;
  }
  return false;
}

HRESULT CIDropTarget::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDropTarget) {
    *object = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG CIDropTarget::AddRef() { return InterlockedIncrement(&refs_); }

ULONG CIDropTarget::Release() {
  const LONG left = InterlockedDecrement(&refs_);
  if (left == 0) delete this;
  return left;
}

HRESULT CIDropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  acceptable_ = manager_ && Accepts(data);
  if (effect) *effect = acceptable_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  return S_OK;
}

HRESULT CIDropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
  if (effect) *effect = acceptable_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  return S_OK;
}

HRESULT CIDropTarget::DragLeave() {
  acceptable_ = false;
  return S_OK;
}

HRESULT CIDropTarget::Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect) {
  // The manager is checked first, and OnDrop's result decides whether the source is told of a copy
  // or of nothing.
  const bool dropped = manager_ && Accepts(data) && manager_->OnDrop(data, point);
  acceptable_ = false;
  if (effect) *effect = dropped ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  return S_OK;
}
