/*
 * Picks the article source by IsLocal, picks a pitch by roof form, and copies the planning section
 * into a configuration with its own key, name and zones. The three functions do not depend on each
 * other.
 */
#include "statics/service/RoadSupport.h"

#include "objectstore/UniList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/ProductDatabase.h"

namespace statics {

namespace {

constexpr int32_t kKonfigurationKey = 20013;
constexpr const char* kKonfigurationName = "Konfiguration";

// The product database as an article source: the connection lives as long as the source.
class ConnectedDatabaseSource final : public ArticleSource {
 public:
  ConnectedDatabaseSource() : source_(database_.Reader()) {}
  bool FromDatabase() const override { return true; }
  void Load(TUniversalList& list, const ArticleTable& table) override { source_.Load(list, table); }

 private:
  // Declared before source_, which is built from its reader: members are built in this order and
  // destroyed in reverse, so the source does not outlive the connection.
  ProductDatabase database_;
  DatabaseArticleSource source_;
};

}  // namespace

std::unique_ptr<ArticleSource> OpenArticleSource(int32_t IsLocal) {
  if (IsLocal != 0) return std::make_unique<DataFolderArticleSource>();
  return std::make_unique<ConnectedDatabaseSource>();
}

double MaterialNeigung(const TUniversalObject* haus) {
  const int32_t form = GetDachform(haus);
  if (form >= kDachformPultdach && form <= kDachformWalmdach) return GetTraufwinkel(haus);
  if (form == kDachformWalmflaeche) return GetGiebelwinkel(haus);
  return 0.0;
}

TUniversalObject* AddKonfigurationAusPlanung(TUniversalList& konfigurationen, const TUniversalObject* planung,
                                            const TUniversalList* zones) {
  TUniversalObject* konfiguration = konfigurationen.Add(nullptr, kKonfigurationKey, kKonfigurationName);
  konfiguration->Assign(planung, true, true, 0);
  // Key and name are set again after Assign, so the configuration keeps its own, whatever the copy
  // brought from the planning object.
  konfiguration->SetKey(kKonfigurationKey);
  konfiguration->Name = kKonfigurationName;
  while (TUniversalObject* alt = FindKind(konfiguration, plan::kKindBereiche)) alt->FreeAndRemove();
  SetBereiche(konfiguration, zones);
  return konfiguration;
}

}  // namespace statics
