// MImageList: a small list of icon strips owned by the list (not cached by
// the window), drawn by index. List controls hold one for their row icons.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"
#include "lumo/core/render/owned_skin_image.h"

// One image of the list: a strip of `frameCount` frames side by side.
struct MImageListItem {
  OwnedSkinImage image;
  int frameWidth = 0;
  int frameHeight = 0;
  int id = 0;
  int frameCount = 1;
  std::wstring path;
};

class LUMO_API MImageList {
 public:
  MImageList();
  ~MImageList();
  MImageList(const MImageList&) = delete;
  MImageList& operator=(const MImageList&) = delete;

  // Loads the path as given (not skin-relative) and appends; the new index,
  // or -1 when the path is null or cannot be loaded.
  int AddImage(const wchar_t* path, int id, int count);
  // index -1 appends (returns the new index); an existing index inserts
  // before it (returns -1); anything else inserts nothing (returns -1).
  int InsertImage(int index, const wchar_t* path, int id, int count);
  // Frame 0 stretched into rect.
  void DrawItemIcon(Gdiplus::Graphics& g, const CRect& rect, int index);
  // Frame min(state, count - 1) stretched into rect.
  void DrawItemIcon(Gdiplus::Graphics& g, const CRect& rect, int index, int state);
  void SetDrawImgSize(int w, int h);
  SIZE GetIconSize() const;
  // Look-ups return null (or "") for unknown indexes and ids.
  const MImageListItem* GetItemImageData(int index);
  const MImageListItem* GetImageDataByID(int id);
  std::wstring GetImagePath(int index);
  std::wstring GetImagePathByID(int id);
  int GetImageCount();
  void DelAllImages();

 private:
  const MImageListItem* ItemAt(int index) const;
  const MImageListItem* ItemWithID(int id) const;

  std::vector<std::unique_ptr<MImageListItem>> items_;
  SIZE drawSize_{0, 0};
};
