// The setup control as a form a host drives through its dispatch interface:
// the form properties (read back, refused values, their effect on the window),
// the form events fired on the host's sink and the about box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "setupcenter/core/SetupLang.h"
#include "setupcenter/ui/DLCSetupAbout.h"
#include "setupcenter/ui/DLCSetupImpl.h"
#include "setupcenter/ui/ProgressCyl.h"
#include "setupcenter/ui/StepForms.h"

namespace setupcenter {
namespace {

using platform::Variant;
using namespace platform::com;

// Does nothing unless the environment variable names a folder. The result of the save is ignored,
// so a folder that can't be written doesn't fail a test.
void Screenshot(QWidget* widget, const QString& name) {
  if (const char* folder = std::getenv("ROOFPLAN_SCREENSHOT_DIR")) widget->grab().save(QString(folder) + "/" + name + ".png");
}

// Passes the value as the only argument and hands back the bare result code, so that callers can
// check for success as well as for refusal.
HRESULT Put(IDispatch& object, DispId id, Variant value) {
  std::vector<Variant> args{std::move(value)};
  Variant result;
  ExcepInfo excep;
  return object.Invoke(id, InvokeKind::PropertyPut, args, result, excep);
}

// Uses EXPECT because ASSERT can't be used in a function that returns a value. A failed get is
// recorded with its DISPID and the test runs on.
Variant Get(IDispatch& object, DispId id) {
  std::vector<Variant> args;
  Variant result;
  ExcepInfo excep;
  EXPECT_EQ(object.Invoke(id, InvokeKind::PropertyGet, args, result, excep), S_OK) << id;
  return result;
}

// The steps build on each other: defaults are read from the untouched control, the cases then
// change it, and the refused values are compared with what the cases left behind.
TEST(SetupControlForm, PropertiesReadBackWhatTheHostSet) {
  auto control = SetupCenterXObject::Create();
  // Before anything is set: the form's defaults.
  struct Initial {
    DispId id;
    Variant value;
  };
  for (const Initial& i : {Initial{2, Variant(false)}, Initial{3, Variant(false)}, Initial{4, Variant(int32_t{0})},
                           Initial{5, Variant(false)}, Initial{7, Variant(int32_t{1})}, Initial{8, Variant(true)},
                           Initial{9, Variant(false)}, Initial{10, Variant(false)}, Initial{11, Variant("")},
                           Initial{13, Variant(false)}, Initial{14, Variant(int32_t{0})}, Initial{15, Variant(int32_t{0})},
                           Initial{16, Variant(int32_t{1})}, Initial{17, Variant("")}})
    EXPECT_EQ(Get(*control.Get(), i.id), i.value) << "DISPID " << i.id;
  // No fixed default is expected for PixelsPerInch, only a positive one.
  EXPECT_GT(Get(*control.Get(), 6).AsInteger(), 0);

  struct Case {
    const char* name;
    DispId id;
    Variant put, read;
  };
  // `put` and `read` differ where an integer goes into a Boolean property: -1 and 7 both read back
  // as true, so a nonzero integer is taken as true.
  const Case cases[] = {
      {"AutoScroll", 2, Variant(int32_t{-1}), Variant(true)}, {"AutoSize", 3, Variant(true), Variant(true)},
      {"AxBorderStyle", 4, Variant(int32_t{3}), Variant(int32_t{3})}, {"KeyPreview", 5, Variant(int32_t{7}), Variant(true)},
      {"PixelsPerInch", 6, Variant(int32_t{120}), Variant(int32_t{120})}, {"PrintScale", 7, Variant(int32_t{2}), Variant(int32_t{2})},
      {"Scaled", 8, Variant(false), Variant(false)},          {"DropTarget", 10, Variant(true), Variant(true)},
      {"HelpFile", 11, Variant("update.chm"), Variant("update.chm")}, {"DoubleBuffered", 12, Variant(true), Variant(true)},
      {"Cursor", 15, Variant(int32_t{-21}), Variant(int32_t{-21})}, {"HelpType", 16, Variant(int32_t{0}), Variant(int32_t{0})},
      {"HelpKeyword", 17, Variant("Aktualisierung"), Variant("Aktualisierung")},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Put(*control.Get(), c.id, c.put), S_OK) << c.name;
    EXPECT_EQ(Get(*control.Get(), c.id), c.read) << c.name;
    // Looks the property up by name as well, which ties each name to the DISPID used above.
    DispId byName = 0;
    ASSERT_EQ(control->GetIDOfName(c.name, byName), S_OK) << c.name;
    EXPECT_EQ(byName, c.id);
  }
  EXPECT_EQ(control->Control()->cursor().shape(), Qt::PointingHandCursor);
  // Besides checking the arrow, this leaves the Cursor property at 0, the value the refused put of
  // 40000 must keep below.
  ASSERT_EQ(Put(*control.Get(), 15, Variant(int32_t{0})), S_OK);
  EXPECT_EQ(control->Control()->cursor().shape(), Qt::ArrowCursor);

