#pragma once
// A Pendix request built in code: a duopitch house on rafters, German loads,
// a module field of landscape modules with two cross-rail strands, and the
// articles the enumeration reads (base rails, roof hooks, hanger bolts), kept
// in memory or written as product files.

#include <filesystem>
#include <map>
#include <memory>
#include <cmath>
#include <numbers>
#include <string>

#include "objectstore/UniList.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "productstore/DBBaseRail_.h"
#include "productstore/DBCustom_.h"
#include "productstore/DBHangerBolt_.h"
#include "productstore/DBModulList.h"
#include "productstore/DBRoofHook_.h"
#include "statics/construction/ArticleSource.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/PendixRoad.h"

namespace statics::testing {

// Article tables by product file name; the files' local filters apply.
class MemoryArticles final : public ArticleSource {
 public:
  bool FromDatabase() const override { return false; }
  void Load(TUniversalList& list, const ArticleTable& table) override {
    list.Clear();
    auto it = lists.find(table.file);
    if (it == lists.end()) throw EArticleSourceError(std::string("Die Datei >") + table.file + "< fehlt.");
    list.Assign(it->second.get(), false, true, 0, false);
  }

  template <class TList>
  TUniversalObject* Add(const std::string& itemNo) {
    std::unique_ptr<TUniversalList>& list = lists[TList::DataFileName];
    if (!list) list = std::make_unique<TList>();
    TUniversalObject* item = list->Add(nullptr, TList::ItemKey, TList::ItemName);
    article::WriteText(item, ArticleId::ItemNo, itemNo);
    article::WriteBoolean(item, ArticleId::IsActive, true);
    article::WriteLongInt(item, ArticleId::RowKey, list->Count());
    article::WriteLongInt(item, ArticleId::ArtikelZugehoerigkeit, 3);  // both customer groups
    return item;
  }

  // A Pendix profile with its section values (cm⁴, cm³).
  TUniversalObject* Basisschiene(const std::string& name, double iz, double iy, double wz, double wy) {
    TUniversalObject* item = Add<TBaseRails>(name);
    article::WriteText(item, ArticleId::RailName, name);
    article::WriteText(item, ArticleId::AttachmentSystem, "0");
    article::WriteDouble(item, ArticleId::StaticIz, iz);
    article::WriteDouble(item, ArticleId::StaticIy, iy);
    article::WriteDouble(item, ArticleId::StaticWz, wz);
    article::WriteDouble(item, ArticleId::StaticWy, wy);
    return item;
  }

  // A fastener for pantiles on timber; capacities kN (suction negative).
  template <class TList>
  TUniversalObject* Befestiger(const std::string& itemNo, const char* typ, double parallel, double druck,
                               double sog) {
    TUniversalObject* item = Add<TList>(itemNo);
    article::WriteText(item, ArticleId::TypeOfArticle, typ);
    article::WriteBoolean(item, ArticleId::ForPfanne, true);
    article::WriteBoolean(item, ArticleId::ForHolzUnterkonstruktion, true);
    article::WriteDouble(item, ArticleId::StrainPressureSuctionParallelKN, parallel);
    article::WriteDouble(item, ArticleId::StrainPressureVerticalKN, druck);
    article::WriteDouble(item, ArticleId::StrainSuctionVerticalKN, sog);
    return item;
  }
  TUniversalObject* Haken(const std::string& itemNo, const char* typ = kEinzelartikel) {
    return Befestiger<TRoofHooks>(itemNo, typ, 3.0, 6.0, -4.0);
  }
  TUniversalObject* Bolzen(const std::string& itemNo, const char* typ = kEinzelartikel) {
    return Befestiger<THangerBolts>(itemNo, typ, 2.0, 5.0, -3.0);
  }

  // Writes every table as its product file into the folder.
  void WriteFiles(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder);
    for (const auto& [file, list] : lists) list->SaveToFile((folder / file).string(), true, "", false, 0);
  }

  std::map<std::string, std::unique_ptr<TUniversalList>> lists;
};

// Two strong profiles, one single roof hook, one hook set, one hanger bolt.
inline void StandardArtikel(MemoryArticles& a) {
  a.Basisschiene("PR 40/40", 12.0, 14.0, 4.5, 5.0);
  a.Basisschiene("PR 50/40", 20.0, 24.0, 7.0, 8.5);
  a.Haken("DH-1");
  a.Haken("DH-1 Set", "Set");
  a.Bolzen("SB-1");
}

// The four sections of a request. The house: duopitch, 12 m x 9 m x 7 m at
// 30 degrees, pantiles on rafters 800 mm apart, timber substructure.
class TestAnfrage {
 public:
  TestAnfrage() {
    haus = list.Add(nullptr, 90000, "Haus");
    lasten = list.Add(nullptr, 80000, "Lasten");
    planung = list.Add(nullptr, 100000, "Planung");
    exponiert = list.Add(nullptr, 70000, "Exponiert");
    SetDachform(haus, 3);
    SetGebaeudelaenge(haus, 12000);
    SetGebaeudebreite(haus, 9000);
    SetGebaeudehoehe(haus, 7000);
    SetTraufwinkel(haus, 30);
    SetGiebelwinkel(haus, 30);
    SetTraufueberhang(haus, 300);
    SetDacheindeckungsart(haus, 1);
    SetBefestigungsart(haus, 0);
    SetUnterkonstruktion(haus, 2);
    SetSparrenabstand(haus, 800);
    LastParameterList::SetGelaendehoehe(lasten, 300);
    LastParameterList::SetGeschwindigkeitsdruck(lasten, 0.5);
    LastParameterList::SetSchneelast(lasten, 0.55);
    SetTopographieBeiwert(exponiert, 1.0);

    InitPlanungsListen(planung);
    modul = planung->ProvideChildren()->Add(nullptr, TModulListe::ItemKey, TModulListe::ItemName);
    TModulListe::SetLength(modul, 1650);
    TModulListe::SetWidth(modul, 990);
    TModulListe::SetHeight(modul, 35);
    TModulListe::SetWeight(modul, 19);
    // Landscape modules, rails along the slope: two rows of four.
    SetModulausrichtung(planung, 1);
    SetSchienenausrichtung(planung, 0);
    Modulfeld(2, 4);
    Kreuzschiene(2100);
    Kreuzschiene(3900);
    Schiene(1400);
    Schiene(7200);
  }

