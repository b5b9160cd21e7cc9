#include "planner/core/results/KonfigurationenPresenter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/project/DBPrices_.h"
#include "planner/core/siteloads/BereichAnzeigename.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "productstore/ArticleFilters.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"

namespace planner {
namespace {

using statics::ReadShortBoolean;
using statics::ReadShortDouble;
using statics::ReadShortLongInt;
using statics::ReadShortText;

constexpr int32_t kStatus = 5021;
constexpr int32_t kPreis = 5019;
constexpr int32_t kZentraleLatte = 5061;
constexpr int32_t kZoneName = 10001;
constexpr int32_t kZoneBenutzt = 10119;
// A zone that permits no cantilever at all counts as this ratio (999 %).
constexpr double kKeinKragarm = 9.99;

char Sep() { return platform::CurrentLocale().decimalSeparator; }
std::string Percent(double fraction) { return platform::FloatToStrGeneral(fraction * 100.0, Sep(), 4) + " %"; }
std::string Metres(double m) { return platform::FloatToStrGeneral(m, Sep(), 3) + " m"; }
std::string Fixed(double value, int digits) { return platform::FloatToStrFixed(value, Sep(), 15, digits); }

TUniversalObject* Child(const TUniversalObject* k, int32_t key) { return k ? statics::FindKind(k, key) : nullptr; }
bool HasCross(const TUniversalObject* k) { return Child(k, statics::plan::kKindKreuzschienenTyp) != nullptr; }
std::string Name(const TUniversalObject* article) { return article::ReadText(article, ArticleId::RailName); }

std::vector<TUniversalObject*> Zones(const TUniversalObject* k) {
  std::vector<TUniversalObject*> zones;
  const TUniversalObject* list = Child(k, statics::plan::kKindBereiche);
  if (!list || !list->Children()) return zones;
  for (int32_t i = 0; i < list->Children()->Count(); ++i) zones.push_back(list->Children()->GetItem(i));
  return zones;
}
TUniversalObject* Zone(const KonfigNode& node) {
  const std::vector<TUniversalObject*> zones = Zones(node.konfiguration);
  return node.zone >= 0 && node.zone < static_cast<int32_t>(zones.size()) ? zones[node.zone] : nullptr;
}

// present / permissible cantilever of a zone; no permissible length at all is 999 %.
double Ratio(const TUniversalObject* zone, int32_t present, int32_t permissible) {
  const double zul = ReadShortDouble(zone, permissible);
  return zul == 0.0 ? kKeinKragarm : ReadShortDouble(zone, present) / zul;
}
bool RatioFails(const TUniversalObject* zone, int32_t present, int32_t permissible) {
  return ReadShortDouble(zone, permissible) == 0.0 || Ratio(zone, present, permissible) > 1.0;
}
double MaxRatio(const TUniversalObject* k, int32_t present, int32_t permissible) {
  double most = 0.0;
  for (const TUniversalObject* zone : Zones(k)) most = std::max(most, Ratio(zone, present, permissible));
  return most;
}
bool AnyRatioFails(const TUniversalObject* k, int32_t present, int32_t permissible) {
  for (const TUniversalObject* zone : Zones(k)) {
    if (RatioFails(zone, present, permissible)) return true;
  }
  return false;
}

uint8_t Status(const TUniversalObject* k) { return static_cast<uint8_t>(ReadShortLongInt(k, kStatus) & 0xFF); }
bool Usable(const TUniversalObject* k) { return Status(k) == 1 || Status(k) == 2; }

KonfigNode Node(uint8_t kind, TUniversalObject* k, int32_t zone = 0, std::vector<KonfigNode> children = {}) {
  KonfigNode node;
  node.kind = kind;
  node.konfiguration = k;
  node.zone = zone;
  node.children = std::move(children);
  return node;
}

void ExpandAll(KonfigNode& node, bool expanded) {
  node.expanded = expanded;
  for (KonfigNode& child : node.children) ExpandAll(child, expanded);
}

}  // namespace

bool RailSortNumber(const std::string& name, int32_t& number) {
  const size_t blank = name.find(' ');
  const size_t slash = name.find('/');
  if (blank == std::string::npos || slash == std::string::npos || slash <= blank + 1) return false;
  const std::string digits = name.substr(blank + 1, slash - blank - 1);
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    return false;
  }
  number = std::stoi(digits);
  return true;
}

