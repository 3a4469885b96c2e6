// The image cache, the image list and the font collection.
#include <fstream>

#include "lumo/core/render/font_cache.h"
#include "lumo/core/render/image_cache.h"
#include "lumo/core/render/image_list.h"
#include "lumo/core/render/resource_ids.h"
#include "lumo/core/render/skin_paths.h"
#include "tests/lumo_render/render_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class CacheTest : public RenderTest {
 protected:
  // The trailing backslash is needed because file names are appended to the folder as they are.
  void SetUp() override { folder_ = Wide(testpaths::TempFolder("lumo_render_cache")) + L"\\"; }
  // A w × h PNG whose columns are red and green halves per frame of `frames`.
  void WriteStrip(const std::wstring& name, int frames, int frameWidth = 10) {
    // Frame k, counted from 0, is filled with 0x100000 * (k + 1) | 0x40, for example 0x200040 for
    // frame 1, so a pixel tells which frame was drawn. The red byte has room for 15 frames.
    auto image = MakeImage(frames * frameWidth, 8, [&](int x, int) {
      return 0x100000u * static_cast<unsigned>(x / frameWidth + 1) | 0x40;
    });
    // A failed assertion here returns from this helper only; the calling test carries on.
    ASSERT_TRUE(SavePng(*image, folder_ + name));
  }
  std::wstring folder_;
};

TEST_F(CacheTest, SameNameSharesOneImageWhateverTheCount) {
  WriteStrip(L"a.png", 4);
  ImageCache cache(folder_);
  ImgResInfo* first = cache.Add(L"a.png", 4);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->frameWidth, 10);
  EXPECT_EQ(first->frameHeight, 8);
  EXPECT_EQ(first->frameCount, 4);
  EXPECT_EQ(first->name, L"a.png");
  // Had the second count been applied, the 40-pixel strip would be split into frames of 20. The
  // width of 10 shows that the first count stays with the shared entry.
  ImgResInfo* again = cache.Add(L"a.png", 2);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->frameWidth, 10);
  EXPECT_EQ(again->image.get(), first->image.get());
}

TEST_F(CacheTest, MissingFileIsNotCached) {
  ImageCache cache(folder_);
  EXPECT_EQ(cache.Add(L"later.png", 1), nullptr);
  EXPECT_EQ(cache.Add(nullptr, 1), nullptr);
  // The name has already failed once, so loading it now proves that the failure was not
  // remembered.
  WriteStrip(L"later.png", 1);
  EXPECT_NE(cache.Add(L"later.png", 1), nullptr);
}

