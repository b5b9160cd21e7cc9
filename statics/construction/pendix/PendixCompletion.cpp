/*
 * Loads the article lists for a customer group and house, then takes one configuration from
 * construction to total price. LiesPendixArtikel fills a TPendixArtikel that
 * CalcConfigurationSystem0 only reads, so one set can serve many configurations. Completion
 * follows a fixed order: build, check what was built, collect fasteners and clamps, cut or join
 * the rails, and sum up. Every step reads or writes the same configuration object, which is why
 * the order matters.
 */
#include "statics/construction/pendix/PendixCompletion.h"

#include "objectstore/UniList.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "productstore/DBModulList.h"
#include "statics/construction/Dachkonstruktion.h"
#include "statics/construction/ProductTableReader.h"
#include "statics/construction/pendix/NachweisAmBau.h"
#include "statics/construction/pendix/NachweisMitKreuzschienen.h"
#include "statics/construction/pendix/PendixMaterial.h"
#include "statics/construction/pendix/Rutschsicherungen.h"
#include "statics/construction/pendix/SchienenPaare.h"
#include "statics/construction/pendix/SchienenZuschnitt.h"
#include "statics/frame/BereichsPruefung.h"
#include "statics/frame/Nachweise.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

constexpr uint8_t kPendix = 0;

// The articles of a grouping for the base rail of an article child; nil
// without the child or without a grouping for its base rail.
const TUniversalList* FuerBasisschiene(const TArticlesByBaseRail& gruppen, const TUniversalObject* schiene) {
  if (!schiene) return nullptr;
  return gruppen.GetForBaseRail(article::ReadLongInt(schiene, ArticleId::RowKey));
}

}  // namespace

// The fastening system reaches only the module clamps; the frame height selects both middle and
// end clamps. If a read raises, the partly filled result is released with its unique_ptr and the
// caller gets nothing.
std::unique_ptr<TPendixArtikel> LiesPendixArtikel(ArticleSource& quelle, int32_t Artikelzugehoerigkeit,
                                                 int32_t befestigungssystem, const TUniversalObject* haus,
                                                 double rahmenhoehe) {
  ProductTableReader leser(quelle);
  const int32_t eindeckung = GetDacheindeckungsart(haus);
  const int32_t befestigungsart = GetBefestigungsart(haus);
  auto a = std::make_unique<TPendixArtikel>();
  a->Basisschienen = leser.ReadBaseRail(Artikelzugehoerigkeit, 0);
  // Hooks on purlins must hold a rail running up the slope; the substructure
  // chose the hook already.
  a->Dachhaken = leser.ReadRoofhook(eindeckung, Artikelzugehoerigkeit, befestigungsart, befestigungsart == 1);
  a->Stockschrauben = leser.ReadHangerbolts(eindeckung, Artikelzugehoerigkeit);
  a->Holzschrauben = leser.ReadWoodScrew(Artikelzugehoerigkeit);
  a->Winkel = leser.ReadBrackets(Artikelzugehoerigkeit);
  a->Pavrocks = leser.ReadPavrock(Artikelzugehoerigkeit);
  a->Rutschsicherungen = leser.ReadSlippingProtection(Artikelzugehoerigkeit);
  a->Schienenbefestiger = leser.ReadRailFastener(Artikelzugehoerigkeit);
  a->Klemmen = leser.ReadModuleClamp(befestigungssystem, rahmenhoehe, Artikelzugehoerigkeit);
  a->Endklemmen = leser.ReadModuleEndClamp(Artikelzugehoerigkeit, rahmenhoehe);
  // These four lists depend on the base rail, so they are read once for each and filed under its
  // row key, the same key FuerBasisschiene looks them up with. The base rails must therefore be
  // loaded first.
  for (int32_t i = 0; i < a->Basisschienen->Count(); ++i) {
    const int32_t id = article::ReadLongInt(a->Basisschienen->At(i), ArticleId::RowKey);
    a->Schienen.LoadForBaseRail(*leser.ReadRail(id, 0, Artikelzugehoerigkeit), id);
    a->Verbinder.LoadForBaseRail(*leser.ReadRailSplice(id, Artikelzugehoerigkeit), id);
    a->Teleskope.LoadForBaseRail(*leser.ReadTelescopeRail(id, Artikelzugehoerigkeit), id);
    a->Endkappen.LoadForBaseRail(*leser.ReadRailCap(id, Artikelzugehoerigkeit), id);
  }
  return a;
}

double PendixMaterialNeigung(const TUniversalObject* haus) {
  const int32_t dachform = GetDachform(haus);
  if (dachform >= 1 && dachform <= 4) return GetTraufwinkel(haus);
  if (dachform == 5) return GetGiebelwinkel(haus);
  return 90.0;
}

void CalcConfigurationSystem0(int32_t Language, TUniversalObject* konfiguration, TUniversalObject* haus,
                              const TPendixArtikel& artikel) {
  const uint8_t sprache = static_cast<uint8_t>(Language);
  const double neigung = PendixMaterialNeigung(haus);

  // The strands have to be built before the calls below, because those judge the built state. The
  // two proofs at the built spacing come last of the checks and can still withdraw a proof given
  // earlier.
  ErstelleDachkonstruktion(konfiguration, haus, kPendix);
  PruefeSchienenInBereichen(konfiguration);
  EntzieheNachweisBeiEntferntenModulen(konfiguration);
  SchreibeNachweisAmBau(konfiguration);
  SchreibeNachweisMitKreuzschienen(konfiguration, haus);

  BestimmeMaterialPendix(konfiguration, artikel.Endklemmen.get(), artikel.Klemmen.get(), sprache,
                         artikel.Schienenbefestiger.get(), artikel.Pavrocks.get(), neigung, artikel.Winkel.get(),
                         artikel.Holzschrauben.get(), artikel.Dachhaken.get(), artikel.Stockschrauben.get());
  // Strictly greater: a frame of exactly 10 mm gets no slip protection.
  if (TModulListe::GetHeight(GetModultyp(konfiguration)) > kRutschsicherungAbRahmenhoehe) {
    BestimmeRutschsicherungen(konfiguration, artikel.Rutschsicherungen.get(), sprache, neigung);
  }

  // Either article may be absent, for instance the cross rail in a layout without one; its lists
  // are then passed as nil.
  const TUniversalObject* schiene = GetSchienenTyp(konfiguration);
  const TUniversalObject* kreuzschiene = GetKreuzschienenTyp(konfiguration);
  // Both functions share one signature, so a single call serves either choice. The cross rail's
  // splices and telescopes go before the rail's; the arguments have the same type, so the compiler
  // would not notice a swap.
  auto schritt = GetAuswahlJeBasisschiene(konfiguration) ? BestimmeSchienenlaengen : BestimmeSchienenverbinder;
  schritt(konfiguration, FuerBasisschiene(artikel.Schienen, schiene), FuerBasisschiene(artikel.Schienen, kreuzschiene),
          FuerBasisschiene(artikel.Endkappen, schiene), sprache, neigung,
          FuerBasisschiene(artikel.Verbinder, kreuzschiene), FuerBasisschiene(artikel.Teleskope, kreuzschiene),
          FuerBasisschiene(artikel.Verbinder, schiene), FuerBasisschiene(artikel.Teleskope, schiene));

  // Has to stay last, since the steps above still add to the parts list it totals.
  BerechneGesamtpreis(konfiguration);
}

}  // namespace statics
