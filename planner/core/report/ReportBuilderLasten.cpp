// Report builder: load section, roof zones, combinations and design notes.
#include <string>
#include <vector>

#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/report/ReportNumbers.h"
#include "planner/core/report/ReportZones.h"
#include "planner/core/siteloads/BereichAnzeigename.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LastParameterListUSA_CBC.h"
#include "statics/model/LastenList.h"

namespace planner::report {

namespace {

// Records the markup under the image's name instead of drawing it here; a second call for the same
// image replaces the first entry.
void Formel(ReportPatch& out, const char* image, std::string markup, const char* fontSource) {
  out.state.formulas[image] = FormulaPicture{std::move(markup), fontSource, true};
}

// Shared by the European and the US load boxes. The raw string literals hand both backslashes to
// the markup, so they must not be escaped again.
void SchneeUndWindBilder(ReportPatch& out) {
  Formel(out, "imageQ", "q =", "labelBoeengeschwindigkeitsdruck");
  Formel(out, "imageSk", R"(s\\{|k} =)", "labelSchneelastAufdemBoden");
  Formel(out, "imageM1", R"(\#m\\{|i} =)", "labelSchneeFormbeiwert");
  Formel(out, "imageDi", R"(d\\{|i} =)", "labelDachwinkelAbminderung");
  Formel(out, "imageSi", R"(s\\{|i} =)", "labelSchneeLastSi");
}

// Decides which load boxes print and records their formulas. Countries up to 6 and countries 7 and
// 8 read their loads through different accessors, so the country must be tested before a value is
// read; for a country above 8 nothing is changed.
void Lastboxen(ReportPatch& out, uint8_t land, const TUniversalObject* lasten) {
  auto& visible = out.state.visible;
  auto hideAll = [&] {
    for (const char* name :
         {"RegionSchneelast", "RegionWindLast", "RegionAussergewoehnlicheLast", "RegionExponierteLage"})
      visible[name] = false;
  };
  // Austria (6) keeps its loads in the same load object as the European
  // countries and prints their derivation: its boxes would show empty pictures otherwise.
  if (land <= 6) {
    namespace lp = statics::LastParameterList;
    // Snow and wind stand or fall together: with a snow load of 0.8 and a velocity pressure of 0
    // all four boxes go, the snow box too, and no formula is recorded.
    if (lp::GetSchneelast(lasten) == 0 || lp::GetGeschwindigkeitsdruck(lasten) == 0) return hideAll();
    visible["RegionSchneelast"] = true;
    visible["RegionWindLast"] = true;
    SchneeUndWindBilder(out);
    // A ground snow load of exactly -1 means the rules give none: its three
    // derivation rows go, the roof snow load stays.
    if (lp::GetSchneelastBoden(lasten) == -1) {
      // Labels and images are both listed because the formulas for these images were already
      // recorded above; hiding the label alone would leave its picture standing.
      for (const char* name : {"labelSchneelastAufdemBoden", "imageSk", "labelSchneeFormbeiwert", "imageM1",
                               "labelDachwinkelAbminderung", "imageDi"})
        visible[name] = false;
    }
    // Both branches set the region, so the patch carries a definite answer whatever the visibility
    // was before.
    if (lp::GetExponierteLage(lasten)) {
      Formel(out, "imageH", "H =", "labelHoeheDesHuegels");
      Formel(out, "imageLu", R"(L\\{|u} =)", "labelLaengeDerLuvSeite");
      Formel(out, "imageLe", R"(L\\{|e} =)", "labelLaengeDerLeeSeite");
      Formel(out, "imageX", "X =", "labelHorizontalerAbstand");
      Formel(out, "imageC0", R"(c\\{|0} =)", "labelTopographiebeiwert");
      visible["RegionExponierteLage"] = true;
    } else {
      visible["RegionExponierteLage"] = false;
    }
    if (lp::GetNorddeutschesTiefland(lasten)) {
      Formel(out, "imageAd", R"(A\\{|d} =)", "labelAussergewLast");
      visible["RegionAussergewoehnlicheLast"] = true;
    } else {
      visible["RegionAussergewoehnlicheLast"] = false;
    }
  } else if (land == 7 || land == 8) {
    namespace usa = statics::LastParameterListUSA_CBC;
    // The same rule as for Europe, but tested on the wind speed instead of the velocity pressure.
    if (usa::GetSchneelast(lasten) == 0 || usa::GetWindgeschwindigkeit(lasten) == 0) return hideAll();
    visible["RegionSchneelast"] = true;
    visible["RegionWindLast"] = true;
    SchneeUndWindBilder(out);
    // No formulas are recorded for these two boxes here, so they are switched off explicitly.
    visible["RegionExponierteLage"] = false;
    visible["RegionAussergewoehnlicheLast"] = false;
  }
}

// One zone as a table row, already formatted as text. The pressure coefficients have no unit and
// print as they are; the wind line loads go through the conversion from kN/m to the report's
// measurement system first.
TDachbereichDataRecord DachbereichZeile(const TUniversalObject* zone, int32_t dachform, uint8_t system) {
  auto streckenlast = [&](double kNm) { return FormatFixed(ConvertStreckenlast(kKiloNewtonPerMetre, system, kNm), 3); };
  TDachbereichDataRecord r;
  r.Bereich = GetBereichAnzeigename(zone, dachform);
  r.MinCpe = FormatFixed(statics::GetBereichCpeMin(zone), 3);
  r.MaxCpe = FormatFixed(statics::GetBereichCpeMax(zone), 3);
  r.Winddruck = streckenlast(statics::GetBereichWindDruck(zone));
  r.WindSog = streckenlast(statics::GetBereichWindSog(zone));
  r.AuslastungSpannung = FormatPercent(statics::GetBereichAuslastungSpannungSchiene(zone));
  r.AuslastungDurchbiegung = FormatPercent(statics::GetBereichAuslastungDurchbiegungSchiene(zone));
  r.KragarmLaenge = FormatFixed(statics::GetBereichKragarmZulSchiene(zone), 1) + " m";
  r.KragarmDurchbiegung = FormatPercent(statics::GetBereichAuslastungKragarmSchiene(zone));
  r.AuslastungBefestiger = FormatPercent(statics::GetBereichAuslastungBefestiger(zone));
  r.AuslastungSchraubeAbscheren = FormatPercent(statics::GetBereichAuslastungHakenSchub(zone));
  r.AuslastungSchraubeHerausziehen = FormatPercent(statics::GetBereichAuslastungHakenZug(zone));
  r.AuslastungSchraubeAbscherenUndHerausziehen = FormatPercent(statics::GetBereichAuslastungHakenInteraktion(zone));
  return r;
}

// The zone's name followed by its eight action values, the four D values before the four K values.
TTragsicherheitsDataRecord EinwirkungsZeile(const TUniversalObject* zone, int32_t dachform) {
  using namespace statics;
  TTragsicherheitsDataRecord r;
  r.Field[0] = GetBereichAnzeigename(zone, dachform);
  // The order here is the column order: entry 0 lands in Field[1], entry 4, the first K value, in
  // Field[5]. A reordering moves numbers under the wrong heading.
  const double werte[] = {GetBereichDruckD(zone), GetBereichSchubD(zone), GetBereichSogD(zone),
                          GetBereichSogSchubD(zone), GetBereichDruckK(zone), GetBereichSchubK(zone),
                          GetBereichSogK(zone), GetBereichSogSchubK(zone)};
  // Field[0] already holds the name, hence the shift by one; the bound must match the number of
  // entries in the array.
  for (int i = 0; i < 8; ++i) r.Field[i + 1] = FormatFixed(werte[i], 3);
  return r;
}

// A factor of a load combination: fixed 2 ("1,35" in a German locale).
std::string N(double factor) { return FormatFixed(factor, 2); }

// Writes the combination formulas of the country's rules and hides the region of the other rules.
// The two sets use different image names, so neither overwrites the other.
void Lastfallkombinationen(ReportPatch& out, uint8_t land) {
  auto& visible = out.state.visible;
  // Austria (6) combines its loads by the European rules.
  if (land <= 6) {
    visible["RegionLastFallkombinationenUSA"] = false;
    Formel(out, "imageGammaG", R"(\#g\\{|G} =)", "labelTeilsicherheitsbeiwertStaendig");
    Formel(out, "imageGammaQ1", R"(\#g\\{|Q1} =)", "labelTeilsicherheitsbeiwertVeraenderlich1");
    Formel(out, "imageGammaQn", R"(\#g\\{|Qn} =)", "labelTeilsicherheitsbeiwertVeraenderlichN");
    Formel(out, "imageGammaA", R"(\#g\\{|A} =)", "labelTeilsicherheitsbeiwertAussergew");
    Formel(out, "imagePsiW", R"(\#y\\{|0,W} =)", "labelKombinationsbeiwertWind");
    Formel(out, "imagePsiS", R"(\#y\\{|0,S} =)", "labelKombinationsbeiwertSchneeNormal");
    Formel(out, "imagePsiS1000", R"(\#y\\{|0,S} =)", "labelKombinationsbeiwertSchnee1000");
    // Building blocks shared by the European formulas. With a German locale LK1 becomes, without
    // the markup signs, Ed = 1,35 * Gk + 1,50 * Sk.
    const std::string ed = R"(E\\{|d} = )";
    const std::string gk = R"( * G\\{|k} + )";
    // The index of the wind load is a dictionary text, so it follows the report's language; LK6
    // uses a different text in the same place.
    const std::string wk = R"(W\\{|k,)" + GetText(112218) + "}";
    Formel(out, "imageLK1", ed + N(1.35) + gk + N(1.5) + R"( * S\\{|k})", "labelLK1");
    Formel(out, "imageLK2", ed + N(1.35) + gk + N(1.5) + " * " + wk, "labelLK2");
    // The combination values as numbers too: the report's separators.
    const std::string psi05 = FormatFixed(0.5, 1), psi06 = FormatFixed(0.6, 1);
    // LK3 and LK4 mirror each other: here wind counts in full and snow with 0.5, in LK4 snow
    // counts in full and wind with 0.6. The brackets put both loads under the factor 1.5.
    Formel(out, "imageLK3", ed + N(1.35) + gk + N(1.5) + " * (" + wk + " + " + psi05 + R"( * S\\{|k}))", "labelLK3");
    Formel(out, "imageLK4", ed + N(1.35) + gk + N(1.5) + R"( * (S\\{|k} + )" + psi06 + " * " + wk + ")", "labelLK4");
    // The exceptional load enters without a factor, as does the dead load, and wind is reduced by
    // 0.5.
    Formel(out, "imageLK5", R"(E\\{|d} =  G\\{|k} +  A\\{|d} + )" + psi05 + " * " + wk, "labelLK5");
    // The dead load has no factor and snow is absent, which leaves 1.5 times the wind load with
    // its own index text.
    Formel(out, "imageLK6", R"(E\\{|d} =  G\\{|k} + )" + N(1.5) + R"( * W\\{|k,)" + GetText(112219) + "}",
           "labelLK6");
  } else if (land == 7 || land == 8) {
    visible["RegionLastfallkombinationen"] = false;
    const std::string ed = R"(E\\{|d} = )";
    // These formulas name the loads by plain letters; only the factors go through N, so that they
    // get the report's decimal separator.
    Formel(out, "pimgLK1", ed + N(1.4) + " * (D + F + Di)", "labelLK1");
    Formel(out, "pimgLK2", ed + N(1.2) + " * (D + F + T) + " + N(1.6) + " * H + " + N(0.5) + " * S", "labelLK2");
    Formel(out, "pimgLK3", ed + N(1.2) + " * D + " + N(1.6) + " * S + " + N(0.8) + " * W + " + N(1.6) + " * Di",
           "labelLK3");
    Formel(out, "pimgLK4", ed + N(1.2) + " * D + " + N(1.6) + " * W + " + N(0.5) + " * S", "labelLK4");
    Formel(out, "pimgLK5", ed + N(1.2) + " * D + " + N(1.0) + " * E + " + N(0.7) + " * S", "labelLK5");
    Formel(out, "pimgLK6", ed + N(0.9) + " * D + " + N(1.6) + " * W + " + N(1.6) + " * H + " + N(1.6) + " * Di",
           "labelLK6");
    Formel(out, "pimgLK7", ed + N(0.9) + " * D + " + N(1.0) + " * E + " + N(1.6) + " * H", "labelLK6");
  }
}

}  // namespace

// Fills the load section in the order boxes, module formulas, zone tables, combinations, design
// notes. A missing house only means roof form 0; a missing configuration empties the zone tables,
// while formulas and notes are still written.
void TDataModule_Report::BuildLastFormeln(ReportPatch& out) {
  const uint8_t land = ReportLand(project_);
  const uint8_t linie = ReportProduktlinie(project_);
  const TUniversalObject* haus = Hausparameter(project_);
  const int32_t dachform = haus ? statics::GetDachform(haus) : 0;
  auto& visible = out.state.visible;

  Lastboxen(out, land, Lastparameter(project_));

  Formel(out, "imageAm", R"(A\\{|M} =)", "labelModulFlaeche");
  Formel(out, "imageGm", R"(G\\{|M} =)", "labelModulGewicht");
  Formel(out, "imageFm", R"(g\\{|M} =)", "labelModulLast");

  // Both tables are created before the branch, so without a configuration the patch holds empty
  // tables rather than none, and the loops below can append directly.
  out.Tragsicherheit.emplace();
  out.Dachbereiche.emplace();
  if (!konfiguration_) {
    for (const char* name :
         {"RegionTragsicherheitswerte", "labelDachbereiche", "SubReport_Dachbereiche", "SubReport_Auslastung"})
      visible[name] = false;
  } else {
    // Both zone tables walk ReportZones with the same configuration and product line, so they
    // cover the same selection of zones.
    for (const TUniversalObject* zone : ReportZones(konfiguration_, linie))
      out.Dachbereiche->push_back(DachbereichZeile(zone, dachform, measurementSystem_));
    if (linie == 0 || linie == 2) {
      visible["SubReport_Auslastung"] = true;
      visible["SubReport_AuslastungsItems"] = true;
      visible["SubReport_AuslastungsitemsQuarn"] = false;
    } else if (linie == 1) {
      visible["SubReport_Auslastung"] = true;
      visible["SubReport_AuslastungsitemsQuarn"] = true;
      visible["SubReport_AuslastungsItems"] = false;
    } else {
      // For any other line hiding the outer report is enough; the visibility of the two inner ones
      // is not touched.
      visible["SubReport_Auslastung"] = false;
    }
    visible["labelDachbereiche"] = true;
    visible["SubReport_Dachbereiche"] = true;
    visible["RegionTragsicherheitswerte"] = true;
    for (const TUniversalObject* zone : ReportZones(konfiguration_, linie))
      out.Tragsicherheit->push_back(EinwirkungsZeile(zone, dachform));
  }

  Lastfallkombinationen(out, land);

  out.Bemessungshinweise.emplace();
  if (linie != 2) out.Bemessungshinweise->push_back({GetText(112189)});
  if (land == 0) {
    for (int32_t id : {112190, 112191, 112192}) out.Bemessungshinweise->push_back({GetText(id)});
  }
  out.Bemessungshinweise->push_back({GetText(112193)});
}

}  // namespace planner::report
