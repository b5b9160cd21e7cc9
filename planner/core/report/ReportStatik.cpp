// Report builder: statics pages of the long printout and the foreign wind boxes.
#include <cmath>
#include <limits>
#include <string>

#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/report/FrenchWindDerivation.h"
#include "planner/core/report/ReportFeldTexte.h"
#include "planner/core/report/ReportNumbers.h"
#include "planner/core/report/ReportZones.h"
#include "planner/core/siteloads/BereichAnzeigename.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "statics/construction/pendix/NachweisAmBau.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterListFRA.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::report {

namespace {

constexpr const char* kSchrift = "labelSchienenName";  // every formula of the statics pages

// Stores the markup in the patch under the picture's name, so a second call with the same name
// replaces the first, and the module's state stays untouched until the patch is applied. In the
// raw strings the braces after a double backslash hold the raised part before the bar and the
// lowered part after it: 2|m after v is v squared with the index m.
void Formel(ReportPatch& out, const char* image, std::string markup) {
  out.state.formulas[image] = FormulaPicture{std::move(markup), kSchrift, true};
}

// A value the page cannot print as a number (an unbounded length) stays empty.
double Zahl(double wert) { return std::isfinite(wert) ? wert : std::numeric_limits<double>::quiet_NaN(); }

// The row of a zone the engine's proof does not cover: every value empty.
statics::TZonenNachweisAmBau Leer() {
  // NaN and not 0, because a zero would print as a computed result, while the pipeline handlers
  // turn NaN into an empty cell.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  statics::TZonenNachweisAmBau z;
  z.Feld = z.Kragarm = z.KragarmDurchbiegung = z.KragarmDurchbiegungZul = nan;
  // The lists fill the members in declaration order and must cover them all: a plain double left
  // out would become 0 and print as a number.
  z.Befestiger = {nan, nan, nan, nan};
  z.Spannung = {nan, nan, nan, nan, nan, nan, nan};
  z.Durchbiegung = {nan, nan, nan, nan};
  z.KragarmGrenzen = {nan, nan};
  return z;
}

// A formula takes two pictures, the left side with its equals sign and, under the name ending in
// Rechts, the right side. They are text only; the numbers in the table come from the proof. The
// parallel force is the larger of Druck and Sog, while the perpendicular ones stay separate, as in
// the table's columns.
void BefestigerBilder(ReportPatch& out) {
  Formel(out, "pimgFDruckparallel", R"(F\\{|Druck,parallel} =)");
  Formel(out, "pimgFDruckparallelRechts", R"(B * l * q\\{|Druck,parallel})");
  Formel(out, "pimgFSogparallel", R"(F\\{|Sog,parallel} =)");
  Formel(out, "pimgFSogparallelRechts", R"(B * l * q\\{|Sog,parallel})");
  Formel(out, "pimgFvorhparallel", R"(F\\{|parallel} =)");
  Formel(out, "pimgFvorhparallelRechts", R"(Max{F\\{|Druck,parallel}, F\\{|Sog,parallel}})");
  Formel(out, "pimgFvorhsenkDruck", R"(F\\{|Druck,senkrecht} =)");
  Formel(out, "pimgFvorhsenkDruckRechts", R"(B * l * q\\{|Druck,senkrecht})");
  Formel(out, "pimgFvorhSenkSog", R"(F\\{|Sog,senkrecht} =)");
  Formel(out, "pimgFvorhSenkSogRechts", R"(B * l * q\\{|Sog,senkrecht})");
}

void SpannungBilder(ReportPatch& out) {
  // The length enters squared, so doubling l makes the moment four times as large at the same q.
  Formel(out, "pimgMB", R"(M\\{|B} =)");
  Formel(out, "pimgMBRechts", R"(M\\{|Bm} * l\\{2|} * q)");
  Formel(out, "pimgM1", R"(M\\{|1} =)");
  Formel(out, "pimgM1Rechts", R"(M\\{|1m} * l\\{2|} * q)");
  Formel(out, "pimgMMaxSenk", R"(M\\{|Max,Senk} =)");
  // The maximum runs over the moments 1 and B, each under Druck and Sog, for this direction alone;
  // the parallel direction has its own below.
  Formel(out, "pimgMMaxSenkRechts",
         R"(Max{M\\{|1,Druck,Senk}, M\\{|B,Druck,Senk}, M\\{|1,Sog,Senk}, M\\{|B,Sog,Senk}})");
  Formel(out, "pimgMMaxPar", R"(M\\{|Max,Par} =)");
  Formel(out, "pimgMMaxParRechts", R"(Max{M\\{|1,Druck,Par}, M\\{|B,Druck,Par}, M\\{|1,Sog,Par}, M\\{|B,Sog,Par}})");
  // The right side adds the stresses of the two separate maxima: 2 kNm over 20 cm³ and 0.5 kNm
  // over 10 cm³ give 10 + 5 = 15 kN/cm².
  Formel(out, "pimgSigVorh", R"(\#s\\{|vorh} =)");
  // Moments in kNm, section moduli in cm³: 100 turns the quotient into kN/cm².
  Formel(out, "pimgSigVorhRechts", R"(100 * M\\{|Max,Senk}/W\\{|y} + 100 * M\\{|Max,Par}/W\\{|x})");
}

// The coefficient and the divisor are written with the separator of the locale in effect, so this
// has to run while the report's language settings are active.
void DurchbiegungBilder(ReportPatch& out, double grenzteiler) {
  Formel(out, "pimgSchienenStatikDurchbiegungFSenk", R"(f\\{|Senk} =)");
  Formel(out, "pimgSchienenStatikDurchbiegungFSenkRechts",
         FormatFixed(0.0099, 4) + R"( * Max{q\\{|Druck,Senk}, q\\{|Sog,Senk}} * l\\{4|} / 7000 / I\\{|y})");
  Formel(out, "pimgSchienenStatikDurchbiegungFPar", R"(f\\{|Par} =)");
  Formel(out, "pimgSchienenStatikDurchbiegungFParRechts",
         FormatFixed(0.0099, 4) + R"( * Max{q\\{|Druck,Par}, q\\{|Sog,Par}} * l\\{4|} / 7000 / I\\{|x})");
  Formel(out, "pimgSchienenStatikDurchbiegungFVorh", R"(f\\{|vorh} =)");
  // The two directions combine as the sides of a right angle: 0.3 and 0.4 give 0.5.
  Formel(out, "pimgSchienenStatikDurchbiegungFVorhRechts", R"(SQRT{f\\{2|Senk} + f\\{2|Par}})");
  Formel(out, "pimgSchienenStatikDurchbiegungFZul", R"(f\\{|zul} =)");
  // The divisor comes from the configuration, so a value of 200 prints as "l / 200".
  Formel(out, "pimgSchienenStatikDurchbiegungFZulRechts",
         "l / " + platform::FloatToStrGeneral(grenzteiler, platform::CurrentLocale().decimalSeparator));
}

void KragarmBilder(ReportPatch& out) {
  Formel(out, "pimgStatikKragarmLky", R"(l\\{|ky} =)");
  // This is the cantilever moment q * l² / 2 solved for l: a moment of 4 under a load of 2 gives
  // the root of 4, a length of 2.
  Formel(out, "pimgStatikKragarmLkyRechts", R"(SQRT{2 * M\\{|y,max} / Max{q\\{|Druck,Senk}, q\\{|Sog,Senk}}})");
  Formel(out, "pimgStatikKragarmLkx", R"(l\\{|kx} =)");
  Formel(out, "pimgStatikKragarmLkxRechts", R"(SQRT{2 * M\\{|x,max} / Max{q\\{|Druck,Par}, q\\{|Sog,par}}})");
  Formel(out, "pimgStatikKragarmLk", R"(l\\{|k} =)");
  // The longest overhang at a rail end in the zone, proved against both limits.
  Formel(out, "pimgStatikKragarmLkRechts", R"(l\\{|Kragarm} : l\\{|k}<Min{l\\{|ky}, l\\{|kx}}, f\\{|vorh}<f\\{|zul})");
  Formel(out, "pimgStatikKragarmFzul", R"(f\\{|zul} =)");
  // The divisor is fixed at 150 here, unlike the span's limit, which follows the configuration: an
  // overhang of 30 allows 0.2 in the same unit.
  Formel(out, "pimgStatikKragarmFzulRechts", R"(l\\{|k} / 150)");
  Formel(out, "pimgStatikKragarmFvorh", R"(f\\{|vorh} =)");
  // The tip deflection as computed: cantilever l_k beside the built span l, characteristic load q.
  Formel(out, "pimgStatikKragarmFvorhRechts",
         R"((l\\{3|k}/8 + l\\{2|k} * l/6 - l\\{3|}/24) * q * l\\{|k} / (7000 * I\\{|y}))");
}

// Lays out the derivation step by step, with later results building on earlier ones. Nothing is
// calculated here: the numbers are taken from d, so a change to a formula's text does not change
// the result printed beside it. A calculated step has a third picture, ending in Ergebnis, for its
// value.
void FranzoesischeHerleitung(ReportPatch& out, const FrenchWindDerivation& d) {
  const auto wert = FormatFrenchWindValue;
  Formel(out, "pimgWindAuslandFrankreichCdir", R"(c\\{|dir} =)");
  // The factors c_dir, c_season and c_0 are printed as a fixed 1 and not read from d.
  Formel(out, "pimgWindAuslandFrankreichCdirRechts", "1");
  Formel(out, "pimgWindAuslandFrankreichCseason", R"(c\\{|season} =)");
  Formel(out, "pimgWindAuslandFrankreichCseasonRechts", "1");
  Formel(out, "pimgWindAuslandFrankreichVb0", R"(v\\{|b,0} =)");
  Formel(out, "pimgWindAuslandFrankreichVb0Rechts", wert(d.vb0));
  Formel(out, "pimgWindAuslandFrankreichVb", R"(v\\{|b} =)");
  Formel(out, "pimgWindAuslandFrankreichVbRechts", R"(c\\{|dir} * c\\{|season} * v\\{|b,0} =)");
  Formel(out, "pimgWindAuslandFrankreichVbErgebnis", wert(d.vb));
  Formel(out, "pimgWindAuslandFrankreichC0", R"(c\\{|0} =)");
  Formel(out, "pimgWindAuslandFrankreichC0Rechts", "1");
  Formel(out, "pimgWindAuslandFrankreichz0", R"(z\\{|0} =)");
  Formel(out, "pimgWindAuslandFrankreichz0Rechts", wert(d.z0));
  Formel(out, "pimgWindAuslandFrankreichz0II", R"(z\\{|0,II} =)");
  Formel(out, "pimgWindAuslandFrankreichz0IIRechts", wert(d.z0II));
  Formel(out, "pimgWindAuslandFrankreichkr", R"(k\\{|r} =)");
  Formel(out, "pimgWindAuslandFrankreichkrRechts", FrenchKrFormula(d) + " =");
  Formel(out, "pimgWindAuslandFrankreichkrErgebnis", wert(d.kr));
  Formel(out, "pimgWindAuslandFrankreichcr", R"(c\\{|r} =)");
  // With k_r 0.19, z 10 and z_0 0.05 the logarithm of 200 is about 5.3 and c_r about 1.01. The
  // formula of l_v below divides by the same logarithm.
  Formel(out, "pimgWindAuslandFrankreichcrRechts", R"(k\\{|r} * ln(z/z\\{|0}) =)");
  Formel(out, "pimgWindAuslandFrankreichcrErgebnis", wert(d.cr));
  // The three pictures of v_m are spelled with a small "a" in "ausland", unlike their neighbours.
  // The names are keys, so the spelling counts.
  Formel(out, "pimgWindauslandFrankreichvm", R"(v\\{|m} =)");
  Formel(out, "pimgWindauslandFrankreichvmRechts", R"(c\\{|0} * c\\{|r} * v\\{|b} =)");
  Formel(out, "pimgWindauslandFrankreichvmErgebnis", wert(d.vm));
  Formel(out, "pimgWindAuslandFrankreichkl", R"(k\\{|l} =)");
  Formel(out, "pimgWindAuslandFrankreichklRechts", wert(d.kl));
  Formel(out, "pimgWindAuslandFrankreichlv", R"(l\\{|v} =)");
  Formel(out, "pimgWindAuslandFrankreichlvRechts", R"(k\\{|l} / (c\\{|0} * ln(z/z\\{|0})) =)");
  Formel(out, "pimgWindAuslandFrankreichlvErgebnis", wert(d.lv));
  Formel(out, "pimgWindAuslandFrankreichqp", R"(q\\{|p} =)");
  // With l_v 0.2 and v_m 20 this is (1 + 1.4) * 400 / 1600 = 0.6.
  Formel(out, "pimgWindAuslandFrankreichqpRechts", R"((1 + 7 * l\\{|v}) * v\\{2|m} / 1600 =)");
  Formel(out, "pimgWindAuslandFrankreichqpErgebnis", wert(d.qp));
}

}  // namespace