  // Values outside a property's range are refused and change nothing.
  struct Refused {
    DispId id;
    Variant put, kept;
  };
  // `kept` is the value from the last accepted put: 3, 2, 0 and 120 come from the case table, the
  // cursor's 0 from the put just above. A change to those steps has to be repeated here.
  for (const Refused& r : {Refused{4, Variant(int32_t{4}), Variant(int32_t{3})}, Refused{7, Variant(int32_t{3}), Variant(int32_t{2})},
                           Refused{16, Variant(int32_t{-1}), Variant(int32_t{0})}, Refused{15, Variant(int32_t{40000}), Variant(int32_t{0})},
                           Refused{6, Variant(int32_t{0}), Variant(int32_t{120})}}) {
    EXPECT_TRUE(Failed(Put(*control.Get(), r.id, r.put))) << "DISPID " << r.id;
    EXPECT_EQ(Get(*control.Get(), r.id), r.kept) << "DISPID " << r.id;
  }
  // Read-only members have no put.
  for (DispId readOnly : {9, 13, 14}) EXPECT_TRUE(Failed(Put(*control.Get(), readOnly, Variant(true)))) << readOnly;
}

TEST(SetupControlForm, BorderStyleFramesTheClientArea) {
  auto control = SetupCenterXObject::Create();
  TDLCSetupX* form = control->Control();
  form->resize(300, 200);
  // Taken before any frame is drawn, as the reference for an edge pixel without a frame.
  const QColor face = form->palette().color(QPalette::Window);
  struct Case {
    int style, inset;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}}) {
    ASSERT_EQ(Put(*control.Get(), 4, Variant(int32_t(c.style))), S_OK);
    // The bar keeps 10 pixels to each side of the framed client area.
    const QPoint bar = form->zorProgressorAll()->mapTo(form, QPoint(0, 0));
    // Traced for style 3 with its inset of 2: the bar starts at x = 12, ends at y = 198 and is 300
    // - 4 - 20 = 276 pixels wide.
    EXPECT_EQ(bar.x(), 10 + c.inset) << c.style;
    EXPECT_EQ(bar.y() + form->zorProgressorAll()->height(), 200 - c.inset) << c.style;
    EXPECT_EQ(form->zorProgressorAll()->width(), 300 - 2 * c.inset - 20) << c.style;
    const QImage picture = form->grab().toImage();
    const QColor corner = picture.pixelColor(0, 0);
    // Samples the middle of the top and the bottom row. One edge that differs from the face colour
    // is enough to count as a frame.
    const bool framed = picture.pixelColor(150, 0) != face || picture.pixelColor(150, 199) != face;
    EXPECT_EQ(framed, c.style != 0) << c.style;
    // Only style 1 is tied to an exact colour. The styles with an inset of 2 are compared with
    // each other below.
    if (c.style == 1) {
      EXPECT_EQ(corner, form->palette().color(QPalette::WindowText));
    }
  }
  // Sunken and raised light the edges the other way round.
  auto edges = [&] {
    // Grabs a fresh picture on each call, so the style has to be put before the call.
    const QImage picture = form->grab().toImage();
    return std::make_pair(picture.pixelColor(150, 0).rgb(), picture.pixelColor(150, 199).rgb());
  };
  ASSERT_EQ(Put(*control.Get(), 4, Variant(int32_t{2})), S_OK);
  const auto sunken = edges();
  ASSERT_EQ(Put(*control.Get(), 4, Variant(int32_t{3})), S_OK);
  const auto raised = edges();
  // Only the difference between the two styles is checked, not the shades themselves, which keeps
  // the test independent of the palette.
  EXPECT_NE(sunken.first, raised.first);
  EXPECT_NE(sunken.second, raised.second);
}

