/*
 * Follows a texture from its name to the GL calls that use it. The resource reader lists pictures
 * embedded in the running program; a lookup tries the material library, then a folder, then those
 * resources; a material uploads its picture and sets blending and texture matrix when applied. A
 * successful load is added to the library, so the tests compare pointers and entry counts to tell
 * a library hit from a fresh load. GL calls are recorded as text, which lets exact sequences be
 * compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cad/scene/GLMaterialLibrary.h"
#include "cad/scene/RecordingGl.h"
#include "cad/scene/ZorResXPlorer.h"

namespace cad {
namespace {

namespace fs = std::filesystem;

// The test program carries Ziegel.bmp and Rasen.png as its texture resources.
TEST(ResourceReader, ListsTheProgramsOwnTextures) {
  TZorResourceReader reader;
  reader.ReadModule("");
  reader.ReadModule("");  // read twice: not doubled
  ASSERT_EQ(2, reader.Resources().Count());
  const TZorResource* brick = reader.Resources().FindByName("Ziegel");
  ASSERT_NE(nullptr, brick);
  EXPECT_EQ(kResTypeBitmap, brick->ResType());
  EXPECT_EQ(kResTypeRawData, reader.Resources().FindByName("Rasen")->ResType());
  EXPECT_EQ(nullptr, reader.Resources().FindByName("ZIEGEL"));  // exact comparison
  // The link resolves to the full path of the running binary, which has to be recognised as the
  // same module that the empty name stands for.
  reader.ReadModule(fs::read_symlink("/proc/self/exe").string());
  EXPECT_EQ(2, reader.Resources().Count());
  // Another program or library is never loaded: nothing is listed.
  reader.ReadModule("/bin/sh");
  // The two entries from the earlier reads are gone: a read that finds nothing still clears the
  // list.
  EXPECT_EQ(0, reader.Resources().Count());
  reader.ReadModule("/no/such/file");
  EXPECT_EQ(0, reader.Resources().Count());
}

TEST(ResourceReader, TypeTablePositions) {
  struct Case {
    std::uint32_t type;
    std::uint8_t position;
  };
  // Up to 12 the position is the type minus one. 13 has no place of its own, so 14 moves up to 12.
  // Types outside the table, here 0, 13 and 99, share position 21.
  const Case cases[] = {{1, 0}, {2, 1}, {10, 9}, {12, 11}, {14, 12}, {24, 20}, {13, 21}, {0, 21}, {99, 21}};
  for (const auto& c : cases) EXPECT_EQ(c.position, ResourceTypePosition(c.type)) << c.type;
  TZorResourceList list;
  EXPECT_EQ(-1, list.Add(nullptr));
  EXPECT_EQ(0, list.Count());
}

struct TextureLookup : ::testing::Test {
  fs::path folder;
  TGLMaterialLibrary library;
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder;
    // TearDown empties it between tests of one process.
    folder = fs::temp_directory_path() / ("cadscene-textures-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
};

TEST_F(TextureLookup, LibraryThenFolderThenResources) {
  // Copied under a name that no resource carries, so only the folder can supply it.
  fs::copy_file(fs::path(ROOFPLAN_TEST_TEXTURES) / "Rasen.png", folder / "Wiese.png");
  TGLLibMaterial* fromFolder = FindOrLoadTexture(library, "Wiese.png", folder);
  ASSERT_NE(nullptr, fromFolder);
  EXPECT_EQ(2, fromFolder->Image().Width);
  EXPECT_EQ(180, fromFolder->Image().Rgba[1]);  // green
  // The library ignores case, while the resource list above compares exactly.
  EXPECT_EQ(fromFolder, FindOrLoadTexture(library, "WIESE.PNG", folder));  // now from the library

  // Neither the library nor the folder has this name, so the search reaches the program's
  // resources.
  TGLLibMaterial* fromResource = FindOrLoadTexture(library, "Ziegel", folder);
  ASSERT_NE(nullptr, fromResource);
  EXPECT_EQ(4, fromResource->Image().Width);
  EXPECT_EQ(200, fromResource->Image().Rgba[0]);  // red of the brick
  EXPECT_EQ(2, library.Count());
  EXPECT_EQ(nullptr, FindOrLoadTexture(library, "Nirgends", folder));
  EXPECT_EQ(2, library.Count());
}

TEST_F(TextureLookup, NamesThatLeaveTheFolderAreRefused) {
  fs::create_directories(folder / "sub");
  fs::copy_file(fs::path(ROOFPLAN_TEST_TEXTURES) / "Rasen.png", folder / "sub" / "x.png");
  // The picture really exists outside the folder, so a null result below comes from refusing the
  // name and not from a missing file.
  fs::copy_file(fs::path(ROOFPLAN_TEST_TEXTURES) / "Rasen.png", folder.parent_path() / "outside-cadscene.png");
  for (const char* name : {"sub/x.png", "../outside-cadscene.png", "..", "", "sub\\x.png"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsSafeTextureName(name));
    EXPECT_EQ(nullptr, FindOrLoadTexture(library, name, folder));
  }
  // TearDown removes only the test's own folder; this copy lies beside it.
  fs::remove(folder.parent_path() / "outside-cadscene.png");
  EXPECT_EQ(0, library.Count());
}

TEST_F(TextureLookup, UnreadablePictureGivesNoTexture) {
  std::ofstream(folder / "Kaputt.bmp") << "BM not really a bitmap";
  EXPECT_EQ(nullptr, FindOrLoadTexture(library, "Kaputt.bmp", folder));
}

TEST(MaterialLibrary, CopyAndApply) {
  // Declared first: the textures release their names in the GL when the
  // libraries go, so the GL must outlive them.
  RecordingGl gl;
  TGLMaterialLibrary source;
  TGLBitmap32 picture{1, 1, {1, 2, 3, 4}};
  TGLLibMaterial* m = source.AddTextureMaterial("Glas", picture);
  m->SetBlendingMode(TBlendingMode::bmTransparency);
  TGLMaterialLibrary copy;
  copy.Assign(&source);
  ASSERT_EQ(1, copy.Count());
  // Assign creates a separate material object under the same name, again found regardless of case.
  TGLLibMaterial* c = copy.LibMaterialByName("glas");
  ASSERT_NE(nullptr, c);
  EXPECT_NE(m, c);
  EXPECT_EQ(TBlendingMode::bmTransparency, c->BlendingMode());

  TGLStateCache states(gl);
  TRenderContextInfo rci(gl, states);
  c->Apply(rci);
  EXPECT_EQ(1u, gl.Count("TexImage2D"));
  EXPECT_EQ(1u, gl.Count("BlendFunc"));
  EXPECT_EQ((std::vector<std::string>{"BlendFunc(SrcAlpha,OneMinusSrcAlpha)"}), gl.CallsNamed("BlendFunc"));
  EXPECT_FALSE(c->UnApply(rci));
  gl.ClearCalls();
  c->Apply(rci);  // uploaded once
  EXPECT_EQ(0u, gl.Count("TexImage2D"));
  EXPECT_EQ(0u, gl.Count("Materialfv"));
  rci.IgnoreBlendingRequests = true;
  // Additive blending needs another blend function than the one set before, so a count of 0 shows
  // the ignore flag at work and not a repeated state being skipped.
  c->SetBlendingMode(TBlendingMode::bmAdditive);
  c->Apply(rci);
  EXPECT_EQ(0u, gl.Count("BlendFunc"));
}

// A texture scale other than (1, 1, 1) loads the texture matrix while the
// material is applied and resets it when it is unapplied, so the next
// texture starts unscaled; copies keep the scale.
TEST(LibMaterial, TextureScaleLoadsTheTextureMatrixWhileApplied) {
  TGLMaterialLibrary library;
  TGLLibMaterial* modules = library.AddTextureMaterial("TexModul", TGLBitmap32{1, 1, {1, 2, 3, 4}});
  RecordingGl gl;
  TGLStateCache states(gl);
  TRenderContextInfo rci(gl, states);
  const auto matrixCalls = [&gl] {
    std::vector<std::string> calls;
    for (const std::string& call : gl.Calls())
      if (call.rfind("MatrixMode", 0) == 0 || call.rfind("LoadIdentity", 0) == 0 || call.rfind("Scalef", 0) == 0)
        calls.push_back(call);
    return calls;
  };
  modules->Apply(rci);
  modules->UnApply(rci);
  EXPECT_TRUE(matrixCalls().empty()) << "unscaled: the texture matrix is left alone";

  // 0.5 - 0.0001 * 1650 = 0.335, the factor expected in the recorded Scalef.
  const float s = 0.5f - 0.0001f * 1650.0f;  // a module 1650 mm along the eave
  modules->SetTextureScale({s, s, s});
  gl.ClearCalls();
  modules->Apply(rci);
  EXPECT_EQ((std::vector<std::string>{"MatrixMode(Texture)", "LoadIdentity()", "Scalef(0.335,0.335,0.335)",
                                      "MatrixMode(ModelView)"}),
            matrixCalls());
  gl.ClearCalls();
  modules->UnApply(rci);
  EXPECT_EQ((std::vector<std::string>{"MatrixMode(Texture)", "LoadIdentity()", "MatrixMode(ModelView)"}), matrixCalls());
  gl.ClearCalls();
  modules->UnApply(rci);
  EXPECT_TRUE(matrixCalls().empty()) << "reset once";

  TGLMaterialLibrary copy;
  copy.Assign(&library);
  EXPECT_EQ((TAffineVector{s, s, s}), copy.LibMaterialByName("TexModul")->TextureScale());
  // Here the library was declared before the GL and so is destroyed after it. Clearing it now lets
  // the uploaded texture release its name while the GL still exists.
  library.Clear();
}

}  // namespace
}  // namespace cad