KonfigurationenPresenter::KonfigurationenPresenter(MessageSink& messages, TextSource texts)
    : messages_(messages), texts_(std::move(texts)) {
  collate_ = [](const std::string& a, const std::string& b) { return a.compare(b); };
}

std::string KonfigurationenPresenter::T(int32_t id) const { return texts_ ? texts_(id) : GetText(id); }

void KonfigurationenPresenter::Initialize(const KonfigPageSetup& setup) {
  setup_ = setup;
  priceColumn_ = setup_.preise && setup_.preise->Count() > 0;
  if (priceColumn_) CalcPreise();
  RefreshKonfigurationen();
}

KonfigCaptions KonfigurationenPresenter::Captions() const {
  KonfigCaptions c;
  const int32_t columns[4] = {122021, 122022, 122023, 122024};
  for (int i = 0; i < 4; ++i) c.columns[i] = T(columns[i]);
  c.dachColumns[0] = T(122031);
  c.dachColumns[1] = T(122032);
  c.railFilter = T(112118);
  c.holderFilter = T(setup_.productLine == 2 ? 112118 : 112119);
  c.validOnly = T(112120);
  c.ok = T(112197);
  c.achtung = T(112198);
  c.notOk = T(112199);
  return c;
}

bool KonfigurationenPresenter::TabVisible() const {
  return setup_.konfigurationen && setup_.konfigurationen->Count() > 0;
}

bool KonfigurationenPresenter::NoKonfigurationUsable() const {
  if (!setup_.konfigurationen) return true;
  for (int32_t i = 0; i < setup_.konfigurationen->Count(); ++i) {
    if (Usable(setup_.konfigurationen->GetItem(i))) return false;
  }
  return true;
}

void KonfigurationenPresenter::CalcPreise() {
  if (!setup_.konfigurationen || !setup_.preise) return;
  for (int32_t i = 0; i < setup_.konfigurationen->Count(); ++i) {
    TUniversalObject* k = setup_.konfigurationen->GetItem(i);
    double total = 0.0;
    if (TUniversalObject* stueckliste = Child(k, statics::plan::kKindStueckliste); stueckliste && stueckliste->Children()) {
      TUniversalList& items = *stueckliste->Children();
      for (int32_t j = 0; j < items.Count(); ++j) {
        TUniversalObject* item = items.GetItem(j);
        double price = 0.0;
        if (FindPreis(*setup_.preise, ReadShortText(item, 11001), price)) {
          const double line = (ReadShortLongInt(item, 11003) + ReadShortLongInt(item, 11009)) * price;
          statics::WriteShortDouble(item, 11006, price);
          statics::WriteShortDouble(item, 11004, line);
          total += line;
        } else {
          statics::WriteShortDouble(item, 11006, 0.0);
          statics::WriteShortDouble(item, 11004, 0.0);
        }
      }
    }
    statics::WriteShortDouble(k, kPreis, total);
  }
}

std::string KonfigurationenPresenter::RailText(const TUniversalObject* k) const {
  return Name(Child(k, statics::plan::kKindSchienenTyp));
}

std::string KonfigurationenPresenter::HolderText(const TUniversalObject* k) const {
  std::string text;
  switch (setup_.productLine) {
    case 0: {
      const TUniversalObject* holder = Child(k, statics::plan::kKindRoofHook);
      if (!holder) holder = Child(k, statics::plan::kKindHangerBolt);
      GetDescriptionByLanguage(holder, setup_.language, text);
      return text;
    }
    case 1:
      GetDescriptionByLanguage(Child(k, statics::plan::kKindAdapter), setup_.language, text);
      return text;
    default:
      text = RailText(k);
      if (ReadShortBoolean(k, kZentraleLatte)) text += " " + T(1000177);
      return text;
  }
}

void KonfigurationenPresenter::RefreshKonfigurationen() {
  dach_.clear();
  Fill();
}

