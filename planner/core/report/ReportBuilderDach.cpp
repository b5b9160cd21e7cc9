// Report builder: roof and house tables.
#include <string>

#include "planner/core/common/Dictionary.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/report/ReportNumbers.h"
#include "planner/core/report/ReportZones.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/ShortValues.h"

namespace planner::report {

namespace {

// A length property that older data kept as a whole number reads the same.
double Laenge(const TUniversalObject* haus, int32_t id) {
  // A property that exists but reads 0 as a double may be held as a whole number, so it is read
  // again as one; an absent property skips this and takes the plain double read below.
  if (statics::HasShortValue(haus, id) && statics::ReadShortDouble(haus, id) == 0)
    return statics::ReadShortLongInt(haus, id);
  return statics::ReadShortDouble(haus, id);
}

// Property ids and labels of the roof member the rails are fastened to, kept together so that a
// printed label always belongs to the value beside it.
struct Glied {
  int32_t breite, hoehe, abstand;  // property ids, mm
  std::string abstandLabel, hoeheLabel, breiteLabel;
};

// Purlins and rafters share the width and height properties and differ in the spacing; battens
// have three of their own. Any other kind, also the 0 passed when there is no house, counts as
// rafters.
Glied GliedNachBefestigung(uint8_t art) {
  using namespace statics::haus;
  switch (art) {
    case 1:  // purlins
      return {kBefestigerbreite, kBefestigerhoehe, kPfettenabstand, GetText(112092), "Pfettenhöhe", "Pfettenbreite"};
    case 2:  // battens
      return {kLattenbreite, kLattenhoehe, kLattenabstand, GetText(112264), "Lattenhöhe", "Lattenbreite"};
    default:  // rafters
      return {kBefestigerbreite, kBefestigerhoehe, kSparrenabstand, GetText(112008), GetText(112149),
              GetText(112148)};
  }
}

// The texts of a code have consecutive ids: code 3 with first id 104007 gives text 104009. Codes
// outside 1 to 5 give an empty cell.
std::string TextNachCode(int32_t code, int32_t ersteTextId) {
  return code >= 1 && code <= 5 ? GetText(ersteTextId + code - 1) : std::string();
}

}  // namespace

void TDataModule_Report::BuildDachDaten(ReportPatch& out) {
  using namespace statics::haus;
  const TUniversalObject* haus = Hausparameter(project_);
  const uint8_t system = measurementSystem_;
  const Glied glied = GliedNachBefestigung(haus ? statics::GetBefestigungsart(haus) : 0);
  const int32_t dachform = haus ? statics::GetDachform(haus) : 0;

  auto mm = [&](int32_t id) { return FormatLengthMm(haus ? Laenge(haus, id) : 0, system); };
  auto m = [&](int32_t id) { return FormatLengthM(haus ? Laenge(haus, id) : 0, system); };
  // Unlike the two length helpers this one does not check for a missing house. It may only be
  // called under a roof form from 1 to 5, which implies that the house exists.
  auto grad = [&](int32_t id) { return FormatAngle(statics::ReadShortDouble(haus, id)); };

  // Member heights print with one decimal on every roof form, also in inches.
  std::vector<TProjektDataRecord2Col> dach;
  dach.push_back({GetText(112007), TextNachCode(haus ? statics::GetDacheindeckungsart(haus) : 0, 104007),
                  glied.breiteLabel, mm(glied.breite)});
  // The roof form decides which angle and overhangs are listed on the left; the member's height
  // and spacing fill the right-hand columns of the first two rows.
  switch (dachform) {
    case 1:
      dach.push_back({GetText(112005), grad(kTraufwinkel), glied.hoeheLabel, mm(glied.hoehe)});
      dach.push_back({GetText(112034), m(kOrtsueberhang), glied.abstandLabel, m(glied.abstand)});
      dach.push_back({GetText(112035), m(kFirstueberhang), "", ""});
      dach.push_back({GetText(112036), m(kTraufueberhang), "", ""});
      break;
    case 2:
    case 3:
    case 4:
      dach.push_back({GetText(112005), grad(kTraufwinkel), glied.hoeheLabel, mm(glied.hoehe)});
      dach.push_back({GetText(112034), m(kOrtsueberhang), glied.abstandLabel, m(glied.abstand)});
      dach.push_back({GetText(112036), m(kTraufueberhang), "", ""});
      break;
    case 5:
      dach.push_back({GetText(112006), grad(kGiebelwinkel), glied.hoeheLabel, mm(glied.hoehe)});
      dach.push_back({GetText(112034), m(kOrtsueberhang), glied.abstandLabel, m(glied.abstand)});
      break;
    // Form 0, also used without a house, keeps just the covering row pushed above.
    default:
      break;
  }
  out.Dachmasse = std::move(dach);

  out.Hausmasse = std::vector<TProjektDataRecord>{
      {GetText(112004), TextNachCode(dachform, 104001)},
      {GetText(112031), m(kGebaeudelaenge)},
      {GetText(112032), m(kGebaeudebreite)},
      {GetText(112033), m(kGebaeudehoehe)},
  };

  // Without a house view this returns at once, and the tables stand without a new picture.
  RenderHausBild(out);
}

}  // namespace planner::report
