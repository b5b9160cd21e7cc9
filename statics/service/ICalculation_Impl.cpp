/*
 * Carries out the calls of the calculation object: a request is loaded, checked and sent down the
 * road of its product line, and the configurations become the answer. The public calls are thin
 * shells that test the result pointer and run the work inside Safe, which gives back the HRESULT.
 * Requests as object lists and requests as XML text meet in CalcAllOn, which picks the road by the
 * low byte of the product line. The Pendix line first enumerates configurations and then completes
 * each with articles, either one by one through a callback or as a whole list. The dispatch table
 * at the end maps late-bound calls onto the same methods.
 */
#include "statics/service/ICalculation_Impl.h"

#include <stdexcept>

#include "objectstore/StoreBase.h"
#include "platform/com/ClassRegistry.h"
#include "productstore/DBModulList.h"
#include "statics/construction/Dachkonstruktion.h"
#include "statics/construction/MeldungsTexte.h"
#include "statics/construction/pendix/PendixArtikelCache.h"
#include "statics/construction/pendix/PendixCompletion.h"
#include "statics/construction/quarn/QuarnMaterial.h"
#include "statics/construction/vorn/FEM_Vorn.h"
#include "statics/construction/vorn/VornMaterial.h"
#include "statics/frame/Nachweise.h"
#include "statics/model/CallBudget.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/GermanSiteLoads.h"
#include "statics/service/PendixRoad.h"
#include "statics/service/ProductDatabase.h"
#include "statics/service/ProductQueries.h"
#include "statics/service/QuarnRoad.h"
#include "statics/service/RequestChecks.h"
#include "statics/service/RequestSections.h"
#include "statics/service/VornRoad.h"
#include "statics/service/XmlRequestRoad.h"

