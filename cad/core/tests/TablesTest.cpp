// The tables of a document: system variables and handles, line types,
// layers, text styles, dimension styles, blocks and spaces.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/core/tests/CadCoreFixture.h"
#include "objectstore/NumberLists.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "platform/UiHook.h"

namespace cad {
namespace {

using testing::FakeCADEntity;

// Collects the texts of the messages shown while it lives.
class ShownMessages {
 public:
  ShownMessages() {
    // The handler captures this, so the object has to stay where it was created for as long as the
    // handler is installed.
    previous_ = platform::SetMessageHandler([this](const std::string& text, platform::DialogType, unsigned, int) {
      texts.push_back(text);
      // Answers as if the user had pressed OK, so the code that shows the message can go on
      // without a window.
      return int{platform::ResultOK};
    });
  }
  // Puts the former handler back. Nested objects must therefore end in the reverse order of their
  // creation, which block scope ensures.
  ~ShownMessages() { platform::SetMessageHandler(previous_); }
  std::vector<std::string> texts;

 private:
  platform::MessageHandler previous_;
};

// ---- system variables -------------------------------------------------------------------------

TEST(CadGlobals, HandlesCountInHexadecimalFromTheSeed) {
  TCAD_Globals globals(nullptr);
  globals.SetDefaults();
  EXPECT_EQ("01", globals.GetDimVars().Handle());
  // The dimension variables took 01 while the defaults were set, so the next free handle is 2.
  EXPECT_EQ("2", globals.NextHandle());
  EXPECT_EQ("3", globals.NextHandle());
  globals.SetHandSeed("01");
  std::string handle;
  // The first call hands out the seed itself and later calls count up from it, so the sixteenth
  // gives hexadecimal 10, which is 16.
  for (int i = 0; i < 16; ++i) handle = globals.NextHandle();
  EXPECT_EQ("10", handle);  // the 15th call after "01"
  globals.SetHandSeed("fe");
  // The seed comes back exactly as it was set, in lower case; only the counted handles that follow
  // are written in upper case.
  EXPECT_EQ("fe", globals.NextHandle());
  EXPECT_EQ("FF", globals.NextHandle());
  EXPECT_EQ("100", globals.NextHandle());
  globals.SetHandSeed("FFFFFFFFFFFFFFF");
  // Fifteen digits F are 2^60 - 1. The handle is handed out first and the seed then advances to
  // 2^60, a 1 with fifteen zeros.
  EXPECT_EQ("FFFFFFFFFFFFFFF", globals.NextHandle());
  EXPECT_EQ("1000000000000000", globals.GetHandSeed()) << "the largest seed read counts on in sixteen digits";
  // A seed that is not hexadecimal stays.
  globals.SetHandSeed("G1");
  // Such a seed is returned but not advanced, so further calls would repeat the same handle.
  EXPECT_EQ("G1", globals.NextHandle());
  EXPECT_EQ("G1", globals.GetHandSeed());
}

TEST(CadGlobals, DefaultsAndWhatReadersSeeWithoutRecords) {
  TCAD_Globals globals(nullptr);
  // Before the defaults are set there are no records, and the readers answer 0 or an empty text
  // instead of failing.
  EXPECT_EQ(0, globals.GetFillMode());
  EXPECT_EQ(0.0, globals.GetLTScale());
  EXPECT_EQ("", globals.GetHandSeed());
  globals.SetDefaults();
  EXPECT_EQ(1, globals.GetFillMode());
  EXPECT_EQ(1, globals.GetHandling());
  EXPECT_EQ(0, globals.GetOSMode());
  EXPECT_EQ(1.0, globals.GetLTScale());
  EXPECT_EQ(3.5, globals.GetTextSize());
  // Never created: what points and polylines read.
  EXPECT_EQ(0, globals.GetPointDisplayMode());
  EXPECT_EQ(0.0, globals.GetPointDisplaySize());
  EXPECT_EQ(0, globals.GetSplineSetting());
  EXPECT_EQ(2.5, globals.GetDimVars().Vars().DIMASZ);
  EXPECT_EQ("Standard", globals.GetDimVars().Name());
  EXPECT_EQ(-1, globals.GetDimVars().Id());
  globals.Clear();
  // Clearing removes the records, so the reader falls back to 0.0 and not to the default scale of
  // 1.0.
  EXPECT_EQ(0.0, globals.GetLTScale());
}

TEST(CadGlobals, RecordsCarryNameValueAndEditingLimits) {
  TCAD_Globals globals(nullptr);
  globals.SetDefaults();
  globals.SetOSMode(20000);  // above MAXVALUE: stored all the same
  EXPECT_EQ(20000, globals.GetOSMode());
  TUniversalObject* osmode = globals.Records().FindById(kVarOSMode, 0, true);
  ASSERT_NE(nullptr, osmode);
  EXPECT_EQ("OSMODE", osmode->Name);
  EXPECT_EQ(0x7FFFFFFF, osmode->ObjectTypes);
  std::int16_t maxValue = 0;
  ASSERT_NE(nullptr, osmode->GetPropertySmallInt(kVarMaxValueProperty, maxValue));
  // The limit is a property of the record for editors to read. The setter above does not enforce
  // it, which is why 20000 could be stored.
  EXPECT_EQ(16384, maxValue);
  TUniversalObject* ltscale = globals.Records().FindById(kVarLTScale, 0, true);
  double minValue = 0;
  ASSERT_NE(nullptr, ltscale->GetPropertyDouble(kVarMinValueProperty, minValue));
  EXPECT_EQ(0.01, minValue);
  TUniversalObject* seed = globals.Records().FindById(kVarHandSeed, 0, true);
  std::string name;
  ASSERT_NE(nullptr, seed->GetPropertyText(kVarValueProperty, name));
  // The record does not exist even after the defaults are set, so a lookup by id must be checked
  // for null; only the typed getters supply a 0.
  EXPECT_EQ(nullptr, globals.Records().FindById(kVarPointDisplayMode, 0, true));
}

TEST_F(CadDocumentTest, LineTypeScaleZeroIsOneAndOnlyANewScaleDropsDashes) {
  doc.Globals().SetLTScale(0);
  // A scale of 0 would shrink the pattern to nothing, so 1 is stored in its place.
  EXPECT_EQ(1.0, doc.Globals().GetLTScale());
  FakeCADEntity* e = FakeCADEntity::AddTo(CurrentEntities(), {{0, 0, 0}});
  e->RenderLineTypeGeometry(*doc.LineTypes().Item(1), rci, -1);
  ASSERT_NE(nullptr, e->LineTypeGeometry());
  EXPECT_EQ(kListLineTypeGeometry, e->LineTypeGeometry()->ListKind());
  // The scale is already 1.0, so the dashes built above are still valid and are kept.
  doc.Globals().SetLTScale(1.0);
  EXPECT_NE(nullptr, e->LineTypeGeometry());
  doc.Globals().SetLTScale(2.0);
  // The cached dashes were measured with the old scale, so a real change drops them and they have
  // to be built again.
  EXPECT_EQ(nullptr, e->LineTypeGeometry());
  EXPECT_EQ(2.0, doc.Globals().GetLTScale());
}

// ---- line types ---------------------------------------------------------------------------------

TEST_F(CadDocumentTest, BuiltInLineTypes) {
  TCAD_LTypeList& types = doc.LineTypes();
  struct Row {
    const char* name;
    double length;
    std::vector<double> dashes;
  };
  // A positive entry is a dash, a negative one a gap and 0 a dot. The pattern length is the sum
  // without signs: 5 + 5 + 0 + 5 = 15 for the fourth row.
  const Row rows[] = {{"Solid", 0, {}},
                      {"Strichlierte Linie", 10, {5, -5}},
                      {"Punktierte Linie", 5, {-5, 0}},
                      {"Strichpunktlinie", 15, {5, -5, 0, -5}},
                      {"Strichpunktpunktlinie", 20, {5, -5, 0, -5, 0, -5}}};
  ASSERT_EQ(5, types.Count());
  for (int i = 0; i < 5; ++i) {
    const TCAD_LType* t = types.Item(i);
    EXPECT_EQ(rows[i].name, t->Name());
    EXPECT_EQ(i, t->Id());
    EXPECT_EQ(i, types.IndexOfId(i));
    EXPECT_EQ(rows[i].length, t->Pattern().PatternLength());
    EXPECT_EQ(rows[i].dashes, t->Pattern().DashLengths().Items()) << t->Name();
    EXPECT_EQ(rows[i].dashes.size(), t->Pattern().ElementCount());
    // The list of complex elements runs parallel to the dash lengths, with one entry for each.
    EXPECT_EQ(static_cast<int>(rows[i].dashes.size()), t->Pattern().ComplexElements().Count());
  }
  EXPECT_EQ("Strichpunkt - . - . - . - ", types.Item(3)->Description());
  EXPECT_EQ(types.Item(0), doc.GetCurrentLineType());
  // An existing name is found regardless of case, and the count below confirms that nothing was
  // added.
  EXPECT_EQ(types.Item(0), types.Provide("solid"));
  EXPECT_EQ(5, types.Count());
}

TEST_F(CadDocumentTest, LineTypeIdsFillTheSmallestGap) {
  TCAD_LTypeList& types = doc.LineTypes();
  types.Clear(false);
  // With the table empty there is no current line type, so callers have to expect null.
  EXPECT_EQ(nullptr, doc.GetCurrentLineType());
  EXPECT_EQ(0, types.NextFreeId());
  TCAD_LType* a = types.Provide("A");
  TCAD_LType* b = types.Provide("B");
  a->SetId(1);
  b->SetId(0);
  // Ids 0 and 1 are taken, though in the opposite order to the positions, so 2 is next. Once the
  // first entry moves to id 2, the gap at 1 is used before 3.
  EXPECT_EQ(2, types.NextFreeId());
  a->SetId(2);
  EXPECT_EQ(1, types.NextFreeId());
}

TEST_F(CadDocumentTest, LineTypeIndexOutsideTheTableIsReported) {
  ShownMessages shown;
  // This getter shows a message for a bad index, while the other one below returns null silently,
  // as the unchanged message count proves.
  EXPECT_EQ(nullptr, doc.LineTypes().GetItem(5));
  ASSERT_EQ(1u, shown.texts.size());
  EXPECT_EQ("Ungültiger Index in Modul > LTypeList <\r\nIndex: 5", shown.texts[0]);
  EXPECT_EQ(nullptr, doc.LineTypes().Item(5));
  EXPECT_EQ(1u, shown.texts.size());
}

TEST(CadLinestyle, AssignCopiesAPatternAndIgnoresOtherClasses) {
  TLinestyle source;
  source.SetPatternLength(10);
  source.SetElementCount(2);
  source.DashLengths().Add(5);
  source.DashLengths().Add(5);
  // The list takes over the element, so the source owns it and the copy needs one of its own.
  source.ComplexElements().Add(std::make_unique<TComplexLineType>());
  source.ComplexElements().GetItem(0)->Text = "X";
  TLinestyle copy;
  copy.Assign(&source);
  EXPECT_EQ((std::vector<double>{5, 5}), copy.DashLengths().Items());
  EXPECT_EQ(10, copy.PatternLength());
  EXPECT_EQ("X", copy.ComplexElements().GetItem(0)->Text);
  TComplexLineType other;
  // A source of another class leaves the pattern untouched without an error. The opposite
  // direction below throws, so the two classes do not behave alike.
  copy.Assign(&other);
  EXPECT_EQ(10, copy.PatternLength());
  EXPECT_THROW(other.Assign(&copy), EAssignError);
}

TEST_F(CadDocumentTest, LineTypeOfAnEntity) {
  TCAD_LTypeList& types = doc.LineTypes();
  TCAD_EntityList& list = CurrentEntities();
  FakeCADEntity* e = FakeCADEntity::AddTo(list, {});
  e->SetLineType(3);
  EXPECT_EQ(types.Item(3), list.GetLineType(*e));
  e->SetLineType(42);  // unknown: the first
  // An id that no line type carries does not give null but the first entry, here the solid line.
  EXPECT_EQ(types.Item(0), list.GetLineType(*e));
  // By layer: the layer's line type, looked up by its id.
  TCAD_LType* byLayer = types.Provide(kLineTypeByLayer);
  e->SetLineType(byLayer->Id());
  doc.Layers().GetLayer(0)->SetLineTypeId(2);
  // Position 2 now carries id 77. A lookup by position would miss it, so the result below proves
  // that layers refer to ids.
  types.Item(2)->SetId(77);
  doc.Layers().GetLayer(0)->SetLineTypeId(77);
  EXPECT_EQ(types.Item(2), list.GetLineType(*e));
  // A layer naming no line type falls back to the first, without a message.
  ShownMessages shown;
  doc.Layers().GetLayer(0)->SetLineTypeId(1234);
  EXPECT_EQ(types.Item(0), list.GetLineType(*e));
  EXPECT_TRUE(shown.texts.empty());
  // By block: the current line type inside a block, else the first.
  TCAD_LType* byBlock = types.Provide(kLineTypeByBlock);
  doc.SetCurrentLineType(types.Item(4));
  e->SetLineType(byBlock->Id());
  // The entity is in an ordinary list, so the current line type set above is ignored and the first
  // one applies.
  EXPECT_EQ(types.Item(0), list.GetLineType(*e));
  TCAD_Block* block = doc.Blocks().AddBlock();
  FakeCADEntity* inBlock = FakeCADEntity::AddTo(block->Entities(), {});
  inBlock->SetLineType(byBlock->Id());
  // The same line type id inside a block's list resolves to the current line type, position 4.
  EXPECT_EQ(types.Item(4), block->Entities().GetLineType(*inBlock));
  TCAD_EntityList loose(nullptr, kListOrdinary);
  // Without a document there is no table to search, and null is the answer even for an entity that
  // belongs elsewhere.
  EXPECT_EQ(nullptr, loose.GetLineType(*e));
}

// ---- layers and text styles -------------------------------------------------------------------

TEST_F(CadDocumentTest, LayerNamesAndIds) {
  TCAD_LayerList& layers = doc.Layers();
  ASSERT_EQ(1, layers.Count());
  const TCAD_Layer* zero = layers.GetLayer(0);
  EXPECT_EQ("0", zero->Name());
  EXPECT_EQ(0, zero->Id());
  EXPECT_TRUE(zero->On());
  EXPECT_EQ(7, zero->Color());
  EXPECT_EQ(zero, doc.CurrentLayer());

  ShownMessages shown;
  // An empty name is refused with a message. A duplicate further down is refused with -1 as well,
  // but silently, so the message count stays at 1.
  EXPECT_EQ(-1, layers.Add(""));
  EXPECT_EQ((std::vector<std::string>{"Invalid layer name"}), shown.texts);
  EXPECT_EQ(1, layers.Add("dach"));
  EXPECT_EQ(-1, layers.Add("DACH"));
  EXPECT_EQ(1u, shown.texts.size());
  EXPECT_EQ(2, layers.Add("Wand"));
  // The ids become 0, 2 and 3, so the next layer gets id 1 although it sits at position 3.
  // Position and id must not be mixed up.
  layers.GetLayer(1)->SetId(2);
  layers.GetLayer(2)->SetId(3);
  EXPECT_EQ(3, layers.Add("Träger"));
  EXPECT_EQ(1, layers.GetLayer(3)->Id());  // ids fill gaps
  // The search ignores case for the umlaut too, so folding ASCII letters alone would not be
  // enough.
  EXPECT_EQ(3, layers.IndexOfName("TRÄGER"));
  // An index outside the table counts as a layer that is off, and the getters below return null
  // for both ends of the range.
  EXPECT_FALSE(layers.IsLayerOn(99));
  EXPECT_EQ(nullptr, layers.GetLayer(-1));
  EXPECT_EQ(nullptr, layers.GetLayer(layers.Count()));
  // Bit 8 marks the table as modified, here through the added layers.
  EXPECT_EQ(8, layers.Flags() & 8);
}

TEST_F(CadDocumentTest, TextStyles) {
  TCAD_StyleList& styles = doc.TextStyles();
  ASSERT_EQ(1, styles.Count());
  EXPECT_EQ("Standard", styles.GetStyle(0)->Name);
  EXPECT_EQ(0, styles.GetStyle(0)->Id);
  EXPECT_EQ(styles.GetStyle(0), doc.CurrentTextStyle());
  EXPECT_EQ(-1, styles.Add("STANDARD"));
  // Unlike a layer, a text style may have an empty name, and it is added at position 1.
  EXPECT_EQ(1, styles.Add(""));
  styles.GetStyle(1)->WideName = "Schrift";
  EXPECT_EQ(styles.GetStyle(1), styles.FindByWideName("schrift"));
}

// ---- dimension styles -------------------------------------------------------------------------

TEST_F(CadDocumentTest, DimensionStyleStandard) {
  TCAD_DimStyleList& styles = doc.DimStyles();
  ASSERT_EQ(1, styles.Count());
  const TCAD_DimStyle* standard = styles.GetItem(0);
  EXPECT_EQ(standard, doc.CurrentDimStyle());
  EXPECT_EQ("Standard", standard->Name());
  EXPECT_EQ(0, standard->Id());
  EXPECT_EQ("C", standard->Handle());
  const TDimVariables& v = standard->Vars();
  EXPECT_EQ(2.5, v.DIMASZ);
  EXPECT_EQ(2.5, v.DIMTXT);
  EXPECT_EQ(u',', v.DIMDSEP);
  EXPECT_EQ(8, v.DIMZIN);
  EXPECT_EQ("STANDARD", v.DIMTXSTY);
  EXPECT_EQ(-2, v.DIMLWD);
  EXPECT_EQ(-2, v.DIMLWE);
  EXPECT_EQ("00", v.DIMBLK);
  EXPECT_EQ(0.0394, v.DIMALTF);
  EXPECT_EQ(-1, styles.Add("standard"));
  // The search compares handles and not names: Standard is the style's name, while its handle is
  // C, found below regardless of case.
  EXPECT_EQ(nullptr, styles.FindByHandle("Standard"));
  EXPECT_EQ(standard, styles.FindByHandle("c"));
  EXPECT_EQ(nullptr, styles.GetItem(1));
}

TEST_F(CadDocumentTest, DimensionVariableSettersMarkTheTableOnlyOnChange) {
  TCAD_DimStyleList& styles = doc.DimStyles();
  TCAD_DimStyle* standard = styles.GetItem(0);
  // The mark has to be cleared first, so the checks below see only what the two setter calls do.
  styles.SetModified(false);
  // The value is already 2.5, so nothing changes and the table must not be marked.
  standard->SetVar(&TDimVariables::DIMASZ, 2.5);
  EXPECT_EQ(0, styles.Flags() & 8);
  standard->SetVar(&TDimVariables::DIMASZ, 3.0);
  EXPECT_EQ(8, styles.Flags() & 8);
  EXPECT_EQ(3.0, standard->Vars().DIMASZ);
  EXPECT_EQ(1, styles.Add("Zweite"));
  styles.GetItem(0)->SetId(1);
  styles.GetItem(1)->SetId(0);
  // The two styles have swapped ids, 1 and 0, so both are taken and 2 is the smallest free one.
  EXPECT_EQ(2, styles.NextFreeId());
}

// ---- blocks and spaces --------------------------------------------------------------------------

TEST_F(CadDocumentTest, BlocksByNameAndTheirChanges) {
  TCAD_BlockList& blocks = doc.Blocks();
  TCAD_Block* block = blocks.AddBlock();
  block->SetName("Pfette");
  EXPECT_EQ(block, blocks.FindBlock("Pfette"));
  // This search respects case; the one below, with the name in capitals, does not.
  EXPECT_EQ(nullptr, blocks.FindBlock("pfette"));
  EXPECT_EQ(block, blocks.FindBlockIgnoreCase("PFETTE"));
  EXPECT_EQ(nullptr, blocks.GetBlock(1));
  blocks.SetModified(false);
  // Adding to the block's own entity list marks the whole block table, so a change inside a block
  // is not lost on the table.
  FakeCADEntity::AddTo(block->Entities(), {{1, 0, 0}});
  EXPECT_EQ(8, blocks.Flags() & 8);
  EXPECT_EQ(kListBlockDefinition, block->Entities().ListKind());
  // Attribute definitions are not drawn.
  TEntityBaseValues v;
  v.Color = 1;
  block->Entities().Add(std::make_unique<FakeCADEntity>(std::vector<TPoint3D>{{2, 0, 0}}, v, &block->Entities(),
                                                        kEntityAttdef));
  FakeCADEntity::AddTo(block->Entities(), {{3, 0, 0}});
  block->Render(rci, 0);
  // The X coordinates serve as markers. The attribute definition with marker 2 sits between two
  // drawn entities, so skipping it must not end the loop.
  EXPECT_EQ((std::vector<double>{1, 3}), DrawnMarkers());
}

TEST_F(CadDocumentTest, ColourByBlockTakesTheBlockColour) {
  TCAD_Block* block = doc.Blocks().AddBlock();
  block->Entities().SetBlockColor(5);
  // The last argument, colour 0, means by block, so the entity has to take colour 5 from the list,
  // which is blue.
  FakeCADEntity::AddTo(block->Entities(), {{1, 0, 0}}, 0);
  // Highlighting is switched off so that the recorded emission is the plain entity colour.
  doc.Snap().SetHighlightMode(kHighlightNone);
  block->Render(rci, 0);
  EXPECT_EQ((std::vector<std::string>{"0,0,1,1"}), EmissionPerStrip());
}

TEST(CadSpaces, OneModelSpaceAlways) {
  TCAD_ModelSpaceList spaces(nullptr);
  ASSERT_EQ(1, spaces.Count());
  EXPECT_EQ("Modellbereich", spaces.Items(0)->Name());
  EXPECT_EQ("Modellbereich", spaces.Items(0)->DisplayName);
  // There can be only one model space, so adding returns the existing one and ignores the name
  // given.
  EXPECT_EQ(spaces.Items(0), spaces.Add("Other"));
  EXPECT_EQ("Modellbereich", spaces.Items(0)->Name());
  EXPECT_EQ(nullptr, spaces.Items(1));
  EXPECT_EQ(nullptr, spaces.Items(-1));
  int changes = 0;
  spaces.OnChange = [&changes](void*) { ++changes; };
  // Renaming a space reaches the handler of its list, which must report it exactly once.
  spaces.Items(0)->SetName("Neu");
  EXPECT_EQ(1, changes);
  spaces.Clear();
  // Clearing leaves one space, and the earlier name Neu is gone in favour of the default name.
  EXPECT_EQ(1, spaces.Count());
  EXPECT_EQ("Modellbereich", spaces.Items(0)->Name());
  TCAD_PaperSpaceList paper(nullptr);
  // A list of paper spaces can be searched while it holds nothing, and the answer is null.
  EXPECT_EQ(nullptr, paper.FindEntity("D"));
}

}  // namespace
}  // namespace cad
