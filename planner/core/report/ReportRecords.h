#pragma once
// The rows that the report's tables print and the outline of the PDF export:
// plain records, filled by the section builders before a print run and read
// by the data pipelines while the engine generates pages.

#include <string>
#include <vector>

namespace planner::report {

// A label and its value (project, customer, installer and building tables).
struct TProjektDataRecord {
  std::string Bezeichner;
  std::string Wert;
  bool operator==(const TProjektDataRecord&) const = default;
};

// Two label/value pairs side by side (roof dimensions).
struct TProjektDataRecord2Col {
  std::string Bezeichner;
  std::string Wert;
  std::string Bezeichner2;
  std::string Wert2;
  bool operator==(const TProjektDataRecord2Col&) const = default;
};

// One design note; the text is rich text.
struct THinweisRecord {
  std::string Hinweis;
  bool operator==(const THinweisRecord&) const = default;
};

// One roof zone of the load section and the utilisation tables.
struct TDachbereichDataRecord {
  std::string Bereich;
  std::string MinCpe;
  std::string MaxCpe;
  std::string Winddruck;
  std::string WindSog;
  std::string AuslastungSpannung;
  std::string AuslastungDurchbiegung;
  std::string KragarmLaenge;
  std::string KragarmDurchbiegung;
  std::string AuslastungBefestiger;
  std::string AuslastungSchraubeAbscheren;
  std::string AuslastungSchraubeHerausziehen;
  std::string AuslastungSchraubeAbscherenUndHerausziehen;
  bool operator==(const TDachbereichDataRecord&) const = default;
};

// One line of the maximum actions (nine columns of text).
struct TTragsicherheitsDataRecord {
  std::string Field[9];
  bool operator==(const TTragsicherheitsDataRecord&) const = default;
};

struct TBefestigerStatikDataRecord {
  std::string Bereich;
  double L = 0, B = 0, Fpar = 0, FsenkDruck = 0, FsenkSog = 0;
  bool operator==(const TBefestigerStatikDataRecord&) const = default;
};

struct TSchienenspannungStatikDataRecord {
  std::string Bereich;
  double M1Senk = 0, M1Par = 0, MBSenk = 0, MBPar = 0, MMaxSenk = 0, MMaxPar = 0, SigVorh = 0;
  bool operator==(const TSchienenspannungStatikDataRecord&) const = default;
};

struct TSchienendurchbiegungStatikDataRecord {
  std::string Bereich;
  double Fsenk = 0, Fpar = 0, Fvorh = 0, Fzul = 0;
  bool operator==(const TSchienendurchbiegungStatikDataRecord&) const = default;
};

struct TKragarmStatikDataRecord {
  std::string Bereich;
  double Lky = 0, Lkx = 0, Lk = 0, Fvorh = 0, Fzul = 0;
  bool operator==(const TKragarmStatikDataRecord&) const = default;
};

// The twelve row arrays of one report.
struct ReportRows {
  std::vector<TProjektDataRecord> Projekt;
  std::vector<TProjektDataRecord> Auftraggeber;
  std::vector<TProjektDataRecord> Aufsteller;
  std::vector<TProjektDataRecord2Col> Dachmasse;
  std::vector<TProjektDataRecord> Hausmasse;
  std::vector<TTragsicherheitsDataRecord> Tragsicherheit;
  std::vector<THinweisRecord> Bemessungshinweise;
  std::vector<TDachbereichDataRecord> Dachbereiche;
  std::vector<TBefestigerStatikDataRecord> StatikBefestiger;
  std::vector<TSchienenspannungStatikDataRecord> StatikSchienenspannung;
  std::vector<TSchienendurchbiegungStatikDataRecord> StatikSchienendurchbiegung;
  std::vector<TKragarmStatikDataRecord> StatikKragarm;

  void Clear() { *this = ReportRows{}; }
  bool operator==(const ReportRows&) const = default;
};

// One bookmark of the PDF export.
struct TTOC {
  int page = 0;    // absolute page number holding the heading
  int top = 0;     // y of the heading on that page (generation time, then the drawn position)
  int parent = -1; // index of the parent entry, -1 at top level
  std::string title;
  bool operator==(const TTOC&) const = default;
};
using TTOCArray = std::vector<TTOC>;

}  // namespace planner::report
