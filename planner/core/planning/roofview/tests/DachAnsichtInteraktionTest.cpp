// The roof view answering the mouse, headless: placing a module field with
// one click, ending it with another button, picking modules and dead areas,
// hover hints, dragging and placing dead areas, the dead-area dialog and the
// module-position tool.

#include <gtest/gtest.h>

#include "cad/view/CAD_View.h"
#include "objectstore/UniList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/planning/roofview/DachAnsichtWerkzeuge.h"
#include "planner/core/planning/roofview/tests/DachAnsichtFixture.h"
#include "platform/Locale.h"
#include "statics/model/ToteBereiche.h"
#include "testing/planner/FakeFloatEdit.h"

namespace planner::planning::testing {
namespace {

constexpr std::int32_t kLinks = static_cast<std::int32_t>(cad::TMouseButton::Left);
constexpr std::int32_t kRechts = static_cast<std::int32_t>(cad::TMouseButton::Right);

// Gable roof 12 m x 10 m, 30 degrees: the face from the eave at Y = -5000 to the ridge at Y = 0.
class Interaktion : public DachAnsichtTest {
 protected:
  void SetUp() override {
    languages::TLangList& texte = LangList();
    if (!texte.Contains(1000071)) languages::FillLangList_DEU(texte);
  }
  // The pixel of a point on the roof (mm).
  cad::TScreenPoint Pixel(const TPoint3D& mm) {
    cad::TScreenPoint s;
    EXPECT_TRUE(V().View().WorldToScreen(V().ScalePoint(mm), nullptr, s));
    return s;
  }
  void Move(const cad::TScreenPoint& s, std::int32_t shift = 0) { V().OnViewMouseMove(nullptr, shift, s.X, s.Y); }
  void Klick(const cad::TScreenPoint& s, std::int32_t button = kLinks) {
    V().OnViewClick(&sender, button, 0, s.X, s.Y);
  }
  // Picks the objects as the document's pick does, then tells the view.
  void Pick(const std::vector<cad::TUniversalCADObject*>& objekte) {
    TIntegerList& picked = Doc().Snap().Picked();
    picked.Clear();
    for (auto* o : objekte) picked.Add(o->Id());
    V().OnFang(nullptr);
  }
  TUniversalList* ToteBereiche() { return statics::GetToteBereiche(p.plan); }