void KonfigurationenPresenter::Fill() {
  rows_.clear();
  rails_.clear();
  railNumbers_.clear();
  holders_.clear();
  focused_ = -1;
  if (!setup_.konfigurationen) return;
  auto addHolder = [&](const std::string& text) {
    for (const FilterEntry& entry : holders_) {
      if (entry.text == text) return;
    }
    holders_.push_back({text, true});
  };
  for (int32_t i = 0; i < setup_.konfigurationen->Count(); ++i) {
    TUniversalObject* k = setup_.konfigurationen->GetItem(i);
    KonfigNode row = Node(kRowKonfiguration, k);
    addHolder(HolderText(k));
    if (setup_.productLine == 0) {
      const std::string rail = RailText(k);
      if (std::none_of(rails_.begin(), rails_.end(), [&](const FilterEntry& e) { return e.text == rail; })) {
        // Rails without a number between blank and slash go last, in the order they come.
        int32_t number = std::numeric_limits<int32_t>::max();
        RailSortNumber(rail, number);
        size_t at = 0;
        while (at < railNumbers_.size() && railNumbers_[at] <= number) ++at;
        rails_.insert(rails_.begin() + static_cast<std::ptrdiff_t>(at), FilterEntry{rail, true});
        railNumbers_.insert(railNumbers_.begin() + static_cast<std::ptrdiff_t>(at), number);
      }
      const bool cross = HasCross(k);
      KonfigNode befestiger = Node(kRowBefestiger, k);
      befestiger.children.push_back(
          Node(Child(k, statics::plan::kKindRoofHook) ? kRowDachhaken : kRowStockschraube, k));
      if (cross) befestiger.children.push_back(Node(kRowVerbinder, k));
      row.children.push_back(std::move(befestiger));
      KonfigNode kragarm = Node(kRowKragarm, k);
      for (const TUniversalObject* zone : Zones(k)) {
        if (!ReadShortBoolean(zone, statics::plan::kNachweisKragarmSchiene)) kragarm.button = true;
      }
      row.children.push_back(Node(kRowSchiene, k, 0,
                                  {Node(kRowSpannung, k), Node(kRowDurchbiegung, k), std::move(kragarm),
                                   Node(kRowKragarmDurchbiegung, k)}));
      if (cross) {
        row.children.push_back(Node(kRowKreuzschiene, k, 0,
                                    {Node(kRowKSpannung, k), Node(kRowKDurchbiegung, k), Node(kRowKKragarm, k),
                                     Node(kRowKKragarmDurchbiegung, k)}));
      }
    }
    rows_.push_back(std::move(row));
  }
}

bool KonfigurationenPresenter::Checked(const std::vector<FilterEntry>& list, const std::string& text,
                                       bool missing) const {
  for (const FilterEntry& entry : list) {
    if (entry.text == text) return entry.checked;
  }
  return missing;
}

void KonfigurationenPresenter::ApplyFilter() {
  focused_ = -1;
  dach_.clear();
  for (KonfigNode& row : rows_) {
    ExpandAll(row, false);
    const TUniversalObject* k = row.konfiguration;
    bool visible = Checked(holders_, HolderText(k), false);
    if (setup_.productLine == 0) {
      visible = visible && Checked(rails_, RailText(k), false);
      // A cross rail whose name is no entry of the rail filter cannot be
      // unchecked there, so it never hides its configuration.
      if (HasCross(k)) visible = visible && Checked(rails_, Name(Child(k, statics::plan::kKindKreuzschienenTyp)), true);
    }
    row.visible = visible && (!validOnly_ || Usable(k));
  }
}

void KonfigurationenPresenter::SetRailChecked(size_t index, bool checked) {
  if (index < rails_.size()) rails_[index].checked = checked;
  ApplyFilter();
}
void KonfigurationenPresenter::SetAllRails(bool checked) {
  for (FilterEntry& entry : rails_) entry.checked = checked;
  ApplyFilter();
}
void KonfigurationenPresenter::SetHolderChecked(size_t index, bool checked) {
  if (index < holders_.size()) holders_[index].checked = checked;
  ApplyFilter();
}
void KonfigurationenPresenter::SetAllHolders(bool checked) {
  for (FilterEntry& entry : holders_) entry.checked = checked;
  ApplyFilter();
}
void KonfigurationenPresenter::SetValidOnly(bool on) {
  validOnly_ = on;
  ApplyFilter();
}

int KonfigurationenPresenter::FocusRow(int row, bool detail) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return focused_;
  if (detail || row == focused_) return row;
  if (focused_ >= 0) {
    statics::WriteShortBoolean(rows_[focused_].konfiguration, statics::kKonfigurationAusgewaehlt, false);
    ExpandAll(rows_[focused_], false);
  }
  focused_ = row;
  statics::WriteShortBoolean(rows_[row].konfiguration, statics::kKonfigurationAusgewaehlt, true);
  ExpandAll(rows_[row], true);
  FillDach(rows_[row].konfiguration);
  if (onKonfigurationChanged) onKonfigurationChanged();
  return row;
}