// Fills two independent parts of the patch: the statics tables with their formulas, and the
// foreign wind boxes. The visibility flags are written in both outcomes, so a run that leaves a
// section out says so explicitly, while rows and formulas are added only for a section that
// prints.
void TDataModule_Report::BuildBefestigerStatik(ReportPatch& out) {
  const TUniversalObject* info = ProjectInfos(project_);
  // Without project information the long printout counts as off, which hides both parts.
  const bool lang = info && GetLangausdruck(info);
  const uint8_t linie = ReportProduktlinie(project_);
  const uint8_t land = ReportLand(project_);
  const TUniversalObject* haus = Hausparameter(project_);
  auto& visible = out.state.visible;

  const bool statik = konfiguration_ && linie == 0 && lang;
  visible["SubReport_Statik"] = statik;
  visible["pgbrkStatik"] = statik;
  if (statik) {
    // The engine's own proof of what is built: its spans, counts, direction
    // and divisor. It covers rails lying on the fasteners; in a configuration
    // it does not cover, the rows keep their zone names and stay empty rather
    // than show the values of another system.
    const statics::TNachweisAmBau nachweis = statics::NachweisAmBau(konfiguration_);
    const int32_t dachform = statics::GetDachform(haus);
    // The list below keeps the address of this row and of rows inside the proof, so both must stay
    // alive and unchanged until the last table is filled.
    const statics::TZonenNachweisAmBau leer = Leer();
    std::vector<std::pair<std::string, const statics::TZonenNachweisAmBau*>> zonen;
    // The report's zones decide the number and order of the rows in all four tables. With three
    // zones and a proof for two of them, three rows appear, the third with its name only.
    for (const TUniversalObject* zone : ReportZones(konfiguration_, linie)) {
      const statics::TZonenNachweisAmBau* werte = &leer;
      for (const statics::TZonenNachweisAmBau& z : nachweis.Zonen) {
        // Zones are matched by identity and not by name, so the proof must stem from the same
        // configuration.
        if (z.Zone == zone) werte = &z;
      }
      zonen.emplace_back(GetBereichAnzeigename(zone, dachform), werte);
    }

    // The tables' column heads: fixed formulas in the font of the head "B".
    for (const ColumnHeadFormula& head : StatikColumnHeads())
      out.state.formulas[head.image] = FormulaPicture{head.markup, "plblB", true};

    BefestigerBilder(out);
    // The array is created even when there are no zones, which marks the table as built but empty.
    auto& befestiger = out.StatikBefestiger.emplace();
    for (const auto& [name, z] : zonen) {
      const statics::TBefestigerKraefte& f = z->Befestiger;
      // The values follow the record's declaration order L, B, Fpar, FsenkDruck, FsenkSog. Feld is
      // divided by 1000, so 1800 becomes 1.8, and the NaN of an uncovered zone stays NaN.
      befestiger.push_back(
          {name, Zahl(z->Feld / 1000.0), Zahl(f.Beiwert), Zahl(f.Parallel), Zahl(f.Druck), Zahl(f.Sog)});
    }
    SpannungBilder(out);
    auto& spannung = out.StatikSchienenspannung.emplace();
    for (const auto& [name, z] : zonen) {
      const statics::TSchienenMomente& m = z->Spannung;
      // Normal goes to the Senk columns and Parallel to the Par columns. All are doubles filled by
      // position, so a swapped pair would compile and print under the wrong head.
      spannung.push_back({name, Zahl(m.FeldNormal), Zahl(m.FeldParallel), Zahl(m.StuetzNormal), Zahl(m.StuetzParallel),
                          Zahl(m.MaxNormal), Zahl(m.MaxParallel), Zahl(m.Spannung)});
    }
    // The divisor only feeds the printed formula; the permissible values below come ready from the
    // proof.
    DurchbiegungBilder(out, statics::GetDurchbiegungsgrenze(konfiguration_));
    auto& durchbiegung = out.StatikSchienendurchbiegung.emplace();
    for (const auto& [name, z] : zonen) {
      const statics::TSchienenDurchbiegung& d = z->Durchbiegung;
      durchbiegung.push_back({name, Zahl(d.Normal), Zahl(d.Parallel), Zahl(d.Vorhanden), Zahl(d.Zulaessig)});
    }
    KragarmBilder(out);
    auto& kragarm = out.StatikKragarm.emplace();
    for (const auto& [name, z] : zonen) {
      // The deflection loses its sign, so -0.3 prints as 0.3 and compares directly with the limit;
      // NaN passes through unchanged.
      kragarm.push_back({name, Zahl(z->KragarmGrenzen.Normal), Zahl(z->KragarmGrenzen.Parallel), Zahl(z->Kragarm),
                         Zahl(std::fabs(z->KragarmDurchbiegung)), Zahl(z->KragarmDurchbiegungZul)});
    }
  }

  // The wind boxes depend on the long printout and the country alone, not on a configuration or
  // product line. At most one of the three flags is true, and another country hides the whole
  // subreport.
  const bool frankreich = lang && land == 1;
  const bool spanien = lang && land == 2;
  const bool italien = lang && land == 3;
  visible["RegionAuslandWindFrankreich"] = frankreich;
  visible["RegionAuslandWindSpanien"] = spanien;
  visible["RegionAuslandWindItalien"] = italien;
  visible["SubReport_AuslandWind"] = frankreich || spanien || italien;
  if (frankreich) {
    const TUniversalObject* lasten = Lastparameter(project_);
    namespace fra = statics::LastParameterListFRA;
    // Only the French box gets its formulas here, derived from the wind zone, the terrain category
    // and the building height; for Spain and Italy this builder sets just the visibility.
    FranzoesischeHerleitung(out, DeriveFrenchWind(fra::GetWindlastzone(lasten), fra::GetGelaendekategorie(lasten),
                                                   statics::GetGebaeudehoehe(haus)));
  }
}

}  // namespace planner::report
