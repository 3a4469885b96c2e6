/*
 * Loads icon strips from disk, keeps them in a vector in list order and draws one frame of a
 * chosen strip. Both ways of adding go through LoadItem, so an entry joins the vector only after
 * its image has loaded and its frame size is known. Look-ups by position or id end in ItemAt or
 * ItemWithID, whose pointers last until the entry is deleted.
 */
#include "lumo/core/render/image_list.h"

#include <algorithm>

#include "lumo/core/render/render.h"

namespace {

std::unique_ptr<MImageListItem> LoadItem(const wchar_t* path, int id, int count) {
  if (!path) return nullptr;
  OwnedSkinImage image = LoadOwnedSkinImage(path);
  if (!image) return nullptr;
  auto item = std::make_unique<MImageListItem>();
  // At least one frame, so the division below and the clamp in DrawItemIcon stay valid. A strip
  // 100 wide with 3 frames gets frames of 33.
  item->frameCount = count > 0 ? count : 1;
  item->frameWidth = static_cast<int>(image->GetWidth()) / item->frameCount;
  item->frameHeight = static_cast<int>(image->GetHeight());
  item->id = id;
  item->path = path;
  item->image = std::move(image);
  return item;
}

}  // namespace

MImageList::MImageList() = default;
MImageList::~MImageList() = default;

int MImageList::AddImage(const wchar_t* path, int id, int count) {
  return InsertImage(-1, path, id, count);
}

int MImageList::InsertImage(int index, const wchar_t* path, int id, int count) {
  // An index equal to the size is refused too, so 0 fails on an empty list.
  if (index != -1 && (index < 0 || index >= static_cast<int>(items_.size()))) return -1;
  auto item = LoadItem(path, id, count);
  if (!item) return -1;
  if (index == -1) {
    items_.push_back(std::move(item));
    return static_cast<int>(items_.size()) - 1;
  }
  // Later entries move up one index but keep their ids and addresses.
  items_.insert(items_.begin() + index, std::move(item));
  return -1;
}

void MImageList::DrawItemIcon(Gdiplus::Graphics& g, const CRect& rect, int index) {
  DrawItemIcon(g, rect, index, 0);
}

void MImageList::DrawItemIcon(Gdiplus::Graphics& g, const CRect& rect, int index, int state) {
  const MImageListItem* item = ItemAt(index);
  if (!item || rect.IsRectEmpty()) return;
  // With 4 frames, state 7 draws frame 3 and state -2 draws frame 0.
  const int frame = std::clamp(state, 0, item->frameCount - 1);
  MRender::DrawImagePart(g, item->image.get(), Gdiplus::Rect(rect.left, rect.top, rect.Width(), rect.Height()),
                         frame * item->frameWidth, 0, item->frameWidth, item->frameHeight);
}

void MImageList::SetDrawImgSize(int w, int h) {
  drawSize_ = SIZE{w, h};
}

SIZE MImageList::GetIconSize() const {
  return drawSize_;
}

const MImageListItem* MImageList::ItemAt(int index) const {
  return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index].get() : nullptr;
}

const MImageListItem* MImageList::ItemWithID(int id) const {
  // Ids are not checked for duplicates when added; the first match in list order wins.
  for (const auto& item : items_) {
    if (item->id == id) return item.get();
  }
  return nullptr;
}

const MImageListItem* MImageList::GetItemImageData(int index) {
  return ItemAt(index);
}

const MImageListItem* MImageList::GetImageDataByID(int id) {
  return ItemWithID(id);
}

std::wstring MImageList::GetImagePath(int index) {
  const MImageListItem* item = ItemAt(index);
  return item ? item->path : std::wstring();
}

std::wstring MImageList::GetImagePathByID(int id) {
  const MImageListItem* item = ItemWithID(id);
  return item ? item->path : std::wstring();
}

int MImageList::GetImageCount() {
  return static_cast<int>(items_.size());
}

void MImageList::DelAllImages() {
  items_.clear();
}