TEST(SetupControlForm, ColourReachesTheBarAndTheNextStepForm) {
  auto control = SetupCenterXObject::Create();
  ASSERT_EQ(Put(*control.Get(), -501, Variant(int32_t{0x0080FF})), S_OK);  // OLE colours are BGR
  EXPECT_EQ(Get(*control.Get(), -501).AsInteger(), 0x0080FF);
  // The low byte FF is red (255), the middle byte 80 is green (128) and the high byte 00 is blue
  // (0).
  const QColor orange(255, 128, 0);
  EXPECT_EQ(control->Control()->zorProgressorAll()->palette().color(QPalette::Window), orange);
  // The step form is shown after the colour was put, so it has to take over the colour already in
  // force.
  control->Control()->ShowStepForm(TSetupStep::Final);
  EXPECT_EQ(control->Control()->StepForm()->palette().color(QPalette::Window), orange);
  // A font description in Qt's comma-separated form: family Arial, 12 points, weight 700. That
  // weight is why bold() must answer true.
  ASSERT_EQ(Put(*control.Get(), -512, Variant("Arial,12,-1,5,700,0,0,0,0,0")), S_OK);
  EXPECT_EQ(control->Control()->font().family(), "Arial");
  EXPECT_TRUE(control->Control()->font().bold());
  EXPECT_TRUE(Failed(Put(*control.Get(), -512, Variant(""))));
}