  int sender = 0;
  int geaendert = 0, abgebrochen = 0;
  void* letzterSender = nullptr;
  void Zaehle() {
    V().OnPVFeldChanged = [this](void* s) {
      ++geaendert;
      letzterSender = s;
    };
    V().OnPVFeldCancelled = [this](void*) { ++abgebrochen; };
  }
};

TEST_F(Interaktion, OneClickPlacesTheNewFieldAtTheCursor) {
  statics::SetProperty5005(GetModulfeldEcken(AddModulfeld(p.plan)), {3000, -2000, 0});
  V().UpdateView(-1);
  Zaehle();
  V().StartPlaceModulfeld();
  EXPECT_EQ(V().InsertState, kInsertWaiting);

  const cad::TScreenPoint s = Pixel(AufDach(-2000, -1000));
  Move(s);
  ASSERT_EQ(Tagged("Rect", 0).size(), 1u);
  EXPECT_EQ(Tagged("Rect", 0)[0]->Name, "InsertModulRect");
  EXPECT_FALSE(Tagged("Rect", 0)[0]->Pickable);
  EXPECT_GT(CountEntities(Node("Rect")), 0);

  Klick(s);
  EXPECT_EQ(geaendert, 1);
  EXPECT_EQ(letzterSender, &sender);
  EXPECT_EQ(V().InsertState, kInsertPlaced);
  EXPECT_EQ(CountEntities(Node("Rect")), 0);
  const std::optional<TPoint3D> punkt = V().ScreenToDachPoint(s.X, s.Y);
  ASSERT_TRUE(punkt);
  const double sf = V().ScaleFactor;
  const TUniversalObject* ecken = GetModulfeldEcken(GetModulFelder(p.plan)->At(0));
  ExpectPoint({sf * punkt->X, sf * punkt->Y, sf * punkt->Z}, statics::GetKoordP1(ecken), 1e-6);
  EXPECT_NEAR(statics::GetKoordP2(ecken).Y, sf * punkt->Y - 2000 * p.cosA, 1e-6);
  // Roughly where the cursor pointed (a pixel is a few centimetres).
  EXPECT_NEAR(statics::GetKoordP1(ecken).X, -2000, 150);
  EXPECT_EQ(abgebrochen, 0);
}

TEST_F(Interaktion, AnotherButtonEndsPlacingWithoutAChangeAndTellsThePage) {
  statics::SetProperty5005(GetModulfeldEcken(AddModulfeld(p.plan)), {3000, -2000, 0});
  V().UpdateView(-1);
  Zaehle();
  V().StartPlaceModulfeld();
  const cad::TScreenPoint s = Pixel(AufDach(-2000, -1000));
  Move(s);
  Klick(s, kRechts);
  EXPECT_EQ(V().InsertState, kInsertIdle);
  EXPECT_EQ(geaendert, 0);
  EXPECT_EQ(abgebrochen, 1);
  EXPECT_EQ(CountEntities(Node("Rect")), 0);
  ExpectPoint({0, 0, 0}, statics::GetKoordP1(GetModulfeldEcken(GetModulFelder(p.plan)->At(0))));
}

TEST_F(Interaktion, APickSelectsModulesOrADeadArea) {
  p.Modultyp(1650, 1000);
  Reihe(-4000, -500, 3, 1000, 1650, 0, {false, true, false});
  p.ToterBereich(AufDach(1000, -500), AufDach(2000, -1500), kToterBereichSchornstein);
  V().UpdateView(-1);
  std::vector<std::int32_t> gemeldet;
  bool geloescht = false;
  int auswahl = 0;
  V().OnDeleteSelectedModul = [&](const TIntegerList& sel, bool flag) {
    gemeldet.clear();
    for (std::int32_t i = 0; i < sel.Count(); ++i) gemeldet.push_back(sel.GetItem(i));
    geloescht = flag;
  };
  V().OnSelectionChanged = [&](void*) { ++auswahl; };
  testing_support::FakeFloatEdit edit;
  edit.visible = true;
  V().Werkzeuge().FloatEdit = &edit;
  const auto panels = Tagged("Panels", kTagPanel);
  const auto bereiche = Tagged("ToteBereiche", kTagToterBereich);
  ASSERT_EQ(panels.size(), 3u);
  ASSERT_EQ(bereiche.size(), 1u);

  // The dead area comes first, but the examination stops at the first module.
  Pick({bereiche[0], panels[2], panels[1]});
  EXPECT_EQ(gemeldet, (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(geloescht);  // module 1, the last picked, is deleted
  EXPECT_EQ(auswahl, 1);
  EXPECT_EQ(V().ToterBereichState, kToterBereichIdle);
  EXPECT_EQ(V().Werkzeuge().Tool.Selection(), (std::vector<std::int32_t>{1, 2}));
  EXPECT_FALSE(edit.visible);  // the main window's inline editor goes with every pick

  Pick({bereiche[0]});
  EXPECT_EQ(V().ToterBereichState, kToterBereichPicked);
  EXPECT_EQ(V().ToterBereichIndex, 0);
  EXPECT_EQ(V().PendingKind, kToterBereichSchornstein);

  Pick({});
  EXPECT_TRUE(gemeldet.empty());
  EXPECT_FALSE(geloescht);
  EXPECT_EQ(V().ToterBereichIndex, -1);
  EXPECT_EQ(V().Selection.Count(), 0);
  EXPECT_EQ(auswahl, 2);
}

TEST_F(Interaktion, HoveringAModuleOrAnObstacleShowsItsHint) {
  const platform::LocaleSettings alt = platform::SetCurrentLocale(platform::GermanLocale());
  TUniversalObject* typ = p.Modultyp(1650, 1000);
  TModulListe::SetHersteller(typ, "Sonnwerk");
  TModulListe::SetModell(typ, "SW-400");
  Reihe(-4000, -500, 1, 1000, 1650, 0);
  p.ToterBereich(AufDach(1000, -500), {1800, -500 - 1200 * p.cosA, 0}, kToterBereichDachfenster);
  V().UpdateView(-1);

  Move(Pixel(AufDach(-3500, -1200)));
  EXPECT_TRUE(Host().HintShown());
  EXPECT_EQ(Host().Hint(), "PV-Modul / Typ: Sonnwerk, SW-400");
  EXPECT_EQ(V().View().Cursor(), cad::TViewCursor::HandPoint);

  Move(Pixel(AufDach(1400, -1000)));
  EXPECT_EQ(Host().Hint(), "Hindernis: Dachfenster (Breite: 800,00 mm / Höhe: 1200,00 mm)");

  Move(Pixel(AufDach(5000, -4500)));
  EXPECT_FALSE(Host().HintShown());
  EXPECT_EQ(V().View().Cursor(), cad::TViewCursor::Default);

  // Panning with the middle button shows no hint and changes nothing.
  Move(Pixel(AufDach(-3500, -1200)), cad::kShiftMiddle);
  EXPECT_FALSE(Host().HintShown());
  EXPECT_TRUE(V().View().RubberBand());
  platform::SetCurrentLocale(alt);
}

TEST_F(Interaktion, ADraggedObstacleMovesToTheNextClickAndEscPutsItBack) {
  p.ToterBereich(AufDach(-1000, -1000), AufDach(0, -2000), kToterBereichSchornstein);
  p.ToterBereich(AufDach(2000, -1000), AufDach(3000, -2000), kToterBereichDachfenster);
  V().UpdateView(-1);
  Zaehle();
  Pick({Tagged("ToteBereiche", kTagToterBereich)[0]});
  Move(Pixel(AufDach(-500, -1500)), cad::kShiftLeft);
  Move(Pixel(AufDach(-500, -2500)), cad::kShiftLeft);  // a metre: lifted
  EXPECT_EQ(V().ToterBereichState, kToterBereichPlacing);
  EXPECT_EQ(ToteBereiche()->Count(), 2);
  // While it follows the mouse the marking and four distance chains show.
  Move(Pixel(AufDach(-500, -2500)));
  EXPECT_EQ(Tagged("Rect", kTagModulabstandLinks).size(), 1u);
  EXPECT_EQ(Tagged("Rect", kTagModulabstandUnten).size(), 1u);

  EXPECT_TRUE(BeendeZiehen(V()));
  EXPECT_EQ(V().ToterBereichState, kToterBereichIdle);
  EXPECT_EQ(ToteBereiche()->Count(), 2);
  ExpectPoint(AufDach(-1000, -1000), statics::GetProperty5002(ToteBereiche()->At(0)));
  EXPECT_EQ(geaendert, 0);

  // Again, now dropped below the eave: it moves up onto the eave line.
  Pick({Tagged("ToteBereiche", kTagToterBereich)[0]});
  Move(Pixel(AufDach(-500, -1500)), cad::kShiftLeft);
  Move(Pixel(AufDach(-500, -2500)), cad::kShiftLeft);
  Klick(Pixel(AufDach(-4000, -4600)));
  EXPECT_EQ(geaendert, 1);
  EXPECT_EQ(V().ToterBereichState, kToterBereichPlaced);
  ASSERT_EQ(ToteBereiche()->Count(), 2);
  const TUniversalObject* bereich = ToteBereiche()->At(0);
  EXPECT_EQ(statics::GetProperty5022(bereich), kToterBereichSchornstein);
  EXPECT_NEAR(statics::GetProperty5005(bereich).Y, -5000, V().ScaleFactor);  // the eave, within a unit
  EXPECT_NEAR(statics::GetProperty5005(bereich).X - statics::GetProperty5002(bereich).X, 1000, 1e-6);
  EXPECT_NEAR(statics::GetProperty5002(ToteBereiche()->At(1)).X, 2000, 1e-6);
}

TEST_F(Interaktion, AChimneyIsTwelveBrickFaces) {
  p.ToterBereich(AufDach(-1000, -1000), AufDach(0, -2000), kToterBereichSchornstein);
  V().UpdateView(-1);
  const auto bereiche = Tagged("ToteBereiche", kTagToterBereich);
  ASSERT_EQ(bereiche.size(), 1u);
  EXPECT_EQ(EntitiesOf(bereiche[0]).size(), 12u);
  for (cad::TCAD_Entity* e : EntitiesOf(bereiche[0])) EXPECT_EQ(e->Color(), 55);
}

// The dialog as a fake: remembers how it was shown and whether it was closed.
struct FakeDialog : TToterBereichDialog {
  explicit FakeDialog(int& gezeigt, int& verborgen) : gezeigt(gezeigt), verborgen(verborgen) {}
  void Zeige(bool) override { ++gezeigt; }
  void Verberge() override { ++verborgen; }
  int& gezeigt;
  int& verborgen;
};

TEST_F(Interaktion, TheDialogInsertsEditsAndDeletesObstacles) {
  V().UpdateView(-1);
  Zaehle();
  int gezeigt = 0, verborgen = 0;
  TDachAnsichtWerkzeuge& w = V().Werkzeuge();
  w.DialogFabrik = [&](TInsertToteBereichePresenter&) { return std::make_unique<FakeDialog>(gezeigt, verborgen); };

  // A new one: limits from the face (12 m wide, 5.77 m along the slope).
  V().InsertToterBereich();
  ASSERT_TRUE(w.Dialogdaten);
  EXPECT_EQ(gezeigt, 1);
  EXPECT_NEAR(w.Dialogdaten->MaxBreite, 12.0, 1e-9);
  EXPECT_NEAR(w.Dialogdaten->MaxLaenge, 5.0 / p.cosA, 1e-9);
  EXPECT_EQ(w.Dialogdaten->Art, kToterBereichDachfenster);
  w.Dialogdaten->Breite = 0.8;
  w.Dialogdaten->Laenge = 1.2;
  w.Dialogdaten->Ok();
  EXPECT_EQ(verborgen, 1);
  EXPECT_FALSE(w.Dialog);
  EXPECT_EQ(V().ToterBereichState, kToterBereichPlacing);
  ExpectPoint({800, 1200 * p.cosA, 1200 * p.sinA}, V().PendingSize, 1e-9);
  // A right click hides the marking until the next move; placing goes on.
  Move(Pixel(AufDach(-1000, -1000)));
  EXPECT_GT(CountEntities(Node("Rect")), 0);
  Klick(Pixel(AufDach(-1000, -1000)), kRechts);
  EXPECT_EQ(CountEntities(Node("Rect")), 0);
  EXPECT_EQ(V().ToterBereichState, kToterBereichPlacing);
  EXPECT_EQ(ToteBereiche()->Count(), 0);
  Klick(Pixel(AufDach(-1000, -1000)));
  ASSERT_EQ(ToteBereiche()->Count(), 1);
  EXPECT_EQ(geaendert, 1);

  // A second one dropped onto the first: the document's pick on the button
  // going down must not end placing.
  V().InsertToterBereich();
  w.Dialogdaten->Ok();
  Pick({Tagged("ToteBereiche", kTagToterBereich)[0]});
  EXPECT_EQ(V().ToterBereichState, kToterBereichPlacing);
  Klick(Pixel(AufDach(-900, -1100)));
  ASSERT_EQ(ToteBereiche()->Count(), 2);
  EXPECT_EQ(geaendert, 2);
  V().Werkzeuge().ToteBereiche.Pick(p.plan, 1);
  V().DeleteToterBereich();
  ASSERT_EQ(ToteBereiche()->Count(), 1);
  geaendert = 1;

  // Editing it: the dialog shows its size and kind, OK applies them.
  Pick({Tagged("ToteBereiche", kTagToterBereich)[0]});
  V().EditToterBereich();
  EXPECT_NEAR(w.Dialogdaten->Breite, 0.8, 1e-9);
  EXPECT_NEAR(w.Dialogdaten->Laenge, 1.2, 1e-9);
  w.Dialogdaten->Art = kToterBereichBenutzerdefiniert;
  w.Dialogdaten->Laenge = 2.0;
  w.Dialogdaten->Ok();
  EXPECT_EQ(geaendert, 2);
  EXPECT_EQ(statics::GetProperty5022(ToteBereiche()->At(0)), kToterBereichBenutzerdefiniert);
  EXPECT_NEAR(LaengeInM(ToteBereiche()->At(0), 30), 2.0, 1e-9);

  // Deleting it from the dialog.
  V().EditToterBereich();
  EXPECT_EQ(w.Dialogdaten->Art, kToterBereichBenutzerdefiniert);
  EXPECT_FALSE(w.Dialogdaten->Loeschen());
  EXPECT_EQ(ToteBereiche()->Count(), 0);
  EXPECT_EQ(geaendert, 3);
  EXPECT_EQ(V().ToterBereichIndex, -1);
}

TEST_F(Interaktion, RightClickOffersTheMenuOnlyForAPickedObstacle) {
  p.ToterBereich(AufDach(-1000, -1000), AufDach(0, -2000), kToterBereichSchornstein);
  V().UpdateView(-1);
  std::vector<std::int32_t> menue;
  V().OnToterBereichPopup = [&](std::int32_t i) { menue.push_back(i); };
  const cad::TScreenPoint s = Pixel(AufDach(-500, -1500));
  Klick(s, kRechts);
  EXPECT_TRUE(menue.empty());
  Pick({Tagged("ToteBereiche", kTagToterBereich)[0]});
  Klick(s, kRechts);
  EXPECT_EQ(menue, (std::vector<std::int32_t>{0}));
}

TEST_F(Interaktion, TheToolPadShowsForModulesAndMovesTheSelectedField) {
  p.Modultyp(1650, 1000);
  V().UpdateView(-1);
  std::vector<bool> pad;
  V().Werkzeuge().ZeigeWerkzeug = [&](bool an) { pad.push_back(an); };
  V().StartMoveModule();
  EXPECT_FALSE(V().MoveToolActive);  // no modules yet

  TUniversalObject* feld = p.Feld(-4000, -500, 2000, 1650, AufDach(-4000, -500).Z);
  Reihe(-4000, -500, 2, 1000, 1650, 0);
  V().UpdateView(-1);
  std::vector<std::int32_t> bewegt;
  V().OnPanelsMoved = [&](void*, std::int32_t) { bewegt.push_back(1); };
  Pick({Tagged("Panels", kTagPanel)[1]});
  V().StartMoveModule();
  EXPECT_TRUE(V().MoveToolActive);
  V().Werkzeuge().Tool.actMoveRight();
  EXPECT_EQ(bewegt.size(), 1u);
  EXPECT_NEAR(statics::GetKoordP1(GetModulfeldEcken(feld)).X, -3950, 1e-9);

  Pick({});
  EXPECT_FALSE(V().MoveToolActive);
  EXPECT_EQ(pad, (std::vector<bool>{true, false}));
}

// The page learns at once which tool waits for a click on the roof; Escape
// leaves each of them as its mouse way out does.
TEST_F(Interaktion, TheWaitingToolIsToldAndEscapeLeavesIt) {
  p.Modultyp(1650, 1000);
  p.Feld(-4000, -500, 2000, 1650, AufDach(-4000, -500).Z);
  Reihe(-4000, -500, 2, 1000, 1650, 0);
  V().UpdateView(-1);
  std::vector<TWartenderKlick> gemeldet;
  V().OnWerkzeugGeaendert = [&] { gemeldet.push_back(V().WartenderKlick()); };
  std::vector<bool> pad;
  V().Werkzeuge().ZeigeWerkzeug = [&](bool an) { pad.push_back(an); };
  Zaehle();
  constexpr std::int32_t kEscape = 27;

  statics::SetProperty5005(GetModulfeldEcken(AddModulfeld(p.plan)), {3000, -2000, 0});
  V().StartPlaceModulfeld();
  EXPECT_EQ(V().WartenderKlick(), TWartenderKlick::Modulfeld);
  V().OnKeyDown(kEscape, 0);
  EXPECT_EQ(V().InsertState, kInsertIdle);
  EXPECT_EQ(abgebrochen, 1) << "the page drops the field it appended, as after the right button";
  EXPECT_EQ(geaendert, 0);

  Pick({Tagged("Panels", kTagPanel)[0]});
  V().StartMoveModule();
  EXPECT_EQ(V().WartenderKlick(), TWartenderKlick::Verschieben);
  EXPECT_TRUE(V().VerlasseWerkzeug());
  EXPECT_FALSE(V().MoveToolActive);
  EXPECT_FALSE(V().VerlasseWerkzeug()) << "nothing left to leave";
  EXPECT_EQ(pad, (std::vector<bool>{true, false}));
  EXPECT_EQ(gemeldet, (std::vector<TWartenderKlick>{TWartenderKlick::Modulfeld, TWartenderKlick::Keiner,
                                                     TWartenderKlick::Verschieben, TWartenderKlick::Keiner}));
  // The information line's words, in the planner's language.
  EXPECT_EQ(WartenderKlickText(TWartenderKlick::Modulfeld, 1),
            "Click on the roof: place the module field here\nEsc or right mouse button: cancel");
  EXPECT_EQ(WartenderKlickText(TWartenderKlick::Keiner, 0), "");
}

}  // namespace
}  // namespace planner::planning::testing
