/*
 * Checks the data pipelines that feed the report's tables: which fields they declare and what
 * value each field yields for a record. Rows for most tables arrive as a ReportPatch through
 * Apply(), while the parts list is read from the chosen configuration of the project. Value() then
 * positions a pipeline on a record and asks for a field by name. An unassigned Variant and an
 * empty text are different answers, and the tables differ in which one they give for an unknown
 * field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/report/DataModuleReport.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/ShortValues.h"
#include "statics/model/Stueckliste.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::report {
namespace {

using platform::Variant;
using platform::VariantType;

class ReportPipelines : public ::testing::Test {
 protected:
  // Creates a configuration, marks it as chosen and hands the project to the module in metric
  // units. Tests call it at the point where they need a chosen configuration, so what the
  // pipelines answer before that can be checked as well.
  void Choose() {
    konfiguration = project.GetKonfigurationen()->Add(nullptr, statics::TKonfigurationen::ItemKey, "Konfiguration");
    planning::SetProperty10069(konfiguration, true);
    module.SetProject(&project, kMetric);
  }
  // Moves the pipeline's record index and leaves it there, so each call names its record. An
  // unknown pipeline records a failure and yields an unassigned value instead of dereferencing
  // null; ASSERT_NE cannot be used in a function that returns a value.
  Variant Value(const char* pipeline, int32_t record, const std::string& field) {
    TJITPipeline* p = module.Pipeline(pipeline);
    EXPECT_NE(p, nullptr) << pipeline;
    if (!p) return {};
    p->SetRecordIndex(record);
    return p->GetFieldValue(field);
  }

  testing_support::ScriptedMessageSink sink;
  TProjectData project;
  TUniversalObject* konfiguration = nullptr;
  // Declared after the sink it is built with, so it is also destroyed before it.
  TDataModule_Report module{sink};
};

// The position of a field matters as much as its name, because some tables answer by position. The
// order in this table is therefore part of what is checked.
TEST_F(ReportPipelines, FieldsArePositionedAndTypedAsTheLayoutDeclaresThem) {
  struct Case {
    const char* pipeline;
    std::vector<std::string> fields;
    std::vector<FieldType> types;  // empty: all text
  };
  const FieldType T = FieldType::Text, D = FieldType::Double, C = FieldType::Currency;
  const Case cases[] = {
      {kPipelineProjektdata, {"Bezeichner", "Wert"}, {}},
      {kPipelineAuftraggeber, {"Bezeichner", "Wert"}, {}},
      {kPipelineAufsteller, {"Bezeichner", "Wert"}, {}},
      {kPipelineHausmasse, {"Bezeichner", "Wert"}, {}},
      {kPipelineDachmasse, {"Bezeichner", "Wert", "Bezeichner2", "Wert2"}, {}},
      {kPipelineBemessungshinweise, {"Hinweis"}, {}},
      {kPipelineDachbereiche,
       {"Bereich", "minCpe", "maxCpe", "Winddruck", "WindSog", "maxTragSicherheit_Druck_Senk",
        "maxTragSicherheit_Druck_Par", "maxTragSicherheit_Sog_Senk", "maxTragSicherheit_Sog_Par",
        "maxGebrauchstauglichkeit_Druck_Senk", "maxGebrauchstauglichkeit_Druck_Par",
        "maxGebrauchstauglichkeit_Sog_senk", "maxGebrauchstauglichkeit_Sog_par", "AuslastungSpannung",
        "AuslastungDurchbiegung", "KragarmLaenge", "KragarmDurchbiegung", "AuslastungBefestiger",
        "AuslastungSchraubeAbscheren", "AuslastungSchraubeHerausziehen",
        "AuslastungSchraubeAbscherenUndHerausziehen"},
       {T, D, D, T, T, T, T, T, T, T, T, T, T, T, T, T, T, T, T, T, T}},
      {kPipelineTragsicherheit,
       {"Field1", "Field2", "Field3", "Field4", "Field5", "Field6", "Field7", "Field8", "Field9"},
       {}},
      {kPipelineStatikBefestiger, {"Bereich", "L", "B", "Fpar", "FsenkDruck", "FsenkSog"}, {T, D, D, D, D, D}},
      {kPipelineStatikSchienenspannung,
       {"Bereich", "M1Senk", "M1Par", "MBSenk", "MBPar", "MMaxSenk", "MMaxPar", "SigVorh"},
       {T, D, D, D, D, D, D, D}},
      {kPipelineStatikSchienendurchbiegung, {"Bereich", "Fsenk", "Fpar", "Fvorh", "Fzul"}, {T, D, D, D, D}},
      {kPipelineStatikKragarm, {"Bereich", "Lky", "Lkx", "Lk", "Fvorh", "Fzul"}, {T, D, D, D, D, D}},
      {kPipelineStueckliste,
       {"ItemNo", "Desc", "ItemPrice", "Weight", "Anzahl", "JITPipeline_StuecklisteppAnzahlAenderung",
        "JITPipeline_StuecklisteppFieldSumme", "Price", "ItemWeight"},
       {T, T, C, D, T, T, T, C, D}},
  };
  // Comparing the counts makes a newly added pipeline fail here until it gets a case of its own.
  ASSERT_EQ(module.Pipelines().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pipeline);
    TJITPipeline* pipeline = module.Pipeline(c.pipeline);
    ASSERT_NE(pipeline, nullptr);
    // Must stop the test on a mismatch, since the loop below indexes Fields() by the expected
    // count.
    ASSERT_EQ(pipeline->Fields().size(), c.fields.size());
    for (size_t i = 0; i < c.fields.size(); ++i) {
      EXPECT_EQ(pipeline->FieldIndex(c.fields[i]), static_cast<int32_t>(i));
      EXPECT_EQ(pipeline->Fields()[i].type, c.types.empty() ? T : c.types[i]) << c.fields[i];
      EXPECT_EQ(pipeline->Fields()[i].length, 10);
      EXPECT_EQ(pipeline->Fields()[i].displayWidth, 10);
    }
    EXPECT_EQ(pipeline->FieldIndex("bezeichner"), -1);  // names are case-sensitive
    EXPECT_EQ(pipeline->RecordIndex(), 0);
    // Before any patch is applied the record count is the layout's own constant; applying rows
    // replaces it with their number, as the next test shows.
    EXPECT_EQ(module.State().RecordCount(c.pipeline), kLayoutRecordCount);
  }
}

// Two rows make record 1 the last valid one, so records 2 and -1 cover both sides of the range.
// Names are compared exactly: "wert" finds nothing although "Wert" exists, and "Wert2" belongs to
// the two-column roof table and not to the project table.
TEST_F(ReportPipelines, LabelValueTablesAnswerByNameAndLeaveUnknownFieldsUnassigned) {
  ReportPatch patch;
  patch.Projekt = std::vector<TProjektDataRecord>{{"Projekt:", "Halle 3"}, {"Ort:", "Ulm"}};
  patch.Auftraggeber = std::vector<TProjektDataRecord>{{"Name:", "Huber"}};
  patch.Aufsteller = std::vector<TProjektDataRecord>{{"Firma:", "Solar AG"}};
  patch.Hausmasse = std::vector<TProjektDataRecord>{{"Traufhöhe:", "6,00 m"}};
  patch.Dachmasse = std::vector<TProjektDataRecord2Col>{{"Breite:", "12,00 m", "Neigung:", "35 °"}};
  module.Apply(std::move(patch));

  struct Case {
    const char* pipeline;
    int32_t record;
    const char* field;
    Variant expected;
  };
  const Case cases[] = {
      {kPipelineProjektdata, 1, "Bezeichner", "Ort:"},
      {kPipelineProjektdata, 1, "Wert", "Ulm"},
      {kPipelineProjektdata, 0, "Wert2", Variant{}},
      {kPipelineProjektdata, 0, "wert", Variant{}},
      {kPipelineProjektdata, 2, "Wert", Variant{}},  // past the rows
      {kPipelineProjektdata, -1, "Wert", Variant{}},
      {kPipelineAuftraggeber, 0, "Wert", "Huber"},
      {kPipelineAufsteller, 0, "Bezeichner", "Firma:"},
      {kPipelineHausmasse, 0, "Wert", "6,00 m"},
      {kPipelineDachmasse, 0, "Bezeichner", "Breite:"},
      {kPipelineDachmasse, 0, "Wert", "12,00 m"},
      {kPipelineDachmasse, 0, "Bezeichner2", "Neigung:"},
      {kPipelineDachmasse, 0, "Wert2", "35 °"},
      {kPipelineDachmasse, 0, "Wert3", Variant{}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Value(c.pipeline, c.record, c.field), c.expected) << c.pipeline << " " << c.record << " " << c.field;
  // The counts now follow the applied rows, two for the project and one for the roof.
  EXPECT_EQ(module.State().RecordCount(kPipelineProjektdata), 2);
  EXPECT_EQ(module.State().RecordCount(kPipelineDachmasse), 1);
}

// This table has a single column, so the field name is not looked at: even a made-up name returns
// the note of the current record.
TEST_F(ReportPipelines, DesignNotesAnswerEveryFieldAndPrintAsBullets) {
  ReportPatch patch;
  patch.Bemessungshinweise = std::vector<THinweisRecord>{{"{\\rtf1 Erster}"}, {"{\\rtf1 Zweiter}"}};
  module.Apply(std::move(patch));
  EXPECT_EQ(Value(kPipelineBemessungshinweise, 1, "Hinweis"), Variant("{\\rtf1 Zweiter}"));
  EXPECT_EQ(Value(kPipelineBemessungshinweise, 0, "irgendwas"), Variant("{\\rtf1 Erster}"));
  EXPECT_EQ(module.State().bulletIndent.at("ppDBRichText1"), 10);
}

// The record holds 13 texts for 21 fields. The first 5 fill the fields up to WindSog, the next 8
// fields have no source and stay empty, and the last 8 texts fill the rest from AuslastungSpannung
// on. Shifting one field would move each value after it.
TEST_F(ReportPipelines, RoofZonesGiveTheirTextsAndTheEightMaxFieldsStayEmpty) {
  ReportPatch patch;
  patch.Dachbereiche = std::vector<TDachbereichDataRecord>{
      {"F", "-1,8", "0,2", "0,35", "-0,9", "45 %", "40 %", "0,25 m", "2 mm", "50 %", "11 %", "12 %", "13 %"}};
  module.Apply(std::move(patch));
  TJITPipeline* pipeline = module.Pipeline(kPipelineDachbereiche);
  // The values stay texts with a decimal comma, even for minCpe and maxCpe, which the layout
  // declares as Double.
  const char* expected[] = {"F", "-1,8", "0,2", "0,35", "-0,9", "", "", "", "", "", "", "", "",
                            "45 %", "40 %", "0,25 m", "2 mm", "50 %", "11 %", "12 %", "13 %"};

  // Without a chosen configuration every field is an empty text.
  for (const PipelineField& field : pipeline->Fields())
    EXPECT_EQ(Value(kPipelineDachbereiche, 0, field.name), Variant(std::string())) << field.name;

  // Setting the project here keeps the rows applied earlier; the same record now delivers its
  // texts.
  Choose();
  int emptyMax = 0;
  for (size_t i = 0; i < pipeline->Fields().size(); ++i) {
    const std::string& name = pipeline->Fields()[i].name;
    EXPECT_EQ(Value(kPipelineDachbereiche, 0, name), Variant(expected[i])) << name;
    // maxCpe is a column of its own; the eight other "max..." fields have none.
    if (name.rfind("max", 0) == 0 && name != "maxCpe") {
      EXPECT_EQ(Value(kPipelineDachbereiche, 0, name), Variant(std::string())) << name;
      ++emptyMax;
    }
  }
  EXPECT_EQ(emptyMax, 8);
  // Unlike the label tables, this one answers an unknown name with an empty text and not with an
  // unassigned value.
  EXPECT_EQ(Value(kPipelineDachbereiche, 0, "Unbekannt"), Variant(std::string()));
}

// The values in each row are all different, so a field that read its neighbour's position would be
// noticed. For example, MBPar is the fifth field of the rail stress table and must give the fifth
// value, 4.4.
TEST_F(ReportPipelines, ActionsAndStaticsAnswerByPositionWithNumbersAsDoubles) {
  ReportPatch patch;
  patch.Tragsicherheit = std::vector<TTragsicherheitsDataRecord>{{{"1", "2", "3", "4", "5", "6", "7", "8", "9"}}};
  patch.StatikBefestiger = std::vector<TBefestigerStatikDataRecord>{{"H", 1.5, 2.5, 3.5, 4.5, 5.5}};
  patch.StatikSchienenspannung =
      std::vector<TSchienenspannungStatikDataRecord>{{"R", 1.1, 2.2, 3.3, 4.4, 5.5, 6.6, 7.7}};
  patch.StatikSchienendurchbiegung = std::vector<TSchienendurchbiegungStatikDataRecord>{{"G", 0.1, 0.2, 0.3, 0.4}};
  // A value that could not be computed (NaN) prints as an empty cell.
  patch.StatikKragarm = std::vector<TKragarmStatikDataRecord>{{"F", 9, 8, std::nan(""), 6, 5}};
  module.Apply(std::move(patch));

  struct Case {
    const char* pipeline;
    const char* field;
    Variant expected;
  };
  const Case cases[] = {
      {kPipelineTragsicherheit, "Field1", "1"},   {kPipelineTragsicherheit, "Field9", "9"},
      {kPipelineTragsicherheit, "Field10", Variant{}},
      {kPipelineStatikBefestiger, "Bereich", "H"}, {kPipelineStatikBefestiger, "L", 1.5},
      {kPipelineStatikBefestiger, "FsenkSog", 5.5}, {kPipelineStatikBefestiger, "X", Variant{}},
      {kPipelineStatikSchienenspannung, "Bereich", "R"}, {kPipelineStatikSchienenspannung, "MBPar", 4.4},
      {kPipelineStatikSchienenspannung, "SigVorh", 7.7},
      {kPipelineStatikSchienendurchbiegung, "Fpar", 0.2}, {kPipelineStatikSchienendurchbiegung, "Fzul", 0.4},
      {kPipelineStatikKragarm, "Lky", 9.0},       {kPipelineStatikKragarm, "Fzul", 5.0},
      {kPipelineStatikKragarm, "Lk", Variant{}},
  };
  for (const Case& c : cases) {
    const Variant value = Value(c.pipeline, 0, c.field);
    EXPECT_EQ(value, c.expected) << c.pipeline << " " << c.field;
    // Numbers must arrive as doubles and not as formatted text, so the type is compared too.
    // Unassigned expectations are left out, as the comparison above already settles them.
    if (!c.expected.IsEmpty()) {
      EXPECT_EQ(value.Type(), c.expected.Type()) << c.pipeline << " " << c.field;
    }
  }
  // The table has one row, so record 1 lies just past its end.
  EXPECT_EQ(Value(kPipelineStatikKragarm, 1, "Lky"), Variant{});
}

// The item keeps its planned quantity of 4 and the 3 added pieces separately. The sum field gives
// 4 + 3 = 7, while the item weight uses the planned 4 alone: 2500 g = 2.5 kg, times 4 = 10 kg.
TEST_F(ReportPipelines, PartsListLinesCountTheAdditionalItemsButNotInTheItemWeight) {
  Choose();
  TUniversalObject* liste = konfiguration->ProvideChildren()->Add(nullptr, 11000, "Stueckliste");
  // 4 pieces of 2500 g at 3.25 each, 3 more added by hand.
  TUniversalObject* item = statics::AddStuecklistenItem(liste, "HK-1", "Dachhaken", 4, 3.25, 2500, "", "", "");
  // 13.0 is 4 x 3.25, so the added pieces are not part of this amount either.
  statics::WriteShortDouble(item, 11004, 13.0);
  planning::SetProperty11009(item, 3);

  struct Case {
    const char* field;
    Variant expected;
  };
  // The quantities come back as 32-bit integers although the layout declares their fields as text.
  // Prices and weights are doubles, so the expected values carry their exact types.
  const Case metric[] = {
      {"ItemNo", "HK-1"},
      {"Desc", "Dachhaken"},
      {"ItemPrice", 3.25},
      {"Weight", 2.5},
      {"Anzahl", int32_t{4}},
      {"JITPipeline_StuecklisteppAnzahlAenderung", int32_t{3}},
      {"JITPipeline_StuecklisteppFieldSumme", int32_t{7}},
      {"Price", 13.0},
      {"ItemWeight", 10.0},  // 2.5 kg x 4, the 3 added ones not counted
      {"Gewicht", Variant{}},
  };
  for (const Case& c : metric) EXPECT_EQ(Value(kPipelineStueckliste, 0, c.field), c.expected) << c.field;
  EXPECT_EQ(Value(kPipelineStueckliste, 1, "ItemNo"), Variant{});  // outside the list

  // Imperial: kilograms as pounds-force (1 kg = 0.01 kN = 2.248089 lbf).
  module.SetProject(&project, kImperial);
  // Setting the project again with other units is enough to change the answers, with no new patch.
  // 2.5 kg becomes about 5.62 lbf and the item weight of 10 kg about 22.48 lbf.
  EXPECT_NEAR(Value(kPipelineStueckliste, 0, "Weight").AsDouble(), 2.5 * 2.248089, 1e-9);
  EXPECT_NEAR(Value(kPipelineStueckliste, 0, "ItemWeight").AsDouble(), 10.0 * 2.248089, 1e-9);
}

// Covers two stages: first no project is set at all, then there is a chosen configuration that has
// no parts list. Both must give an unassigned value.
TEST_F(ReportPipelines, PartsListWithoutConfigurationOrListIsEmptyAndCreatesNothing) {
  EXPECT_EQ(Value(kPipelineStueckliste, 0, "ItemNo"), Variant{});
  Choose();
  EXPECT_EQ(Value(kPipelineStueckliste, 0, "ItemNo"), Variant{});
  // A null child list shows that the lookup did not create one on the way. Reading has to go
  // through Children() and cope with null, whereas ProvideChildren() is for code that adds
  // objects.
  EXPECT_EQ(konfiguration->Children(), nullptr);  // printing does not change the project
}

}  // namespace
}  // namespace planner::report