void KonfigurationenPresenter::KeyDown(int selected) {
  if (selected < 0 || selected >= static_cast<int>(rows_.size())) return;
  ExpandAll(rows_[selected], false);
  for (size_t next = static_cast<size_t>(selected) + 1; next < rows_.size(); ++next) {
    if (rows_[next].visible) {
      ExpandAll(rows_[next], true);
      return;
    }
  }
}

void KonfigurationenPresenter::CantileverButtonClicked() {
  ShowMessageDialogEx(messages_, T(112105), T(112306), platform::DialogType::Information, kButtonsOK);
}

void KonfigurationenPresenter::FillDach(TUniversalObject* k) {
  dach_.clear();
  const std::vector<TUniversalObject*> zones = Zones(k);
  std::vector<std::string> seen;
  const bool cross = HasCross(k);
  for (int32_t z = 0; z < static_cast<int32_t>(zones.size()); ++z) {
    const std::string name = ReadShortText(zones[z], kZoneName);
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    if (setup_.productLine != 0 && !ReadShortBoolean(zones[z], kZoneBenutzt)) continue;
    seen.push_back(name);
    KonfigNode zone = Node(kRowBereich, k, z);
    auto n = [&](uint8_t kind, std::vector<KonfigNode> children = {}) { return Node(kind, k, z, std::move(children)); };
    auto holz = [&] {
      return n(kRowHolzschraube, {n(kRowAbscheren), n(kRowHerausziehen), n(kRowKombiniert)});
    };
    if (setup_.productLine == 0) {
      zone.children.push_back(n(kRowBefestiger, {n(kRowBefestigerAuslastung), n(kRowBefestigerAbstand)}));
      zone.children.push_back(
          n(kRowSchiene, {n(kRowSpannung), n(kRowSpannungAbstand), n(kRowDurchbiegung), n(kRowDurchbiegungAbstand),
                          n(kRowKragarm, {n(kRowKragarmVorhanden), n(kRowKragarmMax)}), n(kRowKragarmDurchbiegung)}));
      if (cross) {
        zone.children.push_back(n(kRowKreuzschiene,
                                  {n(kRowKSpannung), n(kRowKSpannungAbstand), n(kRowKDurchbiegung),
                                   n(kRowKDurchbiegungAbstand), n(kRowKKragarm, {n(kRowKKragarmVorhanden), n(kRowKKragarmMax)}),
                                   n(kRowKKragarmDurchbiegung)}));
      }
    } else if (setup_.productLine == 1) {
      if (setup_.substructure == kSubstructureTimber) zone.children.push_back(holz());
      bool types[4] = {false, false, false, false};
      for (int32_t key : {statics::plan::kKindAdapter, statics::plan::kKindAdapterOben, statics::plan::kKindAdapterUnten}) {
        if (const TUniversalObject* adapter = Child(k, key)) {
          const int32_t type = article::ReadLongInt(adapter, ArticleId::Typ);
          if (type >= 0 && type < 4) types[type] = true;
        }
      }
      const std::pair<int, std::pair<uint8_t, uint8_t>> groups[] = {
          {3, {kRowAdapterHochkant, kRowAdapterAuslastung3}}, {0, {kRowAdapterQuerLang, kRowAdapterAuslastung0}},
          {2, {kRowAdapterQuerMittel, kRowAdapterAuslastung2}}, {1, {kRowAdapterQuerKurz, kRowAdapterAuslastung1}}};
      for (const auto& [type, rows] : groups) {
        if (types[type]) zone.children.push_back(n(rows.first, {n(rows.second)}));
      }
    } else {
      zone.children.push_back(holz());
      zone.children.push_back(n(kRowSchiene, {n(kRowSpannung), n(kRowDurchbiegung)}));
    }
    ExpandAll(zone, true);
    dach_.push_back(std::move(zone));
  }
  std::stable_sort(dach_.begin(), dach_.end(), [&](const KonfigNode& a, const KonfigNode& b) {
    return collate_(DachText(a, 0), DachText(b, 0)) < 0;
  });
}

