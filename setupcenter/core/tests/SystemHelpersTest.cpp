// Deleting a folder tree: everything below goes, read-only files too, and a
// link is removed as a link, never followed.
#include <gtest/gtest.h>

#include "setupcenter/core/SystemHelpers.h"
#include "setupcenter/core/tests/SetupTestSupport.h"

namespace setupcenter {
namespace {

using namespace test;
namespace fs = std::filesystem;

TEST(DeleteDirTree, RemovesTheTreeButNothingALinkPointsTo) {
  TempFolder dir;
  const fs::path tree = dir.Path() / "tree";
  WriteBytes(tree / "a.txt", "a");
  WriteBytes(tree / "Sub" / "Deeper" / ".hidden", "h");
  WriteBytes(tree / "Sub" / "ro.txt", "r");
  fs::permissions(tree / "Sub" / "ro.txt", fs::perms::owner_read, fs::perm_options::replace);
  WriteBytes(dir.Path() / "outside" / "keep.txt", "keep");
  fs::create_directory_symlink(dir.Path() / "outside", tree / "Sub" / "link");
  fs::create_symlink(dir.Path() / "outside" / "keep.txt", tree / "filelink");

  DeleteDirTree(tree.string(), true, 0);
  EXPECT_FALSE(fs::exists(tree));
  EXPECT_EQ(ReadBytes(dir.Path() / "outside" / "keep.txt"), "keep");

  // Not recursive: the files of the folder go, the subfolder and the folder stay.
  WriteBytes(tree / "a.txt", "a");
  WriteBytes(tree / "Sub" / "b.txt", "b");
  DeleteDirTree(tree.string(), false, 0);
  EXPECT_FALSE(fs::exists(tree / "a.txt"));
  EXPECT_TRUE(fs::exists(tree / "Sub" / "b.txt"));

  DeleteDirTree((dir.Path() / "missing").string(), true, 0);  // nothing to do
  DeleteDirTree((tree / "Sub" / "b.txt").string(), true, 0);  // a file is no folder
  EXPECT_TRUE(fs::exists(tree / "Sub" / "b.txt"));
}

}  // namespace
}  // namespace setupcenter
