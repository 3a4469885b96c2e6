// CIDropTarget: the OLE drop target of a skinned window. It accepts bitmaps
// (GDI handle), device-independent bitmaps, file lists and enhanced
// metafiles and hands a drop to its PaintManager.
#pragma once
#include <windows.h>
#include <ole2.h>

#include "lumo/core/lumo_api.h"

class PaintManager;

class LUMO_API CIDropTarget final : public IDropTarget {
 public:
  explicit CIDropTarget(PaintManager* manager);

  // The manager is going away; later drops are refused.
  void Detach() { manager_ = nullptr; }
  // Whether the data offers one of the accepted formats.
  static bool Accepts(IDataObject* data);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDropTarget
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

 private:
  ~CIDropTarget() = default;

  LONG refs_ = 1;
  PaintManager* manager_;
  bool acceptable_ = false;
};
