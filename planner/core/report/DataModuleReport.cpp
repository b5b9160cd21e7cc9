/*
 * Keeps the inputs, rows and component state of one printed report and serves the rows to the
 * layout through named data pipelines. The constructor builds the pipelines once, each with its
 * fields and a handler method of the module; project and views are bound afterwards as borrowed
 * pointers. Results of the section builders arrive as a ReportPatch, and Apply moves its rows in,
 * merges its state and keeps the record counts in step with the arrays. The function at the end
 * turns the number of a finished builder into a progress value.
 */
#include "planner/core/report/DataModuleReport.h"

#include <utility>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/planning/roofview/DachAnsichtLumora.h"
#include "planner/core/planning/roofview/DachAnsichtVorn.h"
#include "planner/core/project/DBPrices_.h"

namespace planner::report {

namespace {

std::vector<PipelineField> TextFields(std::initializer_list<const char*> names) {
  std::vector<PipelineField> fields;
  for (const char* name : names) fields.push_back({name, FieldType::Text});
  return fields;
}

// Zone name as text, the rest doubles (the statics tables).
std::vector<PipelineField> StatikFields(std::initializer_list<const char*> names) {
  std::vector<PipelineField> fields = TextFields(names);
  for (size_t i = 1; i < fields.size(); ++i) fields[i].type = FieldType::Double;
  return fields;
}

}  // namespace

TDataModule_Report::TDataModule_Report(MessageSink& messages, Clock::time_point now)
    : messages_(messages), reportDate_(now) {
  // The handlers stored here hold this. The module cannot be copied and owns the pipelines, so the
  // pointer stays valid for as long as they exist.
  CreatePipelines();
}

TDataModule_Report::~TDataModule_Report() = default;

void TDataModule_Report::CreatePipelines() {
  // Takes the handler as a member pointer, so that a request for a field ends in the matching
  // method of this module, which gets the field's name and tells the columns apart by it.
  auto add = [this](const char* name, std::vector<PipelineField> fields,
                    platform::Variant (TDataModule_Report::*handler)(const std::string&)) {
    auto pipeline = std::make_unique<TJITPipeline>(name, std::move(fields));
    pipeline->SetHandler([this, handler](const std::string& field) { return (this->*handler)(field); });
    pipelines_.push_back(std::move(pipeline));
  };
  add(kPipelineProjektdata, TextFields({"Bezeichner", "Wert"}),
      &TDataModule_Report::ppJITPipeline_ProjektdataGetFieldValue);
  add(kPipelineAuftraggeber, TextFields({"Bezeichner", "Wert"}),
      &TDataModule_Report::ppJITPipeline_AuftraggeberGetFieldValue);
  add(kPipelineAufsteller, TextFields({"Bezeichner", "Wert"}),
      &TDataModule_Report::ppJITPipeline_AufstellerGetFieldValue);
  add(kPipelineHausmasse, TextFields({"Bezeichner", "Wert"}),
      &TDataModule_Report::ppJITPipeline_HausmasseGetFieldValue);
  add(kPipelineDachmasse, TextFields({"Bezeichner", "Wert", "Bezeichner2", "Wert2"}),
      &TDataModule_Report::ppJITPipeline_DachmasseGetFieldValue);
  add(kPipelineBemessungshinweise, TextFields({"Hinweis"}),
      &TDataModule_Report::ppJITPipeline_BemessungshinweiseGetFieldValue);
  {
    std::vector<PipelineField> fields = TextFields(
        {"Bereich", "minCpe", "maxCpe", "Winddruck", "WindSog", "maxTragSicherheit_Druck_Senk",
         "maxTragSicherheit_Druck_Par", "maxTragSicherheit_Sog_Senk", "maxTragSicherheit_Sog_Par",
         "maxGebrauchstauglichkeit_Druck_Senk", "maxGebrauchstauglichkeit_Druck_Par",
         "maxGebrauchstauglichkeit_Sog_senk", "maxGebrauchstauglichkeit_Sog_par", "AuslastungSpannung",
         "AuslastungDurchbiegung", "KragarmLaenge", "KragarmDurchbiegung", "AuslastungBefestiger",
         "AuslastungSchraubeAbscheren", "AuslastungSchraubeHerausziehen",
         "AuslastungSchraubeAbscherenUndHerausziehen"});
    // Positions in the list above: 1 is minCpe and 2 is maxCpe. A column inserted before them
    // would shift the Double type to the wrong fields.
    fields[1].type = FieldType::Double;
    fields[2].type = FieldType::Double;
    add(kPipelineDachbereiche, std::move(fields), &TDataModule_Report::ppJITPipeline_DachbereicheGetFieldValue);
  }
  add(kPipelineTragsicherheit,
      TextFields({"Field1", "Field2", "Field3", "Field4", "Field5", "Field6", "Field7", "Field8", "Field9"}),
      &TDataModule_Report::ppJITPipeline_TragsicherheitGetFieldValue);
  add(kPipelineStatikBefestiger, StatikFields({"Bereich", "L", "B", "Fpar", "FsenkDruck", "FsenkSog"}),
      &TDataModule_Report::ppJITPipeline_StatikBefestigerGetFieldValue);
  add(kPipelineStatikSchienenspannung,
      StatikFields({"Bereich", "M1Senk", "M1Par", "MBSenk", "MBPar", "MMaxSenk", "MMaxPar", "SigVorh"}),
      &TDataModule_Report::ppJITPipeline_StatikSchienenspannungGetFieldValue);
  add(kPipelineStatikSchienendurchbiegung, StatikFields({"Bereich", "Fsenk", "Fpar", "Fvorh", "Fzul"}),
      &TDataModule_Report::ppJITPipeline_StatikSchienendurchbiegungGetFieldValue);
  add(kPipelineStatikKragarm, StatikFields({"Bereich", "Lky", "Lkx", "Lk", "Fvorh", "Fzul"}),
      &TDataModule_Report::ppJITPipeline_StatikKragarmGetFieldValue);
  // The types differ from column to column, so they are given one by one. Apply takes no row array
  // for this pipeline, unlike the other twelve.
  add(kPipelineStueckliste,
      {{"ItemNo", FieldType::Text},
       {"Desc", FieldType::Text},
       {"ItemPrice", FieldType::Currency},
       {"Weight", FieldType::Double},
       {"Anzahl", FieldType::Text},
       {"JITPipeline_StuecklisteppAnzahlAenderung", FieldType::Text},
       {"JITPipeline_StuecklisteppFieldSumme", FieldType::Text},
       {"Price", FieldType::Currency},
       {"ItemWeight", FieldType::Double}},
      &TDataModule_Report::ppJITPipeline_StuecklisteGetFieldValue);
}

void TDataModule_Report::SetProject(TProjectData* project, uint8_t measurementSystem) {
  project_ = project;
  measurementSystem_ = measurementSystem;
  // Cleared before the early return, so that a null project, a missing list or a list without a
  // flagged entry leaves no configuration of the previous project behind.
  konfiguration_ = nullptr;
  const TUniversalList* list = project ? project->GetKonfigurationen() : nullptr;
  if (!list) return;
  for (int32_t i = 0; i < list->Count(); ++i) {
    TUniversalObject* item = list->At(i);
    if (item && planning::GetProperty10069(item)) {
      konfiguration_ = item;
      return;
    }
  }
}

void TDataModule_Report::SetDachAnsicht(planning::TDachAnsicht* view) {
  // A null view does not empty a slot: the view bound earlier stays. A second view of the same
  // class replaces the first.
  if (!view) return;
  // The most derived class first: both product-line views derive from the base view.
  if (dynamic_cast<planning::TDachAnsichtVorn*>(view))
    dachAnsicht_[2] = view;
  else if (dynamic_cast<planning::TDachAnsichtLumora*>(view))
    dachAnsicht_[1] = view;
  else
    dachAnsicht_[0] = view;
}

planning::TDachAnsicht* TDataModule_Report::DachAnsicht(int productLine) const {
  // nullptr means either a line outside 0 to 2 or a slot that is not bound yet, so callers need
  // not test the range first.
  return productLine >= 0 && productLine < 3 ? dachAnsicht_[productLine] : nullptr;
}

bool TDataModule_Report::HasPrices() const { return preise_ && preise_->Count() > 0; }

TJITPipeline* TDataModule_Report::Pipeline(const std::string& name) {
  for (auto& pipeline : pipelines_)
    if (pipeline->Name() == name) return pipeline.get();
  return nullptr;
}

void TDataModule_Report::Apply(ReportPatch&& patch) {
  // Merged before the rows are taken, so that a record count in the patch's state gives way to the
  // true size of a rebuilt array.
  state_.Merge(patch.state);
  // A rebuilt array sets the record count of the pipeline that serves it.
  auto take = [this](auto& from, auto& into, const char* pipeline) {
    // Not set means that the builder left this array alone: rows and count stay. A set but empty
    // array is different; it clears the rows and makes the count 0.
    if (!from) return;
    into = std::move(*from);
    // Counted from into, because from has already been moved out.
    state_.recordCount[pipeline] = static_cast<int32_t>(into.size());
  };
  take(patch.Projekt, rows_.Projekt, kPipelineProjektdata);
  take(patch.Auftraggeber, rows_.Auftraggeber, kPipelineAuftraggeber);
  take(patch.Aufsteller, rows_.Aufsteller, kPipelineAufsteller);
  take(patch.Dachmasse, rows_.Dachmasse, kPipelineDachmasse);
  take(patch.Hausmasse, rows_.Hausmasse, kPipelineHausmasse);
  take(patch.Tragsicherheit, rows_.Tragsicherheit, kPipelineTragsicherheit);
  take(patch.Bemessungshinweise, rows_.Bemessungshinweise, kPipelineBemessungshinweise);
  take(patch.Dachbereiche, rows_.Dachbereiche, kPipelineDachbereiche);
  take(patch.StatikBefestiger, rows_.StatikBefestiger, kPipelineStatikBefestiger);
  take(patch.StatikSchienenspannung, rows_.StatikSchienenspannung, kPipelineStatikSchienenspannung);
  take(patch.StatikSchienendurchbiegung, rows_.StatikSchienendurchbiegung, kPipelineStatikSchienendurchbiegung);
  take(patch.StatikKragarm, rows_.StatikKragarm, kPipelineStatikKragarm);
}

int ProgressAfterBuilder(int k) {
  // (3 + k) x 12.5 = (3 + k) x 25 / 2: exact in integers, halves to the even neighbour.
  const int twice = (3 + k) * 25;
  int value = twice / 2;
  // An odd product means a rest of exactly one half, cut off by the division. k = 2 gives 125, so
  // 62.5, and the even 62 stays; k = 4 gives 175, so 87.5, and 87 goes up to 88. k = 1, 3 and 5
  // give 50, 75 and 100 without a rest. This holds for k from -3 up, where the division rounds
  // down.
  if (twice % 2 != 0 && value % 2 != 0) ++value;
  return value;
}

}  // namespace planner::report