  // Rows of landscape modules from x = -3300, upper edge of the top row at
  // y = -300 (plan, mm): on the roof face, which runs from the eave at
  // y = -4800 up to the ridge at y = 0 and from x = -6000 to 6000.
  void Modulfeld(int reihen, int spalten) {
    const double h = TModulListe::GetLength(modul), v = TModulListe::GetWidth(modul);
    for (int r = 0; r < reihen; ++r) {
      TUniversalList* reihe = AddModulStrang(*GetModulStraenge(planung));
      for (int s = 0; s < spalten; ++s) {
        const cad::TPoint3D p1{kFeldX + s * h, kFeldY - r * v, 0};
        TModulKoords::AddModulKoord(*reihe, p1, {p1.X + h, p1.Y - v, 0});
      }
    }
  }
  // Strands by their offset from the field's upper left corner (mm).
  void Kreuzschiene(double y) {
    AddStrang(GetKreuzschienen(planung), {kFeldX, kFeldY - 4000 + y, 0}, {kFeldX + 6600, kFeldY - 4000 + y, 0});
  }
  void Schiene(double x) {
    AddStrang(GetSchienen(planung), {kFeldX - 1000 + x, kFeldY - 1980, 0}, {kFeldX - 1000 + x, kFeldY, 0});
  }
  static constexpr double kFeldX = -3300;
  static constexpr double kFeldY = -300;
  void OhneKreuzschienen() { LoescheStraenge(GetKreuzschienen(planung)); }

  // The demo roof: a house of 22 m x 12 m on purlins 1000 mm apart with 60
  // landscape modules in 5 lines of 12, placed on the roof face 500 mm above
  // the eave, with the rails and cross rails a planner would send along.
  void Demodach() {
    SetGebaeudelaenge(haus, 22000);
    SetGebaeudebreite(haus, 12000);
    SetGebaeudehoehe(haus, 8000);
    SetBefestigungsart(haus, 1);
    SetPfettenabstand(haus, 1000);
    SetPfettenbreite(haus, 80);
    SetSparrenabstand(haus, 800);
    SetSparrenbreite(haus, 80);
    GetModulStraenge(planung)->Clear();
    LoescheStraenge(GetKreuzschienen(planung));
    LoescheStraenge(GetSchienen(planung));
    const double neigung = GetTraufwinkel(haus) * std::numbers::pi / 180.0;
    const double cosA = std::cos(neigung), sinA = std::sin(neigung);
    const double traufe = -GetTraufabstand(haus, {0, 0, 0}, 1.0);
    const double traufhoehe = GetGebaeudehoehe(haus) - GetGebaeudebreite(haus) / 2.0 * std::tan(neigung);
    auto z = [&](double y) { return traufhoehe + (y - traufe) * std::tan(neigung); };
    const double h = TModulListe::GetLength(modul), v = TModulListe::GetWidth(modul), fuge = 20;
    const int reihen = 5, spalten = 12;
    const double links = -(spalten * h + (spalten - 1) * fuge) / 2.0;
    const double rechts = -links;
    // The upper edge of the modules of line r (counted from the eave).
    auto oberkante = [&](int r) { return traufe + 500 + ((r + 1) * v + r * fuge) * cosA; };
    // Landscape modules clamped on their long sides share rails up the slope:
    // as the planner lays them, each column is one module row, from the top down.
    for (int s = 0; s < spalten; ++s) {
      TUniversalList* reihe = AddModulStrang(*GetModulStraenge(planung));
      for (int r = reihen - 1; r >= 0; --r) {
        const double y = oberkante(r);
        const cad::TPoint3D p1{links + s * (h + fuge), y, z(y)};
        TModulKoords::AddModulKoord(*reihe, p1, {p1.X + h, y - v * cosA, z(y) - v * sinA});
      }
    }
    // Two cross rails under every line of modules at its quarter points.
    for (int r = 0; r < reihen; ++r) {
      for (double anteil : {0.25, 0.75}) {
        const double y = oberkante(r) - anteil * v * cosA;
        AddStrang(GetKreuzschienen(planung), {links, y, z(y)}, {rechts, y, z(y)});
      }
    }
    const double unten = traufe + 500, oben = traufe + 500 + (reihen * v + (reihen - 1) * fuge) * cosA;
    for (double x = links + 400; x < rechts; x += 1000) {
      AddStrang(GetSchienen(planung), {x, unten, z(unten)}, {x, oben, z(oben)});
    }
  }

  RequestSections Abschnitte() const { return {haus, lasten, planung, exponiert}; }
  platform::Variant AlsVariant() { return list.SaveToVariant(true, "", 0); }

  TUniversalList list;
  TUniversalObject* haus;
  TUniversalObject* lasten;
  TUniversalObject* planung;
  TUniversalObject* exponiert;
  TUniversalObject* modul;
};

}  // namespace statics::testing
