// Number texts must not follow the C library's LC_NUMERIC: a GUI toolkit sets
// it from the desktop (a German desktop has a decimal comma), while the engine
// chooses its separators itself.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <clocale>
#include <memory>

#include "TestSupport.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "platform/Variant.h"

extern char** environ;

namespace platform {
namespace {

// Switches LC_NUMERIC to German for its lifetime; builds the locale with
// localedef into a temporary folder when the system has not installed it.
class GermanNumericLocale {
 public:
  GermanNumericLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
    if (Switch()) return;
    folder_ = std::make_unique<test::TempFolder>();
    const std::string target = (folder_->Path() / "de_DE.UTF-8").string();
    const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return;
    int status = 0;
    ::waitpid(pid, &status, 0);
    locpath_ = std::make_unique<test::ScopedEnvironment>("LOCPATH", folder_->Path().string());
    Switch();
  }
  ~GermanNumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }

  bool Active() const { return active_; }

 private:
  bool Switch() {
    active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr && std::localeconv()->decimal_point[0] == ',';
    return active_;
  }

  std::string previous_;
  std::unique_ptr<test::TempFolder> folder_;
  std::unique_ptr<test::ScopedEnvironment> locpath_;
  bool active_ = false;
};

TEST(NumericLocaleTest, NumberTextsIgnoreTheCLibraryLocale) {
  GermanNumericLocale german;
  if (!german.Active()) GTEST_SKIP() << "no German locale and no localedef to build one";
  const LocaleSettings previous = SetCurrentLocale(EnglishLocale());
  EXPECT_EQ(FormatFixed(1234.5, 2), "1234.50");
  EXPECT_EQ(FloatToStrGeneral(1.5e-7, '.'), "1.5E-7");
  EXPECT_EQ(FloatToStrGeneral(-2.5, '.'), "-2.5");
  EXPECT_EQ(Variant("12.5").AsDouble(), 12.5);
  EXPECT_EQ(Variant("12,5").AsDouble(), 12.5);
  EXPECT_EQ(Variant(2.25).AsString(), "2.25");
  SetCurrentLocale(GermanLocale());
  EXPECT_EQ(FormatFixed(1234.5, 2), "1234,50");
  SetCurrentLocale(previous);
}

}  // namespace
}  // namespace platform