double KonfigurationenPresenter::MaxAuslastung(const TUniversalObject* k) const {
  double most = 0.0;
  for (int32_t id : {10061, 10081, 10058, 10065, 10083, 10084, 10082, 10085}) most = std::max(most, ReadShortDouble(k, id));
  if (setup_.productLine == 0) {
    most = std::max(most, MaxRatio(k, statics::plan::kKragarmSchiene, statics::plan::kKragarmZulSchiene));
    // Without a cross rail there is no cross-rail cantilever to compare.
    if (HasCross(k)) {
      most = std::max(most, MaxRatio(k, statics::plan::kKragarmKreuzschiene, statics::plan::kKragarmZulKreuzschiene));
    }
  }
  return most;
}

std::string KonfigurationenPresenter::KonfigColumn0(const TUniversalObject* k) const {
  switch (setup_.productLine) {
    case 0: {
      std::string text = HolderText(k) + " (" + RailText(k) + ") ";
      if (HasCross(k)) text += "[" + Name(Child(k, statics::plan::kKindKreuzschienenTyp)) + "] ";
      return text;
    }
    case 1:
      return HolderText(k) + " ";
    default: {
      std::string text = RailText(k) + " ";
      if (ReadShortBoolean(k, kZentraleLatte)) text += T(1000177);
      return text;
    }
  }
}

std::string KonfigurationenPresenter::Text(const KonfigNode& node, int column) const {
  const TUniversalObject* k = node.konfiguration;
  if (!k) return {};
  auto d = [&](int32_t id) { return ReadShortDouble(k, id); };
  auto describe = [&](int32_t key) {
    std::string text;
    GetDescriptionByLanguage(Child(k, key), setup_.language, text);
    return text;
  };
  const int32_t kNutzung = 112106;
  switch (node.kind) {
    case kRowKonfiguration:
      if (column == 0) return KonfigColumn0(k);
      if (column == 2) return Percent(MaxAuslastung(k));
      if (column == 3 && d(kPreis) > 0.0) return Fixed(d(kPreis), 2) + " €";
      return {};
    case kRowBefestiger:
      return column == 0 ? T(112109) : column == 2 ? " " : "";
    case kRowDachhaken:
    case kRowStockschraube:
      if (column == 0) return T(node.kind == kRowDachhaken ? 1000061 : 1000053);
      if (column == 1) return describe(node.kind == kRowDachhaken ? statics::plan::kKindRoofHook : statics::plan::kKindHangerBolt);
      return column == 2 ? Percent(d(10058)) : "";
    case kRowVerbinder:
      return column == 0 ? T(1000084) : column == 2 ? Percent(d(10084)) : "";
    case kRowSchiene:
      return column == 0 ? T(1000058) : column == 1 ? RailText(k) : column == 2 ? " " : "";
    case kRowKreuzschiene:
      if (column == 0) return T(1000083);
      if (column == 1) return Name(Child(k, statics::plan::kKindKreuzschienenTyp));
      return column == 2 ? Percent(std::max(d(10065), d(10083))) : "";
    default:
      break;
  }
  struct Line {
    uint8_t kind;
    int32_t caption;
    int32_t value;  // the configuration's property, 0 for a cantilever ratio
  };
  static constexpr Line kLines[] = {{kRowSpannung, 112103, 10061},         {kRowDurchbiegung, 112104, 10081},
                                    {kRowKragarm, 112105, 0},              {kRowKragarmDurchbiegung, 112107, 10082},
                                    {kRowKSpannung, 112103, 10065},        {kRowKDurchbiegung, 112104, 10083},
                                    {kRowKKragarm, 112105, 0},             {kRowKKragarmDurchbiegung, 112107, 10085}};
  for (const Line& line : kLines) {
    if (line.kind != node.kind) continue;
    if (column == 0) return T(line.caption);
    if (column == 1) return T(kNutzung);
    if (column != 2) return {};
    if (node.kind == kRowKragarm) {
      return Fixed(MaxRatio(k, statics::plan::kKragarmSchiene, statics::plan::kKragarmZulSchiene) * 100.0, 1) + " %";
    }
    if (node.kind == kRowKKragarm) {
      return platform::FloatToStrGeneral(
                 MaxRatio(k, statics::plan::kKragarmKreuzschiene, statics::plan::kKragarmZulKreuzschiene) * 100.0, Sep(), 5) +
             " %";
    }
    return Percent(d(line.value));
  }
  return {};
}

