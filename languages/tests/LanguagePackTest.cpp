// The LanguagePack library the way a host uses it: registered with regsvr,
// created through the class registry, filling the dictionary in-process.

#include <gtest/gtest.h>

#include <filesystem>

#include "languages/ICoLanguages.h"
#include "languages/LangList.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComRegistration.h"
#include "testing/com/ComTestSupport.h"

namespace languages {
namespace {

using platform::RegistryHive;
using platform::Variant;
using namespace platform::com;

// Runs the registration program as a separate process, as a host would. A failure is recorded here
// with the program's output; the returned bool lets the caller stop with ASSERT_TRUE, since an
// EXPECT in a helper doesn't end the test.
bool RunRegsvr(bool unregister) {
  std::vector<std::string> argv{ROOFPLAN_REGSVR_PATH};
  if (unregister) argv.push_back("-u");
  argv.push_back(ROOFPLAN_LANGUAGEPACK_PATH);
  std::string output;
  const bool ok = comtest::RunProgram(argv, &output) == 0;
  EXPECT_TRUE(ok) << output;
  return ok;
}

// The framework builds a new fixture for each test, so each starts with its own root object, and a
// test that needs the server has to register it first.
class LanguagePackTest : public ::testing::Test {
 protected:
  testsupport::HermeticRoot root;
  const std::string classKey = "CLSID\\{C142F5EC-21AB-484B-BA96-C39EC34B315B}";
};

TEST_F(LanguagePackTest, RegistrationWritesTheClassWithItsTransportsAndUnregistrationRemovesIt) {
  ASSERT_TRUE(RunRegsvr(false));
  platform::Registry reg = root.Registry();
  // The expected path is in canonical form, with symbolic links resolved, so the test also holds
  // when the build path contains links.
  EXPECT_EQ(std::filesystem::canonical(ROOFPLAN_LANGUAGEPACK_PATH).string(),
            reg.ReadString(RegistryHive::ClassesRoot, classKey + "\\InprocServer32", ""));
  EXPECT_EQ("Apartment", reg.ReadString(RegistryHive::ClassesRoot, classKey + "\\InprocServer32", "ThreadingModel"));
  EXPECT_EQ("LanguagePackLib.CoLanguages", reg.ReadString(RegistryHive::ClassesRoot, classKey + "\\ProgID", ""));
  // These two values come from the attribute list that LanguagePack.cpp passes to AddClass for the
  // socket and web transports.
  EXPECT_EQ("1", reg.ReadString(RegistryHive::ClassesRoot, classKey, "Sockets"));
  EXPECT_EQ("1", reg.ReadString(RegistryHive::ClassesRoot, classKey, "Web"));
  // The lookup from the ProgID back to the class must work as well, not just the entries under the
  // class key.
  EXPECT_EQ(CLASS_CoLanguages, ClassOfProgId(reg, "LanguagePackLib.CoLanguages"));

  ASSERT_TRUE(RunRegsvr(true));
  // Removing the class must take both top-level keys with it; a remaining ProgID would point to a
  // class that no longer exists.
  EXPECT_FALSE(reg.KeyExists(RegistryHive::ClassesRoot, classKey));
  EXPECT_FALSE(reg.KeyExists(RegistryHive::ClassesRoot, "LanguagePackLib.CoLanguages"));
}

TEST_F(LanguagePackTest, FiveMethodsThroughTheLoadedLibrary) {
  ASSERT_TRUE(RunRegsvr(false));
  // Create goes through the class registry, so the registration above has to come first.
  ComPtr<ICoLanguages> server = CoCoLanguages::Create();
  ASSERT_TRUE(server);
  struct Case {
    HRESULT (ICoLanguages::*method)(Variant*);
    const char* firstText;
  };
  const Case cases[] = {
      {&ICoLanguages::getResUL_DEU, "Modul einfügen"}, {&ICoLanguages::getResUL_ENG, "Insert module"},
      {&ICoLanguages::getResUL_ESP, "Insertar módulo"}, {&ICoLanguages::getResUL_ITA, "Inserisci modulo"},
      {&ICoLanguages::getResUL_FRA, "Insérer un module"},
  };
  for (const Case& c : cases) {
    Variant table;
    // The call goes through a pointer to an interface method, so the implementation that runs is
    // the one in the loaded library.
    ASSERT_EQ(S_OK, (server.Get()->*c.method)(&table));
    ASSERT_EQ(1986u, table.Array().size());
    EXPECT_EQ("101000", table.Array()[0].AsString());
    EXPECT_EQ(c.firstText, table.Array()[1].AsString());
    EXPECT_EQ("1144092", table.Array()[1984].AsString());
  }
}

TEST_F(LanguagePackTest, DictionaryLoadsLocallyAndSwitchesLanguage) {
  ASSERT_TRUE(RunRegsvr(false));
  TLangList dictionary;
  EXPECT_EQ("", dictionary.GetText(106000));

  // With true as first argument LoadLanguage creates the server in-process on each call and needs
  // no connection.
  dictionary.LoadLanguage(true, kLanguageGerman);
  EXPECT_EQ(kLanguageGerman, dictionary.Language);
  EXPECT_EQ(993u, dictionary.Count());
  EXPECT_EQ("Unbennant", dictionary.GetText(106000));

  dictionary.LoadLanguage(true, kLanguageFrench);
  EXPECT_EQ("Inconnu", dictionary.GetText(106000));
  // Shows that the French table is in place: its text for this id is empty, while the Spanish load
  // below brings a real one.
  EXPECT_EQ("", dictionary.GetText(122044));

  dictionary.LoadLanguage(true, kLanguageSpanish);
  EXPECT_EQ("Rotar hacia arriba", dictionary.GetText(122044));

  dictionary.LoadLanguage(true, kLanguageGerman);
  EXPECT_EQ("Unbennant", dictionary.GetText(106000));
  // Still 993 after four loads, because each fill starts from a cleared list. Without the
  // clearing, the second load would fail on the first repeated id.
  EXPECT_EQ(993u, dictionary.Count());

  // A number outside 0 to 4 is kept and calls nothing.
  dictionary.LoadLanguage(true, 7);
  // LoadLanguage stores the number before it checks the range. Afterwards Language says 7 while
  // the texts are still the German ones, so the number alone doesn't tell which texts are loaded.
  EXPECT_EQ(7, dictionary.Language);
  EXPECT_EQ("Unbennant", dictionary.GetText(106000));
}

TEST_F(LanguagePackTest, UnregisteredServerFailsAndLeavesTheDictionary) {
  // No registration in this test, so creating the class has to fail.
  TLangList dictionary;
  dictionary.AddText(106000, "Unbennant");
  try {
    dictionary.LoadLanguage(true, kLanguageItalian);
    FAIL() << "no error";
  } catch (const ComError& e) {
    EXPECT_EQ(REGDB_E_CLASSNOTREG, e.Code());
  }
  // The number is already the new one, but the error came before FillFromVariant could clear the
  // list, so the old text and the count of 1 remain.
  EXPECT_EQ(kLanguageItalian, dictionary.Language);
  EXPECT_EQ("Unbennant", dictionary.GetText(106000));
  EXPECT_EQ(1u, dictionary.Count());
}

}  // namespace
}  // namespace languages
