// The build tool refuses malformed tables and writes the rows byte for byte.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test runs the real tool on a small table in a directory of its own, then looks at the exit
// code, the messages and the generated source.
class TextTableCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run in parallel apart, and the test name keeps the
    // tests of one program apart.
    dir_ = fs::temp_directory_path() / ("texttable-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Exit code of the tool on a table with this content; its messages in errors_.
  int Compile(const std::string& content) {
    const fs::path table = dir_ / "XXX.txt";
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the tool starts. Binary mode keeps "\r\n" as written.
    std::ofstream(table, std::ios::binary) << content;
    const std::string command = std::string("'") + ROOFPLAN_TEXT_TABLE_COMPILER + "' '" + table.string() + "' '" +
                                Output().string() + "' XXX 2>'" + (dir_ / "errors").string() + "'";
    // system returns a wait status, not the exit code. A tool ended by a signal gives -1, which
    // matches neither 0 nor 1 in the tests.
    const int status = std::system(command.c_str());
    std::ifstream in(dir_ / "errors");
    std::stringstream buffer;
    buffer << in.rdbuf();
    errors_ = buffer.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Output() const { return dir_ / "out.cpp"; }
  std::string ReadOutput() const {
    std::ifstream in(Output(), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }

  fs::path dir_;
  std::string errors_;
};

TEST_F(TextTableCompilerTest, WritesEveryByteOfTheTextsAsLiterals) {
  // The literal is split after \xA4 because a hex escape takes all hex digits that follow, and the
  // "c" of "che" is one. The row for id 8 ends right after its tab, which is a valid empty text.
  ASSERT_EQ(0, Compile("# comment\n\n7\tZeige Dachfl\xC3\xA4" "che \n8\t\n9\tsay \"a\\b\"?\n"));
  const std::string out = ReadOutput();
  // The two UTF-8 bytes C3 and A4 must appear as the octal escapes 303 and 244.
  EXPECT_NE(std::string::npos, out.find("{7, \"Zeige Dachfl\\303\\244che \"}"));
  EXPECT_NE(std::string::npos, out.find("{8, \"\"}"));
  // Quote, backslash and question mark become 042, 134 and 077. An octal escape ends after three
  // digits, so the "b" that follows 134 stays a letter.
  EXPECT_NE(std::string::npos, out.find("{9, \"say \\042a\\134b\\042\\077\"}"));
  EXPECT_NE(std::string::npos, out.find("void FillLangList_XXX(TLangList& list)"));
}

TEST_F(TextTableCompilerTest, RefusesMalformedLinesNamingTheLine) {
  struct Case {
    const char* content;
    const char* message;
  };
  const Case cases[] = {
      {"1\tone\n1\tagain\n", ":2: id 1 occurs twice"},
      {"1\tone\n2 two\n", ":2: expected the id, a tab and the text"},
      {"01\tone\n", ":1: id with leading zeros"},
      {"-1\tone\n", ":1: id is not a decimal number"},
      {"2147483648\tone\n", ":1: id out of range"},
      {"\tone\n", ":1: missing id"},
      {"1\tone\r\n", ":1: control character"},
      {"1\tone\ttwo\n", ":1: control character"},
      {"1\tbad \xC3(\n", ":1: invalid UTF-8"},
      {"1\toverlong \xC0\xAF\n", ":1: invalid UTF-8"},
      {"1\tsurrogate \xED\xA0\x80\n", ":1: invalid UTF-8"},
      {"\xEF\xBB\xBF" "1\tone\n", ":1: byte-order mark"},
      {"# only a comment\n", "the table has no rows"},
  };
  for (const Case& c : cases) {
    // Exactly 1, so a crash of the tool doesn't pass for a refusal.
    EXPECT_EQ(1, Compile(c.content)) << c.content;
    EXPECT_NE(std::string::npos, errors_.find(c.message)) << c.content << " -> " << errors_;
  }
}

}  // namespace