int KonfigurationenPresenter::Image(const KonfigNode& node, int column) const {
  if (column != 2 || !node.konfiguration) return kImageNone;
  const TUniversalObject* k = node.konfiguration;
  switch (node.kind) {
    case kRowKonfiguration:
      switch (Status(k)) {
        case 2: return kImageHaken;
        case 1: return kImageWarnung;
        default: return kImageKreuz;
      }
    case kRowKragarm:
      return AnyRatioFails(k, statics::plan::kKragarmSchiene, statics::plan::kKragarmZulSchiene) ? kImageKreuz : kImageNone;
    case kRowKKragarm:
      return AnyRatioFails(k, statics::plan::kKragarmKreuzschiene, statics::plan::kKragarmZulKreuzschiene) ? kImageKreuz
                                                                                                          : kImageNone;
    case kRowKragarmDurchbiegung:
      return ReadShortDouble(k, 10082) > 1.0 ? kImageKreuz : kImageNone;
    case kRowKKragarmDurchbiegung:
      return ReadShortDouble(k, 10085) > 1.0 ? kImageKreuz : kImageNone;
    default:
      return kImageNone;
  }
}

std::string KonfigurationenPresenter::DachText(const KonfigNode& node, int column) const {
  const TUniversalObject* zone = Zone(node);
  if (!zone) return {};
  auto d = [&](int32_t id) { return ReadShortDouble(zone, id); };
  auto distance = [&](int32_t id) {
    const int32_t value = ReadShortLongInt(zone, id);
    if (setup_.substructure == kSubstructureTimber) return std::to_string(value);
    return Metres(value * 0.01);
  };
  auto wood = [&](int32_t id) { return Fixed(d(id) * 100.0, 1) + " %"; };
  auto ratio = [&](int32_t present, int32_t permissible) {
    if (d(permissible) == 0.0) return std::string("999 %");
    return platform::FloatToStrGeneral(d(present) / d(permissible) * 100.0, Sep(), 3) + " %";
  };
  std::string caption;
  std::string value = " ";
  using namespace statics::plan;
  switch (node.kind) {
    case kRowBereich:
      caption = GetBereichAnzeigename(zone, setup_.roofForm, texts_);
      break;
    case kRowBefestiger: caption = T(112109); break;
    case kRowBefestigerAuslastung: caption = T(112106); value = Percent(d(10058)); break;
    case kRowBefestigerAbstand: caption = T(112156); value = distance(10059); break;
    case kRowSchiene: caption = T(1000058); break;
    case kRowSpannung: caption = T(112103); value = Percent(d(10061)); break;
    case kRowSpannungAbstand: caption = T(112156); value = distance(10060); break;
    case kRowDurchbiegung: caption = T(112104); value = Percent(d(10081)); break;
    case kRowDurchbiegungAbstand: caption = T(112156); value = distance(10062); break;
    case kRowKragarm: caption = T(112105); value = ratio(kKragarmSchiene, kKragarmZulSchiene); break;
    case kRowKragarmVorhanden: caption = T(1000178); value = Metres(d(kKragarmSchiene)); break;
    case kRowKragarmMax: caption = T(112108); value = Metres(d(kKragarmZulSchiene)); break;
    case kRowKragarmDurchbiegung: caption = T(112107); value = Percent(d(10082)); break;
    case kRowKreuzschiene: caption = T(1000083); break;
    case kRowKSpannung: caption = T(112103); value = Percent(d(10065)); break;
    case kRowKSpannungAbstand:
    case kRowKDurchbiegungAbstand:
      caption = T(112156);
      value = std::to_string(ReadShortLongInt(zone, 10067));
      break;
    case kRowKDurchbiegung: caption = T(112104); value = Percent(d(10083)); break;
    case kRowKKragarm: caption = T(112105); value = ratio(kKragarmKreuzschiene, kKragarmZulKreuzschiene); break;
    case kRowKKragarmVorhanden: caption = T(1000178); value = Metres(d(kKragarmKreuzschiene)); break;
    case kRowKKragarmMax: caption = T(112108); value = Metres(d(kKragarmZulKreuzschiene)); break;
    case kRowKKragarmDurchbiegung: caption = T(112107); value = Percent(d(10085)); break;
    case kRowHolzschraube: caption = T(1000052); break;
    case kRowAbscheren: caption = T(112292); value = wood(5041); break;
    case kRowHerausziehen: caption = T(112293); value = wood(5042); break;
    case kRowKombiniert: caption = T(112294); value = wood(5043); break;
    case kRowAdapterHochkant: caption = T(112298) + ", " + T(112077); break;
    case kRowAdapterQuerLang: caption = T(112298) + ", " + T(112078) + ", " + T(1000260); break;
    case kRowAdapterQuerMittel: caption = T(112298) + ", " + T(112078) + ", " + T(1000261); break;
    case kRowAdapterQuerKurz: caption = T(112298) + ", " + T(112078) + ", " + T(1000262); break;
    case kRowAdapterAuslastung3: caption = T(112106); value = Percent(d(5067)); break;
    case kRowAdapterAuslastung0: caption = T(112106); value = Percent(d(5070)); break;
    case kRowAdapterAuslastung2: caption = T(112106); value = Percent(d(5069)); break;
    case kRowAdapterAuslastung1: caption = T(112106); value = Percent(d(5068)); break;
    default: return {};
  }
  return column == 0 ? caption : column == 1 ? value : std::string();
}