namespace statics {

using platform::Variant;
using namespace platform::com;

namespace {

// The product line as the requests code it: only the low byte counts.
uint8_t ProductLine(int32_t code) { return static_cast<uint8_t>(code & 0xFF); }

// The value a caller passed in a number result's slot, which a call keeps
// when it has nothing to answer.
double Passed(const Variant& slot) {
  // An empty slot, or one whose conversion to a number raises, counts as 0, so an odd preset value
  // does not fail the call before it has begun.
  try {
    return slot.IsEmpty() ? 0.0 : slot.AsDouble();
  } catch (const std::exception&) {
    return 0.0;
  }
}

// The construction services that close the Quarn and Vorn roads.
TQuarnSchritte QuarnSchritte() {
  // The lambdas fit the services to the road's step signatures: mode and language are cut to a
  // byte, and the article lists are lent as raw pointers, so they must stay alive until the
  // material step returns.
  TQuarnSchritte schritte;
  schritte.Konstruktion = [](TUniversalObject* k, TUniversalObject* haus, int32_t mode) {
    ErstelleDachkonstruktion(k, haus, static_cast<uint8_t>(mode));
  };
  schritte.Material = [](TUniversalObject* k, const TQuarnArtikel& a, double neigung, int32_t language,
                         int32_t land) {
    BestimmeMaterialQuarn(k, a.Endklemmen.get(), a.Klemmen.get(), a.Adapter.get(), a.Bleche.get(),
                          a.WoodScrews.get(), a.Nuts.get(), neigung, static_cast<uint8_t>(language), land);
  };
  schritte.Gesamtpreis = BerechneGesamtpreis;
  return schritte;
}

// This line sets no construction step, and its material step also receives the house, which the
// Quarn step does not.
TVornSchritte VornSchritte() {
  TVornSchritte schritte;
  schritte.Material = [](TUniversalObject* k, const TVornArtikel& a, double neigung, int32_t language, int32_t land,
                         TUniversalObject* haus) {
    BestimmeMaterialVorn(k, a.Bleche.get(), a.WoodScrews.get(), a.Rails.get(), a.Gummis.get(),
                         a.Sogsicherungen.get(), a.RailCaps.get(), neigung, static_cast<uint8_t>(language), land, haus);
  };
  schritte.Gesamtgewicht = BerechneGesamtpreis;
  return schritte;
}

}  // namespace

// The caller owns the returned list. The sections are looked up only for the check, so an
// incomplete request fails here, before any road starts to work on it.
std::unique_ptr<TUniversalList> LoadRequestList(const Variant& ParamList) {
  std::unique_ptr<TUniversalList> request = LoadObjectList(ParamList);
  SectionsOf(*request);  // raises without the four sections
  return request;
}

// Gives a list of its own to work on where the request itself is const or must stay as it came.
// The copy is checked again, so its users can rely on the sections as well.
std::unique_ptr<TUniversalList> CopyRequestList(const TUniversalList& request) {
  auto copy = std::make_unique<TUniversalList>();
  copy->Assign(&request, false, true, 0, false);
  SectionsOf(*copy);  // raises without the four sections
  return copy;
}

// Adds the answer form to the interfaces the base class knows. It is served by the member
// answerForm_, so the reference is counted on the calculation object itself, which has to outlive
// the pointer handed out. A null out pointer and all other ids go to the base class.
HRESULT TCalculation::QueryInterface(const IID& iid, void** out) {
  if (out && iid == ICalculationAnswerForm::Iid) {
    *out = static_cast<ICalculationAnswerForm*>(&answerForm_);
    AddRef();
    return S_OK;
  }
  return DispatchObject::QueryInterface(iid, out);
}

namespace {

// A copy of the request's house section alone.
std::unique_ptr<TUniversalList> CopyHouseOf(const TUniversalList& request) {
  // The size is tested before At(0) is read; the house is the first of the four sections.
  if (request.Count() < 4) throw std::invalid_argument(kRequestIncomplete);
  const TUniversalObject* haus = request.At(0);
  auto copy = std::make_unique<TUniversalList>();
  copy->Add(nullptr, haus->Key, haus->Name)->Assign(haus, true, true, 0);
  return copy;
}

}  // namespace

// The result is emptied before the work starts, so a failed call cannot leave an older answer
// behind. The message language is set before Safe and ends after it, so it also holds while Safe
// deals with an exception. The budget lives inside and spans loading, calculating and building the
// answer.
HRESULT TCalculation::calcAllPosibilities(const Variant& ParamList, int32_t IsLocal, int32_t Language,
                                          int32_t BefSystem, int32_t Land, int32_t Costumer, Variant* Value) {
  if (!Value) return E_POINTER;
  *Value = Variant();
  const TMeldungsSpracheFuerAufruf sprache(Language);
  return Safe([&] {
    const TCallBudget budget;
    // No road for the product line: an empty answer.
    if (auto konfigurationen = CalcAll(*LoadRequestList(ParamList), IsLocal, Language, BefSystem, Land, Costumer)) {
      *Value = Answer(*konfigurationen);
    }
  });
}

// Passing no list as given up means the request stays intact: the Pendix road then works on
// copies.
std::unique_ptr<TUniversalList> TCalculation::CalcAll(const TUniversalList& request, int32_t IsLocal,
                                                      int32_t Language, int32_t BefSystem, int32_t Land,
                                                      int32_t Costumer, const TKonfigurationFertig& fertig) {
  return CalcAllOn(request, nullptr, IsLocal, Language, BefSystem, Land, Costumer, fertig);
}

// The common core of the object-list and XML calls. aufgegeben is either null or the request
// itself in changeable form; only the Pendix road makes use of it. A product line without a road
// gives null, which is different from a list without configurations.
std::unique_ptr<TUniversalList> TCalculation::CalcAllOn(const TUniversalList& request, TUniversalList* aufgegeben,
                                                        int32_t IsLocal, int32_t Language, int32_t BefSystem,
                                                        int32_t Land, int32_t Costumer,
                                                        const TKonfigurationFertig& fertig) {
  if (ProductLine(BefSystem) <= 2) CheckRequest(*CopyRequestList(request), Land, ProductLine(BefSystem));
  std::unique_ptr<TUniversalList> konfigurationen;
  switch (ProductLine(BefSystem)) {
    case 0:
      // Returns at once because this road calls fertig itself for each configuration; going on to
      // the loop below would hand every one on twice.
      return CalcAllPendixConfigurations(request, IsLocal, Language, BefSystem, Land, Costumer, fertig, aufgegeben);
    case 1:
      konfigurationen = CalcAllSystem1(request, IsLocal, Language, BefSystem, Land, Costumer, QuarnSchritte());
      break;
    case 2:
      konfigurationen = CalcAllSystem2(request, IsLocal, Language, BefSystem, Land, Costumer, VornSchritte());
      break;
    default: return nullptr;
  }
  // The other two roads deliver their list whole, so fertig runs only after all configurations are
  // calculated. The loop goes by index, so fertig must not take entries out of the list.
  if (fertig && konfigurationen) {
    for (int32_t i = 0; i < konfigurationen->Count(); ++i) fertig(konfigurationen->At(i));
  }
  return konfigurationen;
}

// Answers the configurations as enumerated, without the article completion that
// calcAllPosibilities adds for the Pendix line.
HRESULT TCalculation::createAllPendixPosibilities(const Variant& ParamList, int32_t IsLocal, int32_t Language,
                                                  int32_t BefSystem, int32_t Land, int32_t Customer, Variant* Value) {
  if (!Value) return E_POINTER;
  *Value = Variant();
  const TMeldungsSpracheFuerAufruf sprache(Language);
  return Safe([&] {
    const TCallBudget budget;
    const std::unique_ptr<TUniversalList> request = LoadRequestList(ParamList);
    CheckRequest(*CopyRequestList(*request), Land, 0);
    *Value = Answer(*EnumeratePendixConfigurations(*request, IsLocal, Language, BefSystem, Land, Customer));
  });
}

// Builds all Pendix configurations of a request and calls geprueft, if given, from within the
// enumeration. The language is not used here; the completion step gets it instead.
std::unique_ptr<TUniversalList> TCalculation::EnumeratePendixConfigurations(const TUniversalList& anfrage,
                                                                            int32_t IsLocal, int32_t, int32_t BefSystem,
                                                                            int32_t Land, int32_t Customer,
                                                                            const TKonfigurationFertig& geprueft,
                                                                            TUniversalList* aufgegeben) {
  // IsLocal is compared exactly in both places: 1 is what switches this argument on, and 0 is what
  // opens the database below. A value such as 2 does neither.
  CreateCalcLog(IsLocal == 1);
  std::unique_ptr<TUniversalList> kopie;
  // A request that was given up is worked on in place, which saves a second copy of its modules.
  // Otherwise a private copy is used that ends with this function.
  if (!aufgegeben) kopie = CopyRequestList(anfrage);
  TUniversalList* request = aufgegeben ? aufgegeben : kopie.get();
  // The database is open for the whole enumeration and closed with it.
  std::unique_ptr<ProductDatabase> database;
  // The source reads through the database's reader, so the database must be declared first: locals
  // are destroyed in reverse order, and the source goes before the connection it uses.
  if (IsLocal == 0) database = std::make_unique<ProductDatabase>();
  std::unique_ptr<ArticleSource> source = MakeArticleSource(IsLocal, database ? database->Reader() : nullptr);
  // Modules are lent to the configurations only if the request was given up and a callback exists
  // that can give them back. With a private copy they must not be lent, because the copy is gone
  // when the returned configurations are still in use.
  std::unique_ptr<TKonfigurationen> konfigurationen = ErstelleAllePendixKonfigurationen(
      SectionsOf(*request), ProductLine(BefSystem), Land, Customer, *source,
      [](TUniversalObject* konfiguration, TUniversalObject* haus, int32_t linie) {
        ErstelleDachkonstruktion(konfiguration, haus, static_cast<uint8_t>(linie));
      },
      geprueft, /*moduleLeihen=*/aufgegeben && geprueft);
  return konfigurationen;
}

// Works in two ways: with fertig, each configuration is completed inside the enumeration and
// handed on; without it, the full list is enumerated first and completed afterwards.
std::unique_ptr<TUniversalList> TCalculation::CalcAllPendixConfigurations(const TUniversalList& anfrage,
                                                                          int32_t IsLocal, int32_t Language,
                                                                          int32_t BefSystem, int32_t Land,
                                                                          int32_t Costumer,
                                                                          const TKonfigurationFertig& fertig,
                                                                          TUniversalList* aufgegeben) {
  if (fertig) {
    // Each configuration is completed and handed on while the next ones are
    // still to come, so the caller can write and free it at once: a request
    // of many modules never holds all its configurations in full. Completing
    // needs the house only, not a second copy of every module.
    const std::unique_ptr<TUniversalList> hausKopie = CopyHouseOf(anfrage);
    // Points into hausKopie, which therefore has to live until the enumeration has returned.
    TUniversalObject* haus = hausKopie->At(0);
    // On a request given up, each configuration borrows the request's modules
    // and gives them back before it is handed on: none is written with them.
    TUniversalObject* planung = aufgegeben ? SectionsOf(*aufgegeben).Planung : nullptr;
    // Filled at the first configuration, because the article choice needs the frame height of a
    // module type and none is known earlier. The lists are then kept, so the first configuration's
    // height serves all later ones.
    std::shared_ptr<const TPendixArtikel> artikel;
    return EnumeratePendixConfigurations(
        anfrage, IsLocal, Language, BefSystem, Land, Costumer,
        [&](TUniversalObject* konfiguration) {
          if (!artikel) {
            artikel = PendixArticlesFor(haus, TModulListe::GetHeight(GetModultyp(konfiguration)), IsLocal, Costumer);
          }
          // Asked before each completion, so a long request is held against its budget again and
          // again and not just once at the start.
          CheckCallBudget();
          CalcConfigurationSystem0(Language, konfiguration, haus, *artikel);
          // The order matters: the completion runs while the borrowed modules are still in the
          // configuration, they go back to the planning section next, and only then does fertig
          // see the result. Without a given-up request planung is null and nothing was borrowed.
          if (planung) GibModulreihenZurueck(konfiguration, planung);
          fertig(konfiguration);
        },
        aufgegeben);
  }
  // The configurations are completed as enumerated, without a trip through
  // their stored form (which gives the same objects).
  std::unique_ptr<TUniversalList> konfigurationen =
      EnumeratePendixConfigurations(anfrage, IsLocal, Language, BefSystem, Land, Costumer);
  // The enumeration worked on a copy of its own that no longer exists, so the completion takes a
  // fresh one and starts from the house as requested.
  std::unique_ptr<TUniversalList> request = CopyRequestList(anfrage);
  // Every configuration completed as one on its own would be; the article
  // lists are read once for all of them.
  CompletePendixConfigurations(*request, *konfigurationen, konfigurationen->Count(), Language, IsLocal, Costumer);
  return konfigurationen;
}

// Gets the article lists that fit the house and the frame height. Any IsLocal other than 0 takes
// the shared lists from the files; 0 reads them anew from the database on each call.
std::shared_ptr<const TPendixArtikel> TCalculation::PendixArticlesFor(TUniversalObject* haus, double rahmenhoehe,
                                                                      int32_t IsLocal,
                                                                      int32_t Artikelzugehoerigkeit) {
  if (IsLocal != 0) return GeteilteDateiArtikel(Artikelzugehoerigkeit, haus, rahmenhoehe);
  // The database is open only while the lists are read.
  ProductDatabase database;
  // The database closes when this function returns, so the lists handed back must not need it any
  // longer.
  std::unique_ptr<ArticleSource> source = MakeArticleSource(IsLocal, database.Reader());
  return LiesPendixArtikel(*source, Artikelzugehoerigkeit, 0, haus, rahmenhoehe);
}

// Completes the first anzahl configurations in place and leaves the rest as they are. All of them
// get the same articles.
void TCalculation::CompletePendixConfigurations(TUniversalList& request, TUniversalList& konfigurationen,
                                                int32_t anzahl, int32_t Language, int32_t IsLocal,
                                                int32_t Artikelzugehoerigkeit) {
  // Leaves before At(0) is read below; an empty list has no module type to take the frame height
  // from.
  if (anzahl <= 0 || konfigurationen.Count() == 0) return;
  TUniversalObject* haus = SectionsOf(request).Haus;
  const double rahmenhoehe = TModulListe::GetHeight(GetModultyp(konfigurationen.At(0)));
  const std::shared_ptr<const TPendixArtikel> artikel =
      PendixArticlesFor(haus, rahmenhoehe, IsLocal, Artikelzugehoerigkeit);
  // Both limits count: with anzahl 1 and five configurations only the first is completed, with
  // anzahl 5 and two configurations the loop ends after two.
  for (int32_t i = 0; i < anzahl && i < konfigurationen.Count(); ++i) {
    CheckCallBudget();
    CalcConfigurationSystem0(Language, konfigurationen.At(i), haus, *artikel);
  }
}

// Recalculates a configuration the caller already has and answers the whole configuration list,
// with the change made in place.
HRESULT TCalculation::CalcSingleConfiguration(const Variant& ParamList, const Variant& Konfigurationen,
                                              int32_t BefestigungsSystem, int32_t Language, int32_t IsLocal,
                                              int32_t Artikelzugehoerigkeit, Variant* Value) {
  if (!Value) return E_POINTER;
  *Value = Variant();
  const TMeldungsSpracheFuerAufruf sprache(Language);
  return Safe([&] {
    const TCallBudget budget;
    // Loaded without the section check of LoadRequestList. The sections are needed only if there
    // is a configuration and the line is 0 or 2; in the other cases the configurations are
    // answered as they came, even if the request is incomplete.
    std::unique_ptr<TUniversalList> request = LoadObjectList(ParamList);
    std::unique_ptr<TUniversalList> configurations = LoadObjectList(Konfigurationen);
    if (configurations->Count() > 0) {
      const uint8_t line = ProductLine(BefestigungsSystem);
      if (line == 0 || line == 2) {
        const RequestSections sections = SectionsOf(*request);
        // The country is not passed here: the house, and the modules each configuration carries.
        CheckRequestHouse(sections.Haus, line);
        // Every configuration is checked although only the first is calculated, and all checks
        // come before the first change.
        for (int32_t i = 0; i < configurations->Count(); ++i) {
          CheckRequestModules(configurations->At(i));
          CheckModulesOnRoofFace(sections.Haus, configurations->At(i));
        }
        if (line == 0) {
          // The Pendix line: only the first configuration is completed; callers send one.
          CompletePendixConfigurations(*request, *configurations, 1, Language, IsLocal, Artikelzugehoerigkeit);
        } else {
          // The Vorn line: the rail design of the first configuration.
          DesignRailSystemFEM(configurations->At(0), sections.Lasten, sections.Haus, sections.Exponiert);
        }
      }
    }
    *Value = Answer(*configurations);
  });
}

// The way of both XML calls into the common core. They carry no IsLocal or customer, so both are
// fixed to 1 here, which means articles come from the files and no database is opened.
std::unique_ptr<TUniversalList> TCalculation::CalcForXmlRequest(TUniversalList& request, int32_t Language,
                                                                int32_t BefSystem, int32_t Land,
                                                                const TKonfigurationFertig& fertig) {
  // Set here and not in the public XML calls, because the language is known only once the request
  // text has been read.
  const TMeldungsSpracheFuerAufruf sprache(Language);
  // Configurations handed on at once need not keep the request: it is worked on in place.
  return CalcAllOn(request, fertig ? &request : nullptr, 1, Language, BefSystem, Land, 1, fertig);
}

// Hands the parsed request back through the callback, so the XML road does the reading and writing
// of text while the calculation stays in this class. The budget covers both.
HRESULT TCalculation::calcAllPosibilitiesByParamString(const std::string& ParamString, std::string* Value) {
  if (!Value) return E_POINTER;
  Value->clear();
  return Safe([&] {
    const TCallBudget budget;
    *Value = statics::CalcAllPosibilitiesByParamString(
        XMLParameter, XMLErgebnis, ParamString,
        [this](TUniversalList& r, int32_t l, int32_t s, int32_t land, const TKonfigurationFertig& fertig) {
          return CalcForXmlRequest(r, l, s, land, fertig);
        });
  });
}

// The result starts as an empty text, not as an empty Variant, so a failed call leaves a Variant
// of text type.
HRESULT TCalculation::calcAllPosibilitiesByParamstringAsProjectfile(const std::string& ParamString, Variant* Value) {
  if (!Value) return E_POINTER;
  *Value = Variant(std::string());
  return Safe([&] {
    const TCallBudget budget;
    *Value = statics::CalcAllPosibilitiesByParamstringAsProjectfile(
        XMLParameter, ParamString,
        [this](TUniversalList& r, int32_t l, int32_t s, int32_t land, const TKonfigurationFertig& fertig) {
          return CalcForXmlRequest(r, l, s, land, fertig);
        });
  });
}

// The three product listings need neither a planning request nor a budget; they clear the text and
// fill it from the product queries.
HRESULT TCalculation::getAllItems(std::string* Value) {
  if (!Value) return E_POINTER;
  Value->clear();
  return Safe([&] { *Value = ProductsAllItems(); });
}

HRESULT TCalculation::getQAdapter(int32_t Modulausrichtung, std::string* Value) {
  if (!Value) return E_POINTER;
  Value->clear();
  return Safe([&] { *Value = ProductsQAdapter(Modulausrichtung); });
}

HRESULT TCalculation::getQBleche(int32_t Position, std::string* Value) {
  if (!Value) return E_POINTER;
  Value->clear();
  return Safe([&] { *Value = ProductsQBleche(Position); });
}

// The number is not reset beforehand, unlike the text and Variant results: if the altitude or
// pitch is refused, the caller's value stays. A load that cannot be determined is no failure; it
// succeeds with -1.
HRESULT TCalculation::calcSlDEU(int32_t Zone, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung,
                                double* Value) {
  if (!Value) return E_POINTER;
  return Safe([&] { *Value = german_loads::Schneelast(Zone, Dachtyp, Gelaendehoehe, Dachneigung); });
}

HRESULT TCalculation::calcWlDEU(int32_t Zone, int32_t Gebaeudehoehe, double* Value) {
  if (!Value) return E_POINTER;
  return Safe([&] { *Value = german_loads::Windlast(Zone, Gebaeudehoehe); });
}

// Differs from calcAlDEUbyZIP in that it does not ask for the lowlands: with a zone given
// directly, the caller decides whether the accidental case applies.
HRESULT TCalculation::calcAlDEU(int32_t Zone, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung,
                                double* Value) {
  if (!Value) return E_POINTER;
  return Safe([&] { *Value = german_loads::AussergewoehnlicheSchneelast(Zone, Dachtyp, Gelaendehoehe, Dachneigung); });
}

// Without a postcode file the answer is -1 before altitude and pitch are looked at, so even values
// outside their ranges are not refused then.
HRESULT TCalculation::calcSlDEUbyZIP(const std::string& ZIP, int32_t Dachtyp, int32_t Gelaendehoehe,
                                     double Dachneigung, double* Value) {
  if (!Value) return E_POINTER;
  return Safe([&] {
    // Without a postcode file the zones, and so the load, cannot be determined.
    const auto zones = german_loads::FindPostcodeZones(ZIP);
    *Value = zones ? german_loads::Schneelast(zones->Schneelastzone, Dachtyp, Gelaendehoehe, Dachneigung)
                   : german_loads::kUnbestimmt;
  });
}

HRESULT TCalculation::calcWlDEUbyZIP(const std::string& ZIP, int32_t Gebaeudehoehe, double* Value) {
  if (!Value) return E_POINTER;
  return Safe([&] {
    // A missing file and an unknown postcode end alike: the first answers -1 here, the second
    // passes zone 0 on, which no table knows.
    const auto zones = german_loads::FindPostcodeZones(ZIP);
    *Value = zones ? german_loads::Windlast(zones->Windlastzone, Gebaeudehoehe) : german_loads::kUnbestimmt;
  });
}

// A postcode outside the lowlands answers -1 as a success, just like an unknown one; the caller
// cannot tell the two apart by the number.
HRESULT TCalculation::calcAlDEUbyZIP(const std::string& ZIP, int32_t Dachtyp, int32_t Gelaendehoehe,
                                     double Dachneigung, double* Value) {
  if (!Value) return E_POINTER;
  return Safe([&] {
    // The accidental case applies in the North German lowlands only.
    const auto zones = german_loads::FindPostcodeZones(ZIP);
    *Value = zones && zones->NorddeutschesTiefland
                 ? german_loads::AussergewoehnlicheSchneelast(zones->Schneelastzone, Dachtyp, Gelaendehoehe,
                                                              Dachneigung)
                 : german_loads::kUnbestimmt;
  });
}

// The table is built at the first call and shared by all objects afterwards. Names, numbers and
// parameter order have to match the list at ICalculation, because late-bound clients call by them.
const DispatchTable<TCalculation>& TCalculation::Dispatch() {
  static const DispatchTable<TCalculation> table = [] {
    constexpr auto In = ParamDirection::In;
    constexpr auto Out = ParamDirection::Out;
    // The result is the last parameter of every entry, so the index for Out equals the number of
    // inputs: six inputs are 0 to 5 and the result is 6. A new input moves that index.
    const ParamInfo value{"Value", ParamType::Variant, Out};
    auto integer = [](const char* name) { return ParamInfo{name, ParamType::Integer, In}; };
    auto real = [](const char* name) { return ParamInfo{name, ParamType::Double, In}; };
    auto text = [](const char* name) { return ParamInfo{name, ParamType::String, In}; };
    auto variant = [](const char* name) { return ParamInfo{name, ParamType::Variant, In}; };

    DispatchTable<TCalculation> t;
    t.Method("calcAllPosibilities", 301,
             {variant("ParamList"), integer("IsLocal"), integer("Language"), integer("BefSystem"), integer("Land"),
              integer("Costumer"), value},
             [](TCalculation& self, DispatchCall& call) {
               Variant result;
               CheckResult(self.calcAllPosibilities(call.Arg(0), call.Integer(1), call.Integer(2), call.Integer(3),
                                                    call.Integer(4), call.Integer(5), &result));
               // Moved, not copied, as the answer may hold many configurations.
               call.Out(6) = std::move(result);
             });
    t.Method("calcAllPosibilitiesByParamString", 302, {text("ParamString"), value},
             [](TCalculation& self, DispatchCall& call) {
               std::string result;
               CheckResult(self.calcAllPosibilitiesByParamString(call.String(0), &result));
               call.Out(1) = Variant(std::move(result));  // hundreds of megabytes for many modules
             });
    t.Method("calcSlDEU", 303, {integer("Zone"), integer("Dachtyp"), integer("Gelaendehoehe"), real("Dachneigung"), value},
             [](TCalculation& self, DispatchCall& call) {
               // Starts from the number in the caller's slot, because calcSlDEU writes its result
               // only on success. The other load entries do the same.
               double result = Passed(call.Out(4));
               CheckResult(self.calcSlDEU(call.Integer(0), call.Integer(1), call.Integer(2), call.Double(3), &result));
               call.Out(4) = Variant(result);
             });
    t.Method("calcWlDEU", 304, {integer("Zone"), integer("Gebaeudehoehe"), value},
             [](TCalculation& self, DispatchCall& call) {
               double result = Passed(call.Out(2));
               CheckResult(self.calcWlDEU(call.Integer(0), call.Integer(1), &result));
               call.Out(2) = Variant(result);
             });
    t.Method("calcAlDEU", 305, {integer("Zone"), integer("Dachtyp"), integer("Gelaendehoehe"), real("Dachneigung"), value},
             [](TCalculation& self, DispatchCall& call) {
               double result = Passed(call.Out(4));
               CheckResult(self.calcAlDEU(call.Integer(0), call.Integer(1), call.Integer(2), call.Double(3), &result));
               call.Out(4) = Variant(result);
             });
    t.Method("calcSlDEUbyZIP", 306, {text("ZIP"), integer("Dachtyp"), integer("Gelaendehoehe"), real("Dachneigung"), value},
             [](TCalculation& self, DispatchCall& call) {
               // The postcode is taken as text, so a leading zero is kept for the lookup.
               double result = Passed(call.Out(4));
               CheckResult(self.calcSlDEUbyZIP(call.String(0), call.Integer(1), call.Integer(2), call.Double(3), &result));
               call.Out(4) = Variant(result);
             });
    t.Method("calcWlDEUbyZIP", 307, {text("ZIP"), integer("Gebaeudehoehe"), value},
             [](TCalculation& self, DispatchCall& call) {
               double result = Passed(call.Out(2));
               CheckResult(self.calcWlDEUbyZIP(call.String(0), call.Integer(1), &result));
               call.Out(2) = Variant(result);
             });
    t.Method("calcAlDEUbyZIP", 308, {text("ZIP"), integer("Dachtyp"), integer("Gelaendehoehe"), real("Dachneigung"), value},
             [](TCalculation& self, DispatchCall& call) {
               double result = Passed(call.Out(4));
               CheckResult(self.calcAlDEUbyZIP(call.String(0), call.Integer(1), call.Integer(2), call.Double(3), &result));
               call.Out(4) = Variant(result);
             });
    t.Method("getAllItems", 309, {value}, [](TCalculation& self, DispatchCall& call) {
      std::string result;
      CheckResult(self.getAllItems(&result));
      call.Out(0) = Variant(result);
    });
    t.Method("getQAdapter", 310, {integer("Modulausrichtung"), value}, [](TCalculation& self, DispatchCall& call) {
      std::string result;
      CheckResult(self.getQAdapter(call.Integer(0), &result));
      call.Out(1) = Variant(result);
    });
    t.Method("getQBleche", 311, {integer("Position"), value}, [](TCalculation& self, DispatchCall& call) {
      std::string result;
      CheckResult(self.getQBleche(call.Integer(0), &result));
      call.Out(1) = Variant(result);
    });
    // The order of the numbers differs from calcAllPosibilities: here the product line comes
    // first, then the language, then IsLocal. All are integers, so a mix-up of the indexes would
    // go unnoticed by the compiler.
    t.Method("CalcSingleConfiguration", 312,
             {variant("ParamList"), variant("Konfigurationen"), integer("BefestigungsSystem"), integer("Language"),
              integer("IsLocal"), integer("Artikelzugehoerigkeit"), value},
             [](TCalculation& self, DispatchCall& call) {
               Variant result;
               CheckResult(self.CalcSingleConfiguration(call.Arg(0), call.Arg(1), call.Integer(2), call.Integer(3),
                                                        call.Integer(4), call.Integer(5), &result));
               call.Out(6) = std::move(result);
             });
    // Same order as calcAllPosibilities, but the last input is spelled Customer here and Costumer
    // there; a client that passes arguments by name depends on each spelling.
    t.Method("createAllPendixPosibilities", 313,
             {variant("ParamList"), integer("IsLocal"), integer("Language"), integer("BefSystem"), integer("Land"),
              integer("Customer"), value},
             [](TCalculation& self, DispatchCall& call) {
               Variant result;
               CheckResult(self.createAllPendixPosibilities(call.Arg(0), call.Integer(1), call.Integer(2),
                                                            call.Integer(3), call.Integer(4), call.Integer(5), &result));
               call.Out(6) = std::move(result);
             });
    // Takes the same text as entry 302, but the method fills a Variant itself, so the result is
    // moved into the slot without being wrapped.
    t.Method("calcAllPosibilitiesByParamstringAsProjectfile", 314, {text("ParamString"), value},
             [](TCalculation& self, DispatchCall& call) {
               Variant result;
               CheckResult(self.calcAllPosibilitiesByParamstringAsProjectfile(call.String(0), &result));
               call.Out(1) = std::move(result);
             });
    return t;
  }();
  return table;
}

}  // namespace statics
