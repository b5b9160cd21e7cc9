#include "planner/core/planning/QuarnParameter.h"

#include <algorithm>
#include <exception>

#include "objectstore/UniObject.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBQuarnBlech_.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::planning {

namespace {

// The region number a sheet must be sold in for the project's country; -1:
// the country set is not checked.
int RegionFuerLand(int land) {
  switch (land) {
    case 0: return 3;  // Germany
    case 1: return 5;  // France
    case 2: return 6;  // Spain
    case 3: return 4;  // Italy
    default: return -1;
  }
}

bool SystemQuarn(const TUniversalObject* item) {
  const uint8_t code = TCustomArtikelList::GetArtikelZugehoerigkeit(item);
  return code == 1 || code == 3;
}

// Countries outside 0 to 3 return before the region list is read. For Italy (3) the sheet must
// have region 4 in its set.
bool BlechPasst(const TUniversalObject* item, int region) {
  if (!SystemQuarn(item) || !GetAttachmentSystemSet(item).test(1)) return false;
  if (region < 0) return true;
  try {
    return TCustomArtikelList::GetArtikelregionenSet(item).test(static_cast<size_t>(region));
  } catch (const std::exception&) {
    return false;  // a damaged region list sells nowhere rather than everywhere
  }
}

template <class TList, class Keep>
void Behalte(TList& list, Keep keep) {
  // Runs from the end because Delete moves the later items down one place; counting up would skip
  // the item after each removed one.
  for (int32_t i = list.Count() - 1; i >= 0; --i) {
    if (!keep(list.At(i))) list.Delete(i, true);
  }
}

std::string Beschreibung(const TUniversalObject* item, int sprache) {
  std::string text;
  GetDescriptionByLanguage(item, sprache, text);
  return text;
}

void WaehleIndex(ParameterAuswahl& combo, int index) {
  // The empty combo is split off because std::clamp needs an upper bound that is not below the
  // lower one, and Count() - 1 would be -1. Index 1 in a combo with a single entry becomes 0.
  combo.index = combo.Count() == 0 ? -1 : std::clamp(index, 0, combo.Count() - 1);
}

}  // namespace

QuarnParameterPresenter::QuarnParameterPresenter(const QuarnParameterEingabe& eingabe,
                                                 const ParameterListenQuelle& quelle, TextSource texte)
    : eingabe_(eingabe), texte_(std::move(texte)), adapter_(std::make_unique<TLumoraHooks>()),
      bleche_(std::make_unique<TQuarnBleche>()) {
  LadeAdapter(*adapter_, quelle);
  LadeQuarnBleche(*bleche_, quelle);
  Fuellen();
}

QuarnParameterPresenter::QuarnParameterPresenter(const QuarnParameterEingabe& eingabe,
                                                 std::unique_ptr<TLumoraHooks> adapter,
                                                 std::unique_ptr<TQuarnBleche> bleche, TextSource texte)
    : eingabe_(eingabe), texte_(std::move(texte)), adapter_(std::move(adapter)), bleche_(std::move(bleche)) {
  Fuellen();
}

QuarnParameterPresenter::~QuarnParameterPresenter() = default;

void QuarnParameterPresenter::Fuellen() {
  // All deletions come before the first Add, because the combos are handed pointers to the items
  // that remain in these lists.
  FilterBySubstructure(*adapter_, eingabe_.unterkonstruktion);
  Behalte(*adapter_, SystemQuarn);
  FilterBySubstructure(*bleche_, eingabe_.unterkonstruktion);
  const int region = RegionFuerLand(eingabe_.land);
  Behalte(*bleche_, [region](const TUniversalObject* item) { return BlechPasst(item, region); });

  const bool quer = eingabe_.modulausrichtung == 1;
  const bool k = eingabe_.kurzeSeiteKlemmung;
  // True when exactly one of landscape and short-side clamping applies; gegen is the opposite
  // case. Landscape without short-side clamping gives normal and offers kinds 0 to 2, landscape
  // with it gives gegen and offers only kind 3.
  const bool normal = (quer && !k) || (!quer && k);
  const bool gegen = (!quer && !k) || (quer && k);
  for (int32_t i = 0; i < adapter_->Count(); ++i) {
    const TUniversalObject* item = adapter_->At(i);
    const uint8_t art = TLumoraHooks::GetTyp(item);
    const bool angeboten = art == 3 ? gegen : (art <= 2 && normal);
    if (!angeboten) continue;
    const std::string text = Beschreibung(item, eingabe_.sprache);
    // One adapter can land in several combos: kinds 1 and 3 go into all three, kind 0 only into
    // the middle one, kind 2 only into the lower one.
    if (art == 0 || art == 1 || art == 3) mittlereAdapter.Add(text, item);
    if (art == 2 || art == 1 || art == 3) untereAdapter.Add(text, item);
    if (art == 1 || art == 3) obereAdapter.Add(text, item);
  }

  const std::string keins = texte_ ? texte_(kTextKeins) : std::string();
  // These six get an entry without an article at index 0, so their first real sheet sits at index
  // 1. The filler combo has no such entry and stays empty when no filler passed the filter.
  for (ParameterAuswahl* combo : {&obereAbdeckung, &untereAbdeckung, &linkeAbdeckung, &rechteAbdeckung,
                                  &obereAbdichtung, &seitlicheAbdichtung}) {
    combo->Add(keins, nullptr);
  }
  for (int32_t i = 0; i < bleche_->Count(); ++i) {
    const TUniversalObject* item = bleche_->At(i);
    ParameterAuswahl* combo = nullptr;
    switch (TQuarnBleche::GetBlechTyp(item)) {
      case btOben: combo = &obereAbdeckung; break;
      case btUnten: combo = &untereAbdeckung; break;
      case btLinks: combo = &linkeAbdeckung; break;
      case btRechts: combo = &rechteAbdeckung; break;
      case btFueller: combo = &wellblechfueller; break;
      case btAbdichtungSeitlich: combo = &seitlicheAbdichtung; break;
      case btAbdichtungOben: combo = &obereAbdichtung; break;
      default: break;
    }
    if (combo) combo->Add(Beschreibung(item, eingabe_.sprache), item);
  }

  WaehleIndex(obereAdapter, 0);
  WaehleIndex(mittlereAdapter, 0);
  WaehleIndex(untereAdapter, 0);
  WaehleIndex(obereAbdeckung, 1);
  // Takes the third sheet behind the empty entry, or the last one when there are fewer: 6 entries
  // give index 3, 3 entries give 2, the empty entry alone gives 0.
  WaehleIndex(untereAbdeckung, std::min(untereAbdeckung.Count() - 1, 3));
  WaehleIndex(obereAbdichtung, 0);
  WaehleIndex(seitlicheAbdichtung, 0);
  WaehleIndex(wellblechfueller, 0);
  WaehleIndex(linkeAbdeckung, 1);
  WaehleIndex(rechteAbdeckung, 1);
}

