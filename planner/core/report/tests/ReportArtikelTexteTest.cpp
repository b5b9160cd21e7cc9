// The parts list's descriptions in the report's language come from the
// catalogue: each item number with the text of that language, the first
// article of a number counting; what the catalogue cannot give is left out,
// so those rows keep the texts they were calculated with.
#include "planner/core/report/ReportArtikelTexte.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "testing/HermeticRoot.h"

namespace planner::report {
namespace {

struct Artikel {
  std::string nr, deutsch, englisch;
};

void Fuelle(TMaterialList& list, const std::vector<Artikel>& artikel) {
  for (const Artikel& a : artikel) {
    TUniversalObject* item = article::NewItem(list, 20002, "Artikel");
    article::WriteText(item, ArticleId::ItemNo, a.nr);
    article::WriteText(item, ArticleId::DescriptionDEU, a.deutsch);
    article::WriteText(item, ArticleId::DescriptionENG, a.englisch);
  }
}

bool Speichere(uint8_t kind, const std::vector<Artikel>& artikel) {
  TMaterialList list;
  Fuelle(list, artikel);
  return list.SaveToFile(MaterialFileName(kind), false, "", false, 0);
}

TEST(ReportArtikelTexte, EachItemNumberWithTheTextOfTheLanguage) {
  testsupport::HermeticRoot root;
  root.CreateDataFolder();
  // Kind 0 (brackets) comes first; one of its articles has no English text.
  ASSERT_TRUE(Speichere(0, {{"DUP", "erst", "first"}, {"NUR-DE", "Winkel", ""}}));
  // The rails name the same number again.
  ASSERT_TRUE(Speichere(7, {{"PR-1", "Profilschiene", "Mounting rail"}, {"DUP", "zweit", "second"}}));

  const ArtikelTexte english = LadeArtikelTexte(/*local=*/true, 1);
  EXPECT_EQ(english, (ArtikelTexte{{"PR-1", "Mounting rail"}, {"DUP", "first"}}));
  const ArtikelTexte german = LadeArtikelTexte(/*local=*/true, 0);
  EXPECT_EQ(german, (ArtikelTexte{{"PR-1", "Profilschiene"}, {"DUP", "erst"}, {"NUR-DE", "Winkel"}}));
}

TEST(ReportArtikelTexte, OnlineKindsThatCannotBeFetchedAreLeftOut) {
  TMaterialList list;
  Fuelle(list, {{"PR-1", "Profilschiene", "Mounting rail"}});
  const platform::Variant rails = list.SaveToVariant(false, "", 0);
  std::vector<std::string> asked;
  const ArtikelTexte texte = LadeArtikelTexte(/*local=*/false, 1, [&](const std::string& method) {
    asked.push_back(method);
    if (method == MaterialServerMethod(7)) return rails;
    throw std::runtime_error("Server nicht erreichbar");
  });
  EXPECT_EQ(texte, (ArtikelTexte{{"PR-1", "Mounting rail"}}));
  EXPECT_GT(asked.size(), 1u);
}

}  // namespace
}  // namespace planner::report
