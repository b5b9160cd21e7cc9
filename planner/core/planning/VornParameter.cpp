#include "planner/core/planning/VornParameter.h"

#include "objectstore/UniObject.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBQuarnBlech_.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::planning {

namespace {

std::string Beschreibung(const TUniversalObject* item, int sprache) {
  std::string text;
  GetDescriptionByLanguage(item, sprache, text);
  return text;
}

// Without a stored article the combo keeps the choice it got when it was filled.
void WaehleArtikel(ParameterAuswahl& combo, const TUniversalObject* gespeichert, int sprache) {
  if (gespeichert) combo.WaehleText(Beschreibung(gespeichert, sprache));
}

}  // namespace

VornParameterPresenter::VornParameterPresenter(int sprache, const ParameterListenQuelle& quelle, TextSource texte)
    : sprache_(sprache), texte_(std::move(texte)), bleche_(std::make_unique<TQuarnBleche>()) {
  LadeQuarnBleche(*bleche_, quelle);
  Fuellen();
}

VornParameterPresenter::VornParameterPresenter(int sprache, std::unique_ptr<TQuarnBleche> bleche, TextSource texte)
    : sprache_(sprache), texte_(std::move(texte)), bleche_(std::move(bleche)) {
  Fuellen();
}

VornParameterPresenter::~VornParameterPresenter() = default;

void VornParameterPresenter::Fuellen() {
  const auto text = [this](int32_t id) { return texte_ ? texte_(id) : std::string(); };
  // The order matters: VornParameterVorbelegen picks these entries by index, system 2 as index 1
  // and system 3 as index 2.
  for (int32_t id : {kTextSogStandard, kTextSogAlternativ, kTextSogDurchgehend}) sogSicherung.Add(text(id), nullptr);
  sogSicherung.index = 0;
  for (ParameterAuswahl* combo : {&abdeckblechOben, &abdeckblechSeite, &abdeckblechMitte, &dichtungsband}) {
    combo->Add(text(kTextKeins), nullptr);
    combo->index = 0;
  }
  for (int32_t i = 0; i < bleche_->Count(); ++i) {
    const TUniversalObject* item = bleche_->At(i);
    if (!TCustomArtikelList::GetIsActive(item) || !GetAttachmentSystemSet(item).test(2)) continue;
    const std::string beschreibung = Beschreibung(item, sprache_);
    switch (TQuarnBleche::GetBlechTyp(item)) {
      case btOben: abdeckblechOben.Add(beschreibung, item); break;
      case btAbdichtungSeitlich: abdeckblechSeite.Add(beschreibung, item); break;
      case btMitte:
        abdeckblechMitte.Add(beschreibung, item);
        // Each middle sheet selects itself, so the last one in the list ends up chosen; with no
        // such sheet the combo stays on the empty entry. The combo is disabled below.
        abdeckblechMitte.index = abdeckblechMitte.Count() - 1;
        break;
      case btUnten: dichtungsband.Add(beschreibung, item); break;
      default: break;
    }
  }
  abdeckblechMitte.enabled = false;
  SogSicherungGewaehlt(0);
}

// Sets the index and the flag together; assigning sogSicherung.index directly would leave
// schwarzEloxiertEnabled at its old value.
void VornParameterPresenter::SogSicherungGewaehlt(int index) {
  sogSicherung.index = index;
  const std::string durchgehend = texte_ ? texte_(kTextSogDurchgehend) : std::string();
  schwarzEloxiertEnabled = sogSicherung.GewaehlterText() == durchgehend;
}

int VornParameterPresenter::SogSicherungWahl() const {
  const std::string gewaehlt = sogSicherung.GewaehlterText();
  if (texte_ && gewaehlt == texte_(kTextSogStandard)) return 1;
  if (texte_ && gewaehlt == texte_(kTextSogAlternativ)) return 2;
  return 3;
}

// The tick itself is not cleared when the safeguard changes, so the condition is checked again
// here, at the time of storing.
bool VornParameterPresenter::SchwarzEloxiertGespeichert() const {
  return schwarzEloxiert && texte_ && sogSicherung.GewaehlterText() == texte_(kTextSogDurchgehend);
}

void VornParameterVorbelegen(const TUniversalObject* plan, VornParameterPresenter& p, int sprache) {
  switch (statics::GetBefestigungssystem(plan)) {
    case 2: p.SogSicherungGewaehlt(1); break;
    case 3: p.SogSicherungGewaehlt(2); break;
    default: p.SogSicherungGewaehlt(0); break;
  }
  p.kompriband = statics::GetProperty5053(plan);
  p.baumSchaumfueller = statics::GetProperty5058(plan);
  p.dreiecksSchaumfueller = statics::GetProperty5059(plan);
  WaehleArtikel(p.dichtungsband, statics::GetAbdichtungUntenObjekt(plan), sprache);
  WaehleArtikel(p.abdeckblechOben, statics::GetBlechObenObjekt(plan), sprache);
  // The left cover stands for both sides, because VornParameterSpeichern writes the one side
  // choice to left and right.
  WaehleArtikel(p.abdeckblechSeite, statics::GetBlechLinksObjekt(plan), sprache);
  WaehleArtikel(p.abdeckblechMitte, statics::GetArtikel20034(plan), sprache);
  p.schwarzEloxiert = statics::GetIsSchwarzEloxiert(plan);
}

void VornParameterSpeichern(TUniversalObject* plan, const VornParameterPresenter& p, int sprache) {
  SetBefestigungssystem(plan, p.SogSicherungWahl());
  SetProperty5053(plan, p.kompriband);
  SetProperty5058(plan, p.baumSchaumfueller);
  SetProperty5059(plan, p.dreiecksSchaumfueller);
  const TUniversalObject* band = p.dichtungsband.Gewaehlt();
  statics::SetAbdichtungUnten(plan, band);
  // The option has no field in this presenter and follows from the tape: its description must
  // contain the searched word, upper and lower case included. Without a tape the null test ends
  // the expression early and the option is stored as false.
  SetProperty5055(plan, band != nullptr && Beschreibung(band, sprache).find("Brasko") != std::string::npos);
  statics::SetBlechOben(plan, p.abdeckblechOben.Gewaehlt());
  statics::SetBlechLinks(plan, p.abdeckblechSeite.Gewaehlt());
  statics::SetBlechRechts(plan, p.abdeckblechSeite.Gewaehlt());
  SetBlechMitte(plan, p.abdeckblechMitte.Gewaehlt());
  SetIsSchwarzEloxiert(plan, p.SchwarzEloxiertGespeichert());
}

bool VornParameterSchritt(TUniversalObject* plan, int sprache, const ParameterListenQuelle& quelle,
                          const TextSource& texte, VornParameterDialog& dialog, MessageSink& sink) {
  std::unique_ptr<VornParameterPresenter> presenter;
  try {
    presenter = std::make_unique<VornParameterPresenter>(sprache, quelle, texte);
  } catch (const EParameterListe& e) {
    sink.ShowMessage({platform::DialogType::Error, kButtonsOK, "", e.what()});
    return false;
  }
  VornParameterVorbelegen(plan, *presenter, sprache);
  // Presetting only reads the plan, so a cancelled dialog leaves it unchanged; the step still
  // returns true.
  if (dialog.Zeigen(*presenter)) VornParameterSpeichern(plan, *presenter, sprache);
  return true;
}

}  // namespace planner::planning
