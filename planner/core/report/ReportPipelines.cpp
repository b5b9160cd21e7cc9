// The value-of-field handlers of the report's data pipelines: the value of one
// field of the pipeline's current record. A field or record the handler does
// not know gives an unassigned (empty) value, which prints as nothing.
#include <cmath>
#include <string>
#include <vector>

#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/report/DataModuleReport.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/PlanungsParameter_Const.h"
#include "statics/model/Stueckliste.h"

namespace planner::report {

using platform::Variant;

namespace {

// The record at the pipeline's current index, nil outside the array.
template <class Record>
const Record* Current(const TJITPipeline* pipeline, const std::vector<Record>& rows) {
  // A missing pipeline counts as having no current record, so the callers need only one null test.
  if (!pipeline) return nullptr;
  const int32_t index = pipeline->RecordIndex();
  // With 3 rows, the indices 0 to 2 give a row, while -1 and 3 give nullptr. The pipeline itself
  // does not know the row count, so the bound has to be tested here. The pointer leads into the
  // vector and holds only until the rows change.
  return index >= 0 && static_cast<size_t>(index) < rows.size() ? &rows[static_cast<size_t>(index)] : nullptr;
}

// Shared by the four tables of plain label and value pairs. The field is matched by its name and
// not by its place in the pipeline's list, so the order of those fields does not matter here.
Variant LabelValue(const TProjektDataRecord* record, const std::string& field) {
  if (!record) return {};
  if (field == "Bezeichner") return record->Bezeichner;
  if (field == "Wert") return record->Wert;
  return {};
}

// A statics value that could not be computed is NaN: its cell prints empty.
Variant Number(double value) { return std::isnan(value) ? Variant{} : Variant(value); }

// The switch statements below test this position, so their case numbers are tied to the order in
// which the pipeline's fields are listed: inserting or moving a field there shifts the cases after
// it. An unlisted field or a missing pipeline gives -1, which falls to the default branch.
int32_t Position(const TJITPipeline* pipeline, const std::string& field) {
  return pipeline ? pipeline->FieldIndex(field) : -1;
}

}  // namespace

Variant TDataModule_Report::ppJITPipeline_ProjektdataGetFieldValue(const std::string& field) {
  return LabelValue(Current(Pipeline(kPipelineProjektdata), rows_.Projekt), field);
}

Variant TDataModule_Report::ppJITPipeline_AuftraggeberGetFieldValue(const std::string& field) {
  return LabelValue(Current(Pipeline(kPipelineAuftraggeber), rows_.Auftraggeber), field);
}

Variant TDataModule_Report::ppJITPipeline_AufstellerGetFieldValue(const std::string& field) {
  return LabelValue(Current(Pipeline(kPipelineAufsteller), rows_.Aufsteller), field);
}

Variant TDataModule_Report::ppJITPipeline_HausmasseGetFieldValue(const std::string& field) {
  return LabelValue(Current(Pipeline(kPipelineHausmasse), rows_.Hausmasse), field);
}

Variant TDataModule_Report::ppJITPipeline_DachmasseGetFieldValue(const std::string& field) {
  // These rows carry two pairs, which LabelValue cannot read, so the names are matched here.
  const TProjektDataRecord2Col* record = Current(Pipeline(kPipelineDachmasse), rows_.Dachmasse);
  if (!record) return {};
  if (field == "Bezeichner") return record->Bezeichner;
  if (field == "Wert") return record->Wert;
  if (field == "Bezeichner2") return record->Bezeichner2;
  if (field == "Wert2") return record->Wert2;
  return {};
}

Variant TDataModule_Report::ppJITPipeline_BemessungshinweiseGetFieldValue(const std::string&) {
  // The notes print as a bulleted list whatever field asks.
  state_.bulletIndent["ppDBRichText1"] = 10;
  // The indent is written before this lookup, so it is in place even when there is no current
  // note.
  const THinweisRecord* record = Current(Pipeline(kPipelineBemessungshinweise), rows_.Bemessungshinweise);
  return record ? Variant(record->Hinweis) : Variant{};
}

Variant TDataModule_Report::ppJITPipeline_DachbereicheGetFieldValue(const std::string& field) {
  TJITPipeline* pipeline = Pipeline(kPipelineDachbereiche);
  const TDachbereichDataRecord* record = Current(pipeline, rows_.Dachbereiche);
  // Missing values of this table are an empty string, not the unassigned value the other handlers
  // give. Without a configuration the cells stay blank even if rows are present.
  if (!konfiguration_ || !record) return std::string();
  // Positions 5 to 12 (the eight "max..." fields) have no column in the record: always empty.
  switch (Position(pipeline, field)) {
    case 0: return record->Bereich;
    case 1: return record->MinCpe;
    case 2: return record->MaxCpe;
    case 3: return record->Winddruck;
    case 4: return record->WindSog;
    // The record's columns resume after the eight positions without one: 5 + 8 = 13.
    case 13: return record->AuslastungSpannung;
    case 14: return record->AuslastungDurchbiegung;
    case 15: return record->KragarmLaenge;
    case 16: return record->KragarmDurchbiegung;
    case 17: return record->AuslastungBefestiger;
    case 18: return record->AuslastungSchraubeAbscheren;
    case 19: return record->AuslastungSchraubeHerausziehen;
    case 20: return record->AuslastungSchraubeAbscherenUndHerausziehen;
    default: return std::string();
  }
}

Variant TDataModule_Report::ppJITPipeline_TragsicherheitGetFieldValue(const std::string& field) {
  TJITPipeline* pipeline = Pipeline(kPipelineTragsicherheit);
  const TTragsicherheitsDataRecord* record = Current(pipeline, rows_.Tragsicherheit);
  const int32_t position = Position(pipeline, field);
  // Field has nine elements, so 8 is the last usable position. The test also stops the -1 of an
  // unlisted field before it could serve as an array index.
  if (!record || position < 0 || position > 8) return {};
  return record->Field[position];
}

Variant TDataModule_Report::ppJITPipeline_StatikBefestigerGetFieldValue(const std::string& field) {
  TJITPipeline* pipeline = Pipeline(kPipelineStatikBefestiger);
  const TBefestigerStatikDataRecord* r = Current(pipeline, rows_.StatikBefestiger);
  if (!r) return {};
  // The zone name is returned as it is, while the numbers pass through Number: the builder writes
  // NaN for a zone outside the proof, so such a row prints its name and blank cells.
  switch (Position(pipeline, field)) {
    case 0: return r->Bereich;
    case 1: return Number(r->L);
    case 2: return Number(r->B);
    case 3: return Number(r->Fpar);
    case 4: return Number(r->FsenkDruck);
    case 5: return Number(r->FsenkSog);
    default: return {};
  }
}

Variant TDataModule_Report::ppJITPipeline_StatikSchienenspannungGetFieldValue(const std::string& field) {
  TJITPipeline* pipeline = Pipeline(kPipelineStatikSchienenspannung);
  const TSchienenspannungStatikDataRecord* r = Current(pipeline, rows_.StatikSchienenspannung);
  if (!r) return {};
  // The positions take the Senk value before the Par value for M1, MB and MMax in turn, with
  // SigVorh last, the same order in which the record declares them.
  switch (Position(pipeline, field)) {
    case 0: return r->Bereich;
    case 1: return Number(r->M1Senk);
    case 2: return Number(r->M1Par);
    case 3: return Number(r->MBSenk);
    case 4: return Number(r->MBPar);
    case 5: return Number(r->MMaxSenk);
    case 6: return Number(r->MMaxPar);
    case 7: return Number(r->SigVorh);
    default: return {};
  }
}

Variant TDataModule_Report::ppJITPipeline_StatikSchienendurchbiegungGetFieldValue(const std::string& field) {
  TJITPipeline* pipeline = Pipeline(kPipelineStatikSchienendurchbiegung);
  const TSchienendurchbiegungStatikDataRecord* r = Current(pipeline, rows_.StatikSchienendurchbiegung);
  if (!r) return {};
  switch (Position(pipeline, field)) {
    case 0: return r->Bereich;
    case 1: return Number(r->Fsenk);
    case 2: return Number(r->Fpar);
    case 3: return Number(r->Fvorh);
    case 4: return Number(r->Fzul);
    default: return {};
  }
}

Variant TDataModule_Report::ppJITPipeline_StatikKragarmGetFieldValue(const std::string& field) {
  TJITPipeline* pipeline = Pipeline(kPipelineStatikKragarm);
  const TKragarmStatikDataRecord* r = Current(pipeline, rows_.StatikKragarm);
  if (!r) return {};
  switch (Position(pipeline, field)) {
    case 0: return r->Bereich;
    case 1: return Number(r->Lky);
    case 2: return Number(r->Lkx);
    case 3: return Number(r->Lk);
    // The builder stores this deflection without its sign, so it can be read directly against Fzul
    // in the next column.
    case 4: return Number(r->Fvorh);
    case 5: return Number(r->Fzul);
    default: return {};
  }
}

// This table has no array in rows_: its cells are read straight from the parts list of the
// configuration, and the record index is the item's index in that list.
Variant TDataModule_Report::ppJITPipeline_StuecklisteGetFieldValue(const std::string& field) {
  TJITPipeline* pipeline = Pipeline(kPipelineStueckliste);
  // A lookup that creates nothing: the handlers run while pages are generated
  // and must not change the project.
  const TUniversalObject* liste = statics::FindKind(konfiguration_, statics::plan::kKindStueckliste);
  // A missing list or pipeline leaves the item null, and the next line then answers with an
  // unassigned value.
  const TUniversalObject* item =
      liste && pipeline ? statics::GetStuecklistenItem(liste, pipeline->RecordIndex()) : nullptr;
  if (!item) return {};
  // The planned count only; the additional items come from property 11009 and are added in case 6.
  const int32_t anzahl = statics::GetStuecklistenAnzahl(item);
  // Stored in grams; printed in kilograms or the imperial unit.
  const double gewicht = statics::GetStuecklistenGewicht(item) / 1000.0;
  switch (Position(pipeline, field)) {
    case 0: return statics::GetStuecklistenArtikelNr(item);
    case 1: {
      // A text found in the map under the article number goes before the item's own description.
      // The map may be absent or lack the article, and both cases fall through to that
      // description.
      if (artikelTexte_ != nullptr) {
        const auto text = artikelTexte_->find(statics::GetStuecklistenArtikelNr(item));
        if (text != artikelTexte_->end()) return text->second;
      }
      return statics::GetStuecklistenBeschreibung(item);
    }
    case 2: return statics::GetStuecklistenPreis(item);
    // The weight of a single item: 2500 g enters the conversion as 2.5 kg. The total in case 8
    // multiplies by the count first and converts afterwards.
    case 3: return ConvertKraft(kKilogram, measurementSystem_, gewicht);
    case 4: return anzahl;
    case 5: return planning::GetProperty11009(item);
    // With 12 planned and 3 additional items this gives 15.
    case 6: return planning::GetProperty11009(item) + anzahl;
    case 7: return statics::GetStuecklistenBetrag(item);
    // The weight column's sum counts the planned items only, not the additional ones.
    case 8: return ConvertKraft(kKilogram, measurementSystem_, gewicht * anzahl);
    default: return {};
  }
}

}  // namespace planner::report