int KonfigurationenPresenter::DachImage(const KonfigNode& node, int column) const {
  const TUniversalObject* zone = Zone(node);
  if (column != 1 || !zone) return kImageNone;
  using namespace statics::plan;
  auto flag = [&](int32_t id) { return ReadShortBoolean(zone, id); };
  auto mark = [](bool ok) { return ok ? kImageHaken : kImageKreuz; };
  auto cross = [](bool fails) { return fails ? kImageKreuz : kImageNone; };
  switch (node.kind) {
    case kRowSchiene:
      return mark(flag(kNachweisSpannungSchiene) && flag(kNachweisDurchbiegungSchiene) && flag(kNachweisKragarmSchiene));
    case kRowDurchbiegung: return cross(!flag(kNachweisDurchbiegungSchiene));
    case kRowKragarmDurchbiegung: return cross(ReadShortDouble(zone, 10082) > 1.0);
    case kRowKragarm: return cross(RatioFails(zone, kKragarmSchiene, kKragarmZulSchiene));
    case kRowBefestiger:
    case kRowHolzschraube: return mark(flag(kNachweisBefestiger));
    case kRowKreuzschiene:
      return flag(kNachweisSpannungKreuzschiene) && flag(kNachweisDurchbiegungKreuzschiene) &&
                     flag(kNachweisKragarmKreuzschiene)
                 ? kImageHaken
                 : kImageNone;
    case kRowKKragarmDurchbiegung: return cross(ReadShortDouble(zone, 10085) > 1.0);
    case kRowKKragarm: return cross(RatioFails(zone, kKragarmKreuzschiene, kKragarmZulKreuzschiene));
    case kRowAdapterHochkant: return mark(ReadShortDouble(zone, 5067) <= 1.0);
    case kRowAdapterQuerLang: return mark(ReadShortDouble(zone, 5070) <= 1.0);
    case kRowAdapterQuerMittel: return mark(ReadShortDouble(zone, 5069) <= 1.0);
    case kRowAdapterQuerKurz: return mark(ReadShortDouble(zone, 5068) <= 1.0);
    default: return kImageNone;
  }
}

void KonfigurationenPresenter::SortBy(int column) {
  if (column < 0 || column > 3) return;
  ascending_[column] = !ascending_[column];
  const TUniversalObject* chosen = focused_ >= 0 ? rows_[focused_].konfiguration : nullptr;
  auto key = [&](const TUniversalObject* k) {
    if (column == 3) return ReadShortDouble(k, kPreis);
    double most = 0.0;
    for (int32_t id : {10061, 10081, 10058, 10065, 10083, 10084}) most = std::max(most, ReadShortDouble(k, id));
    return most;
  };
  auto compare = [&](const KonfigNode& a, const KonfigNode& b) -> int {
    if (column == 0) return collate_(HolderText(a.konfiguration), HolderText(b.konfiguration));
    if (column == 1) return collate_(RailText(a.konfiguration), RailText(b.konfiguration));
    // Ascending puts the larger values first.
    return static_cast<int>(std::trunc(1000.0 * (key(b.konfiguration) - key(a.konfiguration))));
  };
  const bool ascending = ascending_[column];
  std::stable_sort(rows_.begin(), rows_.end(), [&](const KonfigNode& a, const KonfigNode& b) {
    const int c = compare(a, b);
    return ascending ? c < 0 : c > 0;
  });
  focused_ = -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].konfiguration == chosen) focused_ = static_cast<int>(i);
  }
}

}  // namespace planner