TEST_F(CacheTest, DamagedFileYieldsNull) {
  // The file has a valid PNG signature followed by plain text, so it looks like a PNG but cannot
  // be decoded.
  HANDLE f = ::CreateFileW((folder_ + L"bad.png").c_str(), GENERIC_WRITE, 0, nullptr,
                           CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(f, "\x89PNG\r\n\x1a\nnot really", 18, &written, nullptr);
  ::CloseHandle(f);
  // The handle has to be closed before the cache reads the file. It was opened with share mode 0,
  // so a sharing failure would otherwise give the expected null for the wrong reason.
  ImageCache cache(folder_);
  EXPECT_EQ(cache.Add(L"bad.png", 4), nullptr);
}

TEST_F(CacheTest, ToolkitResourcesHoldTheScrollStrips) {
  ImageCache cache(folder_);
  ImgResInfo* h = cache.Add(LUMO_RES_SCROLL_H, L"PNG", 4, ToolkitModule());
  ImgResInfo* v = cache.Add(LUMO_RES_SCROLL_V, L"PNG", 3, ToolkitModule());
  ASSERT_NE(h, nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(h->image->GetWidth(), 22u);
  EXPECT_EQ(h->image->GetHeight(), 20u);
  EXPECT_EQ(v->frameWidth, 4);
  EXPECT_EQ(v->frameHeight, 72);
  EXPECT_EQ(h->resId, static_cast<unsigned>(LUMO_RES_SCROLL_H));
  // A resource is shared by its id just as a file is by its name: asking with another frame count
  // returns the same entry.
  EXPECT_EQ(cache.Add(LUMO_RES_SCROLL_H, L"PNG", 1, ToolkitModule()), h);
  EXPECT_EQ(cache.Add(4321, L"PNG", 1, ToolkitModule()), nullptr);
}

TEST_F(CacheTest, ImageListInsertsLooksUpAndDrawsStates) {
  WriteStrip(L"one.png", 2);
  WriteStrip(L"two.png", 3);
  MImageList list;
  const std::wstring one = folder_ + L"one.png", two = folder_ + L"two.png";
  EXPECT_EQ(list.AddImage(one.c_str(), 7, 2), 0);
  // Index -1 appends and returns the new position.
  EXPECT_EQ(list.InsertImage(-1, two.c_str(), 8, 3), 1);
  EXPECT_EQ(list.InsertImage(0, two.c_str(), 9, 3), -1);  // inserted before index 0
  // With three entries, index 5 is out of range and adds nothing. The list now reads 9, 7, 8 by
  // id, which the lookups below rely on.
  EXPECT_EQ(list.InsertImage(5, one.c_str(), 10, 2), -1);
  EXPECT_EQ(list.AddImage(nullptr, 11, 1), -1);
  EXPECT_EQ(list.AddImage((folder_ + L"none.png").c_str(), 12, 1), -1);
  ASSERT_EQ(list.GetImageCount(), 3);
  EXPECT_EQ(list.GetImagePath(0), two);
  EXPECT_EQ(list.GetImagePathByID(7), one);
  EXPECT_EQ(list.GetImageDataByID(9)->frameWidth, 10);
  EXPECT_EQ(list.GetItemImageData(3), nullptr);
  EXPECT_EQ(list.GetImagePath(-1), L"");

  Dib dib(8, 8);
  {
    Gdiplus::Graphics g(dib.Dc());
    // Item 1 is one.png with two frames. State 9 is clamped to frame 1, whose colour is 0x200040.
    list.DrawItemIcon(g, CRect(0, 0, 8, 8), 1, 9);  // state beyond the strip: last frame
  }
  EXPECT_EQ(dib.Rgb(4, 4), 0x200040u);
  list.DelAllImages();
  EXPECT_EQ(list.GetImageCount(), 0);
  list.SetDrawImgSize(16, 12);
  EXPECT_EQ(list.GetIconSize().cx, 16);
}

TEST_F(CacheTest, FontsComeFromFilesResourcesOrTheSystem) {
  FontCache fonts;
  Gdiplus::FontFamily* embedded = fonts.AddTempFont(L"Open Sans Semibold", LUMO_RES_FONT_SEMIBOLD);
  ASSERT_NE(embedded, nullptr);
  EXPECT_EQ(fonts.FindTempFont(L"Open Sans Semibold"), embedded);
  wchar_t name[LF_FACESIZE] = {};
  embedded->GetFamilyName(name);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test; the
  // reported family name may carry a style after it.
  EXPECT_EQ(std::wstring(name).rfind(L"Open Sans", 0), 0u) << name;

  EXPECT_EQ(fonts.AddTempFont(L"Broken", (folder_ + L"none.ttf").c_str()), nullptr);
  EXPECT_EQ(fonts.FindTempFont(L"No Such Family 4711"), nullptr);
  EXPECT_EQ(fonts.AddGDITempFont(4321), 0);

  // The folder is a fixed path on drive Z:, not one the fixture prepares, so the font files have
  // to be installed there.
  fonts.LoadDefaultFonts(L"Z:\\usr\\share\\fonts\\truetype\\open-sans");
  EXPECT_NE(fonts.FindTempFont(L"Open Sans Light"), nullptr);
  EXPECT_NE(fonts.FindTempFont(L"Open Sans Extrabold"), nullptr);
  // The alias is not the name of a real family, so once the cache is cleared no installed font can
  // answer for it.
  ASSERT_NE(fonts.AddTempFont(L"Private Alias", LUMO_RES_FONT_SEMIBOLD), nullptr);
  fonts.ClearTempFont();
  EXPECT_EQ(fonts.FindTempFont(L"Private Alias"), nullptr);
}

// Every window loads the default faces; one load serves them all for as long
// as any of them holds it.
TEST_F(CacheTest, DefaultFacesAreLoadedOnceForEveryCacheThatHoldsThem) {
  const std::wstring folder = L"Z:\\usr\\share\\fonts\\truetype\\open-sans";
  FontCache first;
  // This stores a different face under a name that the default set also uses, so that the load
  // below has something to replace.
  Gdiplus::FontFamily* earlier = first.AddTempFont(L"Open Sans Light", LUMO_RES_FONT_SEMIBOLD);
  ASSERT_NE(earlier, nullptr);
  first.LoadDefaultFonts(folder);
  Gdiplus::FontFamily* light = first.FindTempFont(L"Open Sans Light");
  ASSERT_NE(light, nullptr);
  EXPECT_NE(light, earlier);  // the file's face replaced the one stored before
  {
    // The second cache lives only inside this scope. Its end releases one hold on the shared faces
    // while the first cache keeps its own.
    FontCache second;
    second.LoadDefaultFonts(folder);
    EXPECT_EQ(second.FindTempFont(L"Open Sans Light"), light);
    EXPECT_EQ(second.FindTempFont(L"Open Sans Extrabold"), first.FindTempFont(L"Open Sans Extrabold"));
  }
  EXPECT_EQ(first.FindTempFont(L"Open Sans Light"), light);  // still held
  FontCache third;
  // The third cache must load before the first one clears, so that the faces are held by someone
  // throughout and the pointer stays valid.
  third.LoadDefaultFonts(folder);
  first.ClearTempFont();
  EXPECT_EQ(third.FindTempFont(L"Open Sans Light"), light);  // the last holder keeps them
}

}  // namespace

namespace {

// A 16 × 16 32-bit icon file: directory, entry, header, pixels, mask.
std::vector<unsigned char> IconFile() {
  // The first six bytes are the directory: reserved, type 1 for an icon, one image. The entry
  // follows with 16 by 16, no palette, one plane and 32 bits.
  std::vector<unsigned char> file = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0};
  // Header, colour rows and mask come to 40 + 1024 + 64 = 1128 bytes. A mask row is 16 bits padded
  // to 4 bytes.
  const unsigned imageSize = 40 + 16 * 16 * 4 + 16 * 4;
  // The entry ends with the image size and its offset, both little-endian; 22 is the 6-byte
  // directory plus the 16-byte entry.
  for (unsigned v : {imageSize, 22u}) {
    for (int b = 0; b < 4; ++b) file.push_back(static_cast<unsigned char>(v >> (8 * b)));
  }
  BITMAPINFOHEADER header{};
  header.biSize = 40;
  header.biWidth = 16;
  header.biHeight = 32;  // colour rows and mask rows
  header.biPlanes = 1;
  header.biBitCount = 32;
  const auto* raw = reinterpret_cast<const unsigned char*>(&header);
  file.insert(file.end(), raw, raw + 40);
  // Pixels are stored blue, green, red, alpha, so these bytes are the opaque colour 0x10A8FD that
  // the test reads back.
  for (int i = 0; i < 16 * 16; ++i) file.insert(file.end(), {0xFD, 0xA8, 0x10, 0xFF});
  file.insert(file.end(), 16 * 4, 0);
  return file;
}

TEST(ShellIconTest, IconFileGivesItsIconAndMissingFileNone) {
  const std::string path = testpaths::TempFolder("lumo_render_icon") + "\\app.ico";
  const std::vector<unsigned char> bytes = IconFile();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the icon is loaded from it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  ScopedIcon icon = MRender::LoadIconFromFile(Wide(path));
  ASSERT_NE(icon.Get(), nullptr);
  Dib dib(16, 16);
  ::DrawIconEx(dib.Dc(), 0, 0, icon.Get(), 16, 16, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(dib.Rgb(8, 8), 0x10A8FDu);
  EXPECT_EQ(MRender::LoadIconFromFile(Wide(path + ".missing")).Get(), nullptr);
}

}  // namespace
