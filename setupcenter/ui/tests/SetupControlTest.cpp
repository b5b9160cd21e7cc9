// The setup control and its step forms: the figures and texts the models
// compute (by hand from the formulas), the bar, the radio group, and the
// control created as a host creates it, reporting its status texts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <fstream>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "setupcenter/core/SetupLang.h"
#include "setupcenter/core/StatusTexts.h"
#include "setupcenter/run/StepFormModels.h"
#include "setupcenter/ui/DLCSetupImpl.h"
#include "setupcenter/ui/ProgressCyl.h"
#include "setupcenter/ui/StepForms.h"
#include "setupcenter/ui/TrCtrls.h"

namespace setupcenter {
namespace {

using platform::Variant;
using namespace platform::com;

// Runs several passes because handling one event may post another. Texts and positions sent
// through MsgSwitch.Post can be checked only after this.
void Deliver() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Selects language 1 before each test, since the expected texts are English. Nothing is set back
// afterwards, so a test that needs another language has to choose it itself.
class English : public ::testing::Test {
 protected:
  void SetUp() override { SetupLanguage().SetLanguage(1); }
};

// By hand: 250000 bytes in 5 seconds are 50000 bytes per second, and the 750000 bytes left take 15
// seconds at that speed. The bar stands at 2500, a quarter of 10000.
TEST_F(English, DownloadFiguresOfAQuarterAfterFiveSeconds) {
  TDLProgramCollection collection;
  TStructInfoItem entry;
  entry.Name = "tool.bin";
  entry.SetFileInfo(std::make_unique<TFile>());
  // Together with the 352 bytes taken off here, the entry makes up the whole ListDownloadSize of
  // 1000000.
  entry.FileInfo->PSize = 1000000 - 352;
  collection.DownloadList.push_back(&entry);
  collection.ListDownloadSize = 1000000;
  // All start marks are 10000 ms and the clock below stands at 15000, which gives exactly 5000 ms
  // elapsed.
  collection.FileTick = collection.DataTick = 10000;
  collection.StartTick = collection.SpeedTick = 10000;
  collection.FileBytes = 250000;
  TDownloadFormModel model;
  // A fixed clock replaces the real one, so that speeds and times can be compared exactly.
  model.Now = [] { return std::uint64_t(15000); };
  model.SetCollection(&collection);
  // The argument is the total received for the file, not an increment: OnData(0) further down
  // shows "0 Bytes" again.
  model.OnData(250000);
  EXPECT_EQ(model.File.Remaining, FormatTime(15000));
  EXPECT_EQ(model.File.Speed, FormatSpeed(50000));
  EXPECT_EQ(model.File.Elapsed, FormatTime(5000));
  EXPECT_EQ(model.AllBar.Position, 2500);
  // At the same clock time Tick must arrive at the same file figures; the figures for the whole
  // download are checked after it.
  model.Tick();
  EXPECT_EQ(model.File.Remaining, FormatTime(15000));
  EXPECT_EQ(model.File.Speed, FormatSpeed(50000));
  EXPECT_EQ(model.All.Remaining, FormatTime(15000));
  EXPECT_EQ(model.All.Speed, FormatSpeed(50000));
  // No bytes yet: only the received labels and the elapsed time change.
  model.File.Remaining = model.File.Speed = "kept";
  model.OnData(0);
  EXPECT_EQ(model.File.Received, "0 Bytes");
  EXPECT_EQ(model.File.Remaining, "kept");
  EXPECT_EQ(model.File.Speed, "kept");
}

TEST_F(English, OverallBarTextAndPercentages) {
  // At 0 the text stands without a percentage. Otherwise the percentage is appended directly, so a
  // blank between them has to be part of the text, as in the German one.
  EXPECT_EQ(OverallBarText(0), "Total progress");
  EXPECT_EQ(OverallBarText(100), "Total progress100%");
  EXPECT_EQ(SetupTextIn(0, 2) + "100%", "Gesamtfortschritt 100%");
  struct Case {
    int position, max, percent;
  };
  // Halves are rounded to the even number: 1 of 200 is 0.5 and gives 0, 3 of 200 is 1.5 and gives
  // 2.
  for (const Case& c : {Case{1, 200, 0}, Case{3, 200, 2}, Case{200, 200, 100}, Case{0, 200, 0}, Case{5, 10, 50}})
    EXPECT_EQ(TzorProgressor::PercentOf(0, c.max, c.position), c.percent) << c.position << "/" << c.max;
  TzorProgressor bar;
  bar.SetMax(0);  // the same as Min: one above it
  EXPECT_EQ(bar.Max(), 1);
  // The position is limited to Max, here 1. That is 100 percent and brings up TextDone; once
  // TextDone is cleared, the percentage shows instead.
  bar.SetPosition(5);
  EXPECT_EQ(bar.Position(), 1);
  EXPECT_EQ(bar.CurrentText(), "Done");
  bar.TextDone.clear();
  EXPECT_EQ(bar.CurrentText(), "100%");
  EXPECT_EQ(TInstallFormModel::BarText(100, 25), "Verify25%");
  EXPECT_EQ(SetupTextIn(0, 100) + "25%", "Verifizierung 25%");
}

TEST_F(English, TheCylinderIsBrightestAThirdOfTheWayDown) {
  TzorProgressor bar;
  bar.resize(100, 26);
  // Text over the bar would disturb the sampled pixels in column 50.
  bar.ShowText = false;
  // A half-bright pure blue leaves the blue channel room to rise, so that channel alone can
  // measure the shading.
  bar.ForeColor = QColor(0, 0, 128);
  // Fills the bar completely, so that column 50 lies in the coloured part.
  bar.SetPosition(100);
  const QImage image = bar.Render();
  const int g = bar.BorderWidth + 2 * bar.BevelWidth;  // 4: the inner area is rows 4 to 21
  // The counter starts at Trunc(18 / -3) = -6: row 10 is the highlight line.
  const int brightest = image.pixelColor(50, g + 6).blue();
  EXPECT_GT(brightest, image.pixelColor(50, g + 1).blue());
  EXPECT_GT(brightest, image.pixelColor(50, 26 - g - 2).blue());
  // At the highlight line the counter is 0. The last argument is an integer division: 255 / 18
  // gives 14.
  EXPECT_EQ(image.pixelColor(50, g + 6), TzorProgressor::Shade(bar.ForeColor, bar.ForeStyle, 0, 255 / 18));
}

TEST(RadioGroup, ArrangementAndLimits) {
  // Five items in two columns need three rows. They are filled column by column, so items 0 to 2
  // stand in the first and items 3 and 4 in the second.
  const auto rects = ArrangeRadioButtons(5, 2, 210, 100, 13);
  ASSERT_EQ(rects.size(), 5u);
  // Three rows: item 3 opens the second column.
  EXPECT_EQ(rects[3].x(), rects[0].x() + 100);
  EXPECT_EQ(rects[3].y(), rects[0].y());
  EXPECT_EQ(rects[2].y(), rects[0].y() + 2 * rects[0].height());
  // The heading's 13 and another 5 pixels come off the height: 82 / 3 gives 27 pixels per row,
  // rounded down.
  EXPECT_EQ(rects[0].height(), (100 - 13 - 5) / 3);
  TTrRadioGroup group;
  group.SetItems({"a", "b", "c"});
  // The column count is limited to 1 to 16: 0 becomes 1 and 20 becomes 16.
  group.SetColumns(0);
  EXPECT_EQ(group.Columns(), 1);
  group.SetColumns(20);
  EXPECT_EQ(group.Columns(), 16);
  // The index is limited to the items present, so they have to be set first: with three items 7
  // becomes 2. Anything below -1 becomes -1, no selection.
  group.SetItemIndex(7);
  EXPECT_EQ(group.ItemIndex(), 2);
  group.SetItemIndex(-5);
  EXPECT_EQ(group.ItemIndex(), -1);
}

TEST_F(English, ConnectionBarRunsOnceAcrossAllProgramSets) {
  TConnectionFormModel model;
  model.ProgramCount = 2;
  model.ProgramIndex = 0;
  // With two program sets each one owns half of the bar: half of the first set is 25, the start of
  // the second is 50.
  model.CatalogueProgress(50, 100);
  EXPECT_EQ(model.Bar.Position, 25);
  model.ProgramIndex = 1;
  model.CatalogueProgress(0, 100);
  EXPECT_EQ(model.Bar.Position, 50);
  model.CatalogueProgress(100, 100);
  EXPECT_EQ(model.Bar.Position, 100);
  // Three sets get 33 points each by integer division, so the last one ends at 99 and not at 100.
  model.ProgramCount = 3;
  model.ProgramIndex = 2;
  model.CatalogueProgress(100, 100);
  EXPECT_EQ(model.Bar.Position, 99);
  // A total of 0 has no percentage, so the bar stays where it was.
  model.CatalogueProgress(5, 0);
  EXPECT_EQ(model.Bar.Position, 99);
}

TEST_F(English, InstallationTypeChoices) {
  TDLProgramCollection c;
  TStructInfoItem optional;
  optional.Name = "extra.pdf";
  optional.SetFileInfo(std::make_unique<TFile>());
  optional.FileInfo->Optional = true;
  optional.FileInfo->PSize = 648;
  optional.FileInfo->Size = 2000;
  c.OptionalList.push_back(&optional);
  // The totals fit together: with the optional file the download grows from 1000 to 2000 bytes and
  // the installation from 3000 to 5000.
  c.BaseDownloadSize = 1000;
  c.BaseInstallSize = 3000;
  c.DownloadSize = 2000;
  c.InstallSize = 5000;
  TInstallTypeFormModel model(&c);
  // No choice has been made yet: the size shows dashes and the install button is off.
  EXPECT_EQ(model.PackedSize, "---");
  EXPECT_FALSE(model.InstallEnabled);
  model.SetItemIndex(1);
  EXPECT_EQ(model.PackedSize, "1000 Bytes");
  EXPECT_EQ(model.Description, SetupText(89));
  model.SetItemIndex(2);
  EXPECT_TRUE(model.DetailsVisible);
  EXPECT_EQ(model.PackedSize, "2000 Bytes");  // the optional file is selected at first
  // Without the optional file's 2000 bytes the unpacked size falls from 5000 to the base of 3000.
  model.SetSelected(&optional, false);
  model.Click();
  EXPECT_EQ(model.UnpackedSize, "3000 Bytes");
  // Install writes the choice into the file's own flag: choice 0 selects the file although it was
  // deselected just before, choice 1 deselects it.
  model.SetItemIndex(0);
  model.Install();
  EXPECT_TRUE(optional.FileInfo->Selected);
  model.SetItemIndex(1);
  model.Install();
  EXPECT_FALSE(optional.FileInfo->Selected);
}

TEST_F(English, FinalFormLooks) {
  TfrmVUREFinal form;
  // Only the model is changed. The label and the picture have to follow by themselves, in both
  // directions.
  form.Model.SetSuccess(true);
  EXPECT_EQ(form.lblFinal()->text(), "END");
  EXPECT_EQ(form.ImageQuibby()->Resource(), "QUIBBYOK_WMF");
  EXPECT_TRUE(form.ImageQuibby()->Loaded());
  form.Model.SetSuccess(false);
  EXPECT_EQ(form.lblFinal()->text(), "CANCEL");
  EXPECT_EQ(form.ImageQuibby()->Resource(), "QUIBBYRIDDLE_WMF");
}

TEST_F(English, TheLicenceIsAcceptedOnlyWithTheBoxTicked) {
  TLicenseDlg dialog;
  const std::string file = (QDir::tempPath() + "/roofplan-licence-test.rtf").toStdString();
  {
    // The block closes the stream, so the whole text is on disk before LoadFile opens it.
    std::ofstream out(file);
    // The escape 'fc stands for ü and \par for the line break. The blank after a control word
    // belongs to that word and doesn't show in the text.
    out << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Lizenz f\\'fcr \\b Demo\\b0\\par Zweite Zeile}";
  }
  dialog.LoadFile(QString::fromStdString(file));
  // The dialog has read the file by now; its text is checked after the file is gone.
  std::remove(file.c_str());
  EXPECT_EQ(dialog.RichEditLicence()->toPlainText(), QString::fromUtf8("Lizenz für Demo\nZweite Zeile"));
  EXPECT_FALSE(dialog.OKBtn()->isEnabled());
  dialog.ckbOK()->setChecked(true);
  EXPECT_TRUE(dialog.OKBtn()->isEnabled());
}

// An event sink that keeps the status texts.
class StatusSink final : public IDispatch {
 public:
  std::vector<std::string> texts;
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (iid == IUnknown::Iid || iid == IDispatch::Iid) {
      *out = static_cast<IDispatch*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  // Constant counts, because the sink belongs to the test's stack and is never deleted through
  // Release.
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT GetIDOfName(std::string_view, DispId&) override { return E_NOTIMPL; }
  HRESULT GetMemberInfo(DispId, InvokeKind, MemberInfo&) override { return E_NOTIMPL; }
  HRESULT Invoke(DispId id, InvokeKind, std::vector<Variant>& args, Variant&, ExcepInfo&) override {
    if (id == kOnStatusText && !args.empty()) texts.push_back(args[0].AsString());
    return S_OK;
  }
};

TEST_F(English, ExecuteAnswersFalseAfterTheFirstStatusText) {
  auto control = SetupCenterXObject::Create();
  // Answers each question in place of a message box, so that the test never waits for a user.
  control->Control()->AskHook = [](const std::string&, TMsgDlgType, TMsgDlgButtons) { return 2; };
  StatusSink sink;
  ComPtr<planner::IQtControl> site = control.As<planner::IQtControl>();
  ASSERT_TRUE(site);
  site->Advise(&sink);
  SetProperty(*control.Get(), "IPAddress", Variant("http://127.0.0.1:1"));
  SetProperty(*control.Get(), "Programs", Variant("RPUpdate"));
  SetProperty(*control.Get(), "Lang", Variant(int32_t{4}));
  EXPECT_EQ(GetProperty(*control.Get(), "Lang").AsInteger(), 4);
  // Back to English after the read-back check, because the status texts are compared with
  // SetupText in the current language.
  SetProperty(*control.Get(), "Lang", Variant(int32_t{1}));
  EXPECT_EQ(GetProperty(*control.Get(), "Programs").AsString(), "RPUpdate");
  // One empty slot for the answer: Execute writes its Boolean into args[0], not into `result`.
  std::vector<Variant> args(1);
  Variant result;
  ExcepInfo excep;
  ASSERT_EQ(control->Invoke(kDispExecute, InvokeKind::Method, args, result, excep), S_OK);
  EXPECT_FALSE(args[0].AsBoolean());
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.texts[0], SetupText(1));
  EXPECT_FALSE(GetProperty(*control.Get(), "Executed").AsBoolean());
  // Status codes of the run and the overall bar.
  control->Control()->Model().MsgSwitch.Post("VURE_STATUSTEXT", 999, 0);
  control->Control()->Model().MsgSwitch.Post("VURE_PROOF_CONNECTION_END", -1, 0);
  control->Control()->Model().MsgSwitch.Post("VURE_SETALLPOSITION", 37, 0);
  Deliver();
  EXPECT_EQ(control->Control()->zorProgressorAll()->Position(), 37);
  // The texts are searched for, not expected at a fixed place, because other status texts may
  // arrive in between.
  EXPECT_NE(std::find(sink.texts.begin(), sink.texts.end(), ""), sink.texts.end());
  EXPECT_NE(std::find(sink.texts.begin(), sink.texts.end(), SetupText(5)), sink.texts.end());
  // The sink is declared after the control and so is destroyed before it. Detaching it here keeps
  // the control from firing events into a dead object.
  site->Advise(nullptr);
}

}  // namespace
}  // namespace setupcenter