void QuarnParameterVorbelegen(TUniversalObject* plan, QuarnParameterPresenter& p) {
  if (statics::GetModulausrichtung(plan) == 0) SetProperty5052(plan, false);
  p.tritthilfe = statics::GetProperty5052(plan);
  p.eckbleche = statics::GetEckBleche(plan);
  p.kompriband = statics::GetProperty5053(plan);
  p.wellblecheAntiKondens = statics::GetDripStop(plan);
  p.braskoHammer = statics::GetProperty5055(plan);
}

QuarnMindestabstaende QuarnParameterSpeichern(TUniversalObject* plan, const QuarnParameterPresenter& p,
                                              QuarnAnlass anlass) {
  using Setter = void (*)(TUniversalObject*, const TUniversalObject*);
  // Skips a combo without an article, so the plan keeps what it had; immer passes the null on to
  // the setter instead.
  const auto wennGewaehlt = [plan](Setter set, const ParameterAuswahl& combo) {
    if (combo.Gewaehlt()) set(plan, combo.Gewaehlt());
  };
  const auto immer = [plan](Setter set, const ParameterAuswahl& combo) { set(plan, combo.Gewaehlt()); };

  wennGewaehlt(statics::SetAdapterOben, p.obereAdapter);
  wennGewaehlt(statics::SetAdapter, p.mittlereAdapter);
  wennGewaehlt(statics::SetAdapterUnten, p.untereAdapter);
  // Portrait leaves sealings and side covers untouched and sets a top or bottom cover only when
  // one is chosen. The other occasions also write the sealings, and only placing a field writes
  // the side covers.
  if (anlass == QuarnAnlass::Hochkant) {
    wennGewaehlt(statics::SetBlechOben, p.obereAbdeckung);
    wennGewaehlt(statics::SetBlechUnten, p.untereAbdeckung);
  } else {
    immer(statics::SetBlechOben, p.obereAbdeckung);
    immer(statics::SetBlechUnten, p.untereAbdeckung);
    immer(statics::SetAbdichtungOben, p.obereAbdichtung);
    immer(statics::SetAbdichtungSeitlich, p.seitlicheAbdichtung);
    immer(statics::SetAbdichtungUnten, p.wellblechfueller);
  }
  if (anlass == QuarnAnlass::FeldPlatzieren) {
    immer(statics::SetBlechLinks, p.linkeAbdeckung);
    immer(statics::SetBlechRechts, p.rechteAbdeckung);
  }
  SetProperty5052(plan, p.tritthilfe);
  statics::SetEckBleche(plan, p.eckbleche);
  SetProperty5053(plan, p.kompriband);
  statics::SetDripStop(plan, p.wellblecheAntiKondens);
  SetProperty5055(plan, p.braskoHammer);

  QuarnMindestabstaende abstaende;
  // Read back from the plan, not from the combos, so in the portrait case a cover kept from
  // earlier still counts. A top cover of length 150 gives 700 + 150 = 850, none gives 700.
  const TUniversalObject* oben = statics::GetBlechObenObjekt(plan);
  const TUniversalObject* unten = statics::GetBlechUntenObjekt(plan);
  abstaende.oben = 700.0 + (oben ? TQuarnBleche::GetLength(oben) : 0.0);
  abstaende.unten = 1050.0 + (unten ? TQuarnBleche::GetLength(unten) : 0.0);
  abstaende.links = 500.0;
  abstaende.rechts = 500.0;
  return abstaende;
}

bool QuarnParameterSchritt(TUniversalObject* plan, const QuarnParameterEingabe& eingabe,
                           const ParameterListenQuelle& quelle, const TextSource& texte, QuarnParameterDialog& dialog,
                           MessageSink& sink, QuarnAnlass anlass, QuarnMindestabstaende* abstaende) {
  std::unique_ptr<QuarnParameterPresenter> presenter;
  try {
    presenter = std::make_unique<QuarnParameterPresenter>(eingabe, quelle, texte);
  } catch (const EParameterListe& e) {
    sink.ShowMessage({platform::DialogType::Error, kButtonsOK, "", e.what()});
    return false;
  }
  QuarnParameterVorbelegen(plan, *presenter);
  dialog.Zeigen(*presenter);
  const QuarnMindestabstaende result = QuarnParameterSpeichern(plan, *presenter, anlass);
  if (abstaende) *abstaende = result;
  return true;
}

}  // namespace planner::planning
