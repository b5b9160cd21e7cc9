// Report builder: statics pages of the long printout and the foreign wind boxes.
#include <string>

#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/report/FrenchWindDerivation.h"
#include "planner/core/report/ReportFeldTexte.h"
#include "planner/core/report/ReportZones.h"
#include "planner/core/report/StaticsPageValues.h"
#include "planner/core/siteloads/BereichAnzeigename.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterListFRA.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::report {

namespace {

constexpr const char* kSchrift = "labelSchienenName";  // every formula of the statics pages

void Formel(ReportPatch& out, const char* image, std::string markup) {
  out.state.formulas[image] = FormulaPicture{std::move(markup), kSchrift, true};
}

StatikZone ZoneWerte(const TUniversalObject* zone, int32_t dachform) {
  using namespace statics;
  StatikZone z;
  z.name = GetBereichAnzeigename(zone, dachform);
  z.druckK = GetBereichDruckK(zone);
  z.schubK = GetBereichSchubK(zone);
  z.sogK = GetBereichSogK(zone);
  z.sogSchubK = GetBereichSogSchubK(zone);
  z.druckD = GetBereichDruckD(zone);
  z.schubD = GetBereichSchubD(zone);
  z.sogD = GetBereichSogD(zone);
  z.sogSchubD = GetBereichSogSchubD(zone);
  z.felderBefestiger = GetBereichMaxFelderBefestiger(zone);
  z.felderSpannung = GetBereichMaxFelderSpannungKreuzschiene(zone);        // 10060
  z.felderDurchbiegung = GetBereichMaxFelderDurchbiegungKreuzschiene(zone);  // 10062
  return z;
}

StatikProfil Profil(const TUniversalObject* schiene) {
  return {article::ReadDouble(schiene, ArticleId::StaticIy), article::ReadDouble(schiene, ArticleId::StaticIz),
          article::ReadDouble(schiene, ArticleId::StaticWy), article::ReadDouble(schiene, ArticleId::StaticWz)};
}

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
  Formel(out, "pimgMB", R"(M\\{|B} =)");
  Formel(out, "pimgMBRechts", R"(M\\{|Bm} * l\\{2|} * q)");
  Formel(out, "pimgM1", R"(M\\{|1} =)");
  Formel(out, "pimgM1Rechts", R"(M\\{|1m} * l\\{2|} * q)");
  Formel(out, "pimgMMaxSenk", R"(M\\{|Max,Senk} =)");
  Formel(out, "pimgMMaxSenkRechts",
         R"(Max{M\\{|1,Druck,Senk}, M\\{|B,Druck,Senk}, M\\{|1,Sog,Senk}, M\\{|B,Sog,Senk}})");
  Formel(out, "pimgMMaxPar", R"(M\\{|Max,Par} =)");
  Formel(out, "pimgMMaxParRechts", R"(Max{M\\{|1,Druck,Par}, M\\{|B,Druck,Par}, M\\{|1,Sog,Par}, M\\{|B,Sog,Par}})");
  Formel(out, "pimgSigVorh", R"(\#s\\{|vorh} =)");
  Formel(out, "pimgSigVorhRechts", R"(M\\{|Max,Senk}/W\\{|y} + M\\{|Max,Par}/W\\{|x})");
}

void DurchbiegungBilder(ReportPatch& out) {
  Formel(out, "pimgSchienenStatikDurchbiegungFSenk", R"(f\\{|Senk} =)");
  Formel(out, "pimgSchienenStatikDurchbiegungFSenkRechts",
         R"(0,0099 * Max{q\\{|Druck,Senk}, q\\{|Sog,Senk}} * l\\{4|} / 7000 / I\\{|y})");
  Formel(out, "pimgSchienenStatikDurchbiegungFPar", R"(f\\{|Par} =)");
  Formel(out, "pimgSchienenStatikDurchbiegungFParRechts",
         R"(0,0099 * Max{q\\{|Druck,Par}, q\\{|Sog,Par}} * l\\{4|} / 7000 / I\\{|x})");
  Formel(out, "pimgSchienenStatikDurchbiegungFVorh", R"(f\\{|vorh} =)");
  Formel(out, "pimgSchienenStatikDurchbiegungFVorhRechts", R"(SQRT{f\\{2|Senk} + f\\{2|Par}})");
  Formel(out, "pimgSchienenStatikDurchbiegungFZul", R"(f\\{|zul} =)");
  Formel(out, "pimgSchienenStatikDurchbiegungFZulRechts", "l / 300");
}

void KragarmBilder(ReportPatch& out) {
  Formel(out, "pimgStatikKragarmLky", R"(l\\{|ky} =)");
  Formel(out, "pimgStatikKragarmLkyRechts", R"(SQRT{2 * M\\{|y,max} / Max{q\\{|Druck,Senk}, q\\{|Sog,Senk}}})");
  Formel(out, "pimgStatikKragarmLkx", R"(l\\{|kx} =)");
  Formel(out, "pimgStatikKragarmLkxRechts", R"(SQRT{2 * M\\{|x,max} / Max{q\\{|Druck,Par}, q\\{|Sog,par}}})");
  Formel(out, "pimgStatikKragarmLk", R"(l\\{|k} =)");
  Formel(out, "pimgStatikKragarmLkRechts", R"(Min{l\\{|ky}, l\\{|kx}} : f\\{|vorh}<f\\{|zul})");
  Formel(out, "pimgStatikKragarmFzul", R"(f\\{|zul} =)");
  Formel(out, "pimgStatikKragarmFzulRechts", R"(l\\{|k} / 150)");
  Formel(out, "pimgStatikKragarmFvorh", R"(f\\{|vorh} =)");
  // The tip deflection as computed: cantilever l_k beside a span l, characteristic load q.
  Formel(out, "pimgStatikKragarmFvorhRechts",
         R"((l\\{3|k}/8 + l\\{2|k} * l/6 - l\\{3|}/24) * q * l\\{|k} / (7000 * I\\{|y}))");
}