// A sink that keeps the events it receives; OnKeyPress answers with `replaceKey`.
class EventSink final : public IDispatch {
 public:
  std::vector<std::pair<DispId, std::vector<Variant>>> events;
  // A negative value leaves the key as it came; a value from 0 up is written back to the caller.
  int32_t replaceKey = -1;
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (iid == IUnknown::Iid || iid == IDispatch::Iid) {
      *out = static_cast<IDispatch*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  // The counts are constants because the sink lives on the test's stack: no Release may delete it.
  // In return it has to outlive every use the control makes of it.
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT GetIDOfName(std::string_view, DispId&) override { return E_NOTIMPL; }
  HRESULT GetMemberInfo(DispId, InvokeKind, MemberInfo&) override { return E_NOTIMPL; }
  HRESULT Invoke(DispId id, InvokeKind, std::vector<Variant>& args, Variant&, ExcepInfo&) override {
    // The arguments are copied before the key is replaced, so `events` holds the key as the
    // control sent it, not the sink's answer.
    events.emplace_back(id, args);
    if (id == kOnKeyPress && replaceKey >= 0 && !args.empty()) args[0] = Variant(replaceKey);
    return S_OK;
  }
  int Count(DispId id) const {
    return int(std::count_if(events.begin(), events.end(), [id](const auto& e) { return e.first == id; }));
  }
};

// The control lives in an inner block and the sink outside it. The control is thus destroyed while
// the sink can still receive the destroy event, which is checked after the block.
TEST(SetupControlForm, FormEventsReachTheSink) {
  EventSink sink;
  {
    auto control = SetupCenterXObject::Create();
    TDLCSetupX* form = control->Control();
    // Without a sink every event is dropped quietly.
    form->resize(200, 120);
    form->show();
    // The test stops here if the window never appears, since the paint and key checks below rely
    // on a visible window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(100, 30));
    ComPtr<planner::IQtControl> site = control.As<planner::IQtControl>();
    site->Advise(&sink);
    QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(100, 30));
    QTest::mouseDClick(form, Qt::LeftButton, {}, QPoint(100, 30));
    form->repaint();
    QTest::keyClick(form, Qt::Key_A);
    // Clicks and paints have only a lower bound: a double click brings presses and releases of its
    // own, and the window system may ask for extra paints.
    EXPECT_GE(sink.Count(kOnClick), 1);
    EXPECT_EQ(sink.Count(kOnDblClick), 1);
    EXPECT_GE(sink.Count(kOnPaint), 1);
    ASSERT_EQ(sink.Count(kOnKeyPress), 1);
    const auto key = std::find_if(sink.events.begin(), sink.events.end(), [](const auto& e) { return e.first == kOnKeyPress; });
    // The event carries the character, not the Qt key code: Key_A without Shift arrives as a
    // lower-case 'a'.
    EXPECT_EQ(key->second.at(0).AsInteger(), 'a');
    // The key the host leaves is the key the control takes.
    sink.replaceKey = 'Z';
    short typed = 'q';
    // Called directly because the parameter is passed by reference: 'q' goes out to the sink, the
    // sink puts 'Z' into its first argument, and the control copies that back into `typed`.
    form->OnKeyPress(typed);
    EXPECT_EQ(typed, 'Z');
    // The sink was attached to a control that already existed, so no create event may be delivered
    // late.
    EXPECT_EQ(sink.Count(kOnCreate), 0);
    EXPECT_EQ(sink.Count(kOnDestroy), 0);
    form->hide();
  }
  EXPECT_EQ(sink.Count(kOnDestroy), 1);
  // Nothing may follow the destroy event, not even events caused by taking the window down.
  EXPECT_EQ(sink.events.back().first, kOnDestroy);
}

// The about box is modal, so the Invoke below doesn't return until it closes. The checks therefore
// run from a timer started beforehand, and that callback has to click OK to let the test go on.
TEST(SetupControlForm, AboutBoxNamesTheControlAndClosesWithOK) {
  auto control = SetupCenterXObject::Create();
  bool seen = false;
  QTimer::singleShot(100, [&] {
    auto* about = dynamic_cast<TDLCSetupXAbout*>(QApplication::activeModalWidget());
    // A failed ASSERT leaves only the lambda, not the test. `seen` tells the test body whether the
    // box was really found.
    ASSERT_NE(about, nullptr);
    seen = true;
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_EQ(about->size(), QSize(267, 127));
    EXPECT_EQ(about->lblName()->text(), "DLCSetupX");
    EXPECT_TRUE(about->lblName()->font().bold());
    EXPECT_EQ(about->lblName()->font().pointSize(), 10);
    EXPECT_TRUE(about->btnOK()->isDefault());
    Screenshot(about, "setup-about");
    QTest::mouseClick(about->btnOK(), Qt::LeftButton);
  });
  std::vector<Variant> args;
  Variant result;
  ExcepInfo excep;
  EXPECT_EQ(control->Invoke(-552, InvokeKind::Method, args, result, excep), S_OK);
  EXPECT_TRUE(seen);
  // Escape is the same button.
  TDLCSetupXAbout about;
  // Queued before exec(), which blocks. A plain QDialog answers Escape with Rejected; here the
  // result has to be Accepted, as after a click on OK.
  QTimer::singleShot(50, [&] { QTest::keyClick(&about, Qt::Key_Escape); });
  EXPECT_EQ(about.exec(), QDialog::Accepted);
}

}  // namespace
}  // namespace setupcenter