void FranzoesischeHerleitung(ReportPatch& out, const FrenchWindDerivation& d) {
  const auto wert = FormatFrenchWindValue;
  Formel(out, "pimgWindAuslandFrankreichCdir", R"(c\\{|dir} =)");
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
  Formel(out, "pimgWindAuslandFrankreichcrRechts", R"(k\\{|r} * ln(z/z\\{|0}) =)");
  Formel(out, "pimgWindAuslandFrankreichcrErgebnis", wert(d.cr));
  Formel(out, "pimgWindauslandFrankreichvm", R"(v\\{|m} =)");
  Formel(out, "pimgWindauslandFrankreichvmRechts", R"(c\\{|0} * c\\{|r} * v\\{|b} =)");
  Formel(out, "pimgWindauslandFrankreichvmErgebnis", wert(d.vm));
  Formel(out, "pimgWindAuslandFrankreichkl", R"(k\\{|l} =)");
  Formel(out, "pimgWindAuslandFrankreichklRechts", wert(d.kl));
  Formel(out, "pimgWindAuslandFrankreichlv", R"(l\\{|v} =)");
  Formel(out, "pimgWindAuslandFrankreichlvRechts", R"(k\\{|l} / (c\\{|0} * ln(z/z\\{|0})) =)");
  Formel(out, "pimgWindAuslandFrankreichlvErgebnis", wert(d.lv));
  Formel(out, "pimgWindAuslandFrankreichqp", R"(q\\{|p} =)");
  Formel(out, "pimgWindAuslandFrankreichqpRechts", R"((1 + 7 * l\\{|v}) * v\\{2|m} / 1600 =)");
  Formel(out, "pimgWindAuslandFrankreichqpErgebnis", wert(d.qp));
}

}  // namespace

void TDataModule_Report::BuildBefestigerStatik(ReportPatch& out) {
  const TUniversalObject* info = ProjectInfos(project_);
  const bool lang = info && GetLangausdruck(info);
  const uint8_t linie = ReportProduktlinie(project_);
  const uint8_t land = ReportLand(project_);
  const TUniversalObject* haus = Hausparameter(project_);
  auto& visible = out.state.visible;

  const bool statik = konfiguration_ && linie == 0 && lang;
  visible["SubReport_Statik"] = statik;
  visible["pgbrkStatik"] = statik;
  if (statik) {
    // Always the rafter spacing, also on purlins or battens.
    const double abstand = statics::GetSparrenabstand(haus);
    const int32_t dachform = statics::GetDachform(haus);
    const StatikProfil profil = Profil(statics::GetSchienenTyp(konfiguration_));
    std::vector<StatikZone> zonen;
    for (const TUniversalObject* zone : ReportZones(konfiguration_, linie)) zonen.push_back(ZoneWerte(zone, dachform));

    // The tables' column heads: fixed formulas in the font of the head "B".
    for (const ColumnHeadFormula& head : StatikColumnHeads())
      out.state.formulas[head.image] = FormulaPicture{head.markup, "plblB", true};

    BefestigerBilder(out);
    auto& befestiger = out.StatikBefestiger.emplace();
    for (const StatikZone& z : zonen) {
      const BefestigerWerte w = BerechneBefestiger(z, abstand);
      befestiger.push_back({z.name, w.l, w.b, w.fPar, w.fSenkDruck, w.fSenkSog});
    }
    SpannungBilder(out);
    auto& spannung = out.StatikSchienenspannung.emplace();
    for (const StatikZone& z : zonen) {
      const SpannungWerte w = BerechneSpannung(z, abstand, profil);
      spannung.push_back({z.name, w.m1Senk, w.m1Par, w.mbSenk, w.mbPar, w.mMaxSenk, w.mMaxPar, w.sigVorh});
    }
    DurchbiegungBilder(out);
    auto& durchbiegung = out.StatikSchienendurchbiegung.emplace();
    for (const StatikZone& z : zonen) {
      const DurchbiegungWerte w = BerechneDurchbiegung(z, abstand, profil);
      durchbiegung.push_back({z.name, w.fSenk, w.fPar, w.fVorh, w.fZul});
    }
    KragarmBilder(out);
    auto& kragarm = out.StatikKragarm.emplace();
    for (const StatikZone& z : zonen) {
      const KragarmWerte w = BerechneKragarm(z, abstand, profil);
      kragarm.push_back({z.name, w.lky, w.lkx, w.lk, w.fVorh, w.fZul});
    }
  }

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
    FranzoesischeHerleitung(out, DeriveFrenchWind(fra::GetWindlastzone(lasten), fra::GetGelaendekategorie(lasten),
                                                   statics::GetGebaeudehoehe(haus)));
  }
}

}  // namespace planner::report
