// A server library for the tests of the COM-style platform and the online
// transport. Not part of any deliverable.

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/UiHook.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/ServerModule.h"
#include "platform/com/tests/testserver/TestCalc.h"

namespace testserver {

namespace {

using namespace platform::com;
using platform::Variant;

class TestCalc final : public DispatchObject<TestCalc, ITestCalc> {
 public:
  // Reports failure as a code, since direct callers of the interface see no exceptions: a null sum
  // becomes E_POINTER by way of the ComError that Safe catches.
  HRESULT Add(int32_t a, int32_t b, int32_t* sum) override {
    return Safe([&] {
      if (!sum) throw ComError(E_POINTER, "Sum is null");
      *sum = a + b;
    });
  }
  HRESULT Fail(const std::string& message) override {
    return Safe([&] { throw std::runtime_error(message); });
  }

  static const DispatchTable<TestCalc>& Dispatch() {
    // Built once, on the first call, and shared by all instances. The handlers therefore capture
    // nothing and get the object as self.
    static const DispatchTable<TestCalc> table = [] {
      using D = ParamDirection;
      using T = ParamType;
      DispatchTable<TestCalc> t;
      // Indexes into the call are positions in this parameter list, so the out parameter Sum is
      // number 2. CheckResult turns the code from Add back into an exception, which would
      // otherwise be lost here. With A = 2 and B = 3, Out(2) becomes 5.
      t.Method("Add", 301, {{"A", T::Integer}, {"B", T::Integer}, {"Sum", T::Variant, D::Out}},
               [](TestCalc& self, DispatchCall& call) {
                 int32_t sum = 0;
                 CheckResult(self.Add(call.Integer(0), call.Integer(1), &sum));
                 call.Out(2) = Variant(sum);
               });
      t.Method("Echo", 302, {{"Value"}}, [](TestCalc&, DispatchCall& call) { call.SetResult(call.Arg(0)); });
      // Throws straight from the handler instead of going through self.Fail, so the exception
      // reaches the dispatch code with its text and no detour through a result code.
      t.Method("Fail", 303, {{"Message", T::String}},
               [](TestCalc&, DispatchCall& call) { throw std::runtime_error(call.String(0)); });
      t.Method("FailWithCode", 304, {{"Code", T::Integer}, {"Message", T::String}},
               [](TestCalc&, DispatchCall& call) { throw ComError(call.Integer(0), call.String(1)); });
      // The only entry that carries the ChangesData mark; the handler itself does nothing special
      // for it.
      t.Method(
          "Store", 305, {{"Value"}},
          [](TestCalc& self, DispatchCall& call) {
            self.stored_ = call.Arg(0);
            call.SetResult(Variant("stored"));
          },
          DispatchTable<TestCalc>::ChangesData);
      // Reads one more than was put: a new object gives 1, and after a put of 5 it gives 6. A
      // client can thus tell a value computed by the server from its own value handed back. Get
      // and put share DISPID 306 because they are one property.
      t.PropertyGet("Counter", 306, [](TestCalc& self) { return Variant(self.counter_ + 1); });
      t.PropertyPut("Counter", 306, T::Integer,
                    [](TestCalc& self, const Variant& v) { self.counter_ = static_cast<int32_t>(v.AsInteger()); });
      // Both parameters are InOut, so the handler finds the incoming values in the same places
      // where it leaves the results.
      t.Method("Swap", 307, {{"A", T::Variant, D::InOut}, {"B", T::Variant, D::InOut}},
               [](TestCalc&, DispatchCall& call) { std::swap(call.Out(0), call.Out(1)); });
      // Blocks the calling thread for the whole time and answers only afterwards, which gives
      // tests a call of known minimum length.
      t.Method("Sleep", 308, {{"Milliseconds", T::Integer}}, [](TestCalc&, DispatchCall& call) {
        std::this_thread::sleep_for(std::chrono::milliseconds(call.Integer(0)));
        call.SetResult(Variant(true));
      });
      // Counts for the whole library, not for this object, so the answer depends on what other
      // clients hold.
      t.PropertyGet("LiveObjects", 309,
                    [](TestCalc&) { return Variant(static_cast<int64_t>(ThisServerModule().LiveObjects())); });
      t.Method("Ask", 310, {{"Text", T::String}}, [](TestCalc&, DispatchCall& call) {
        call.SetResult(Variant(platform::ShowUserMessage(call.String(0), platform::DialogType::Confirmation,
                                                         platform::ButtonYes | platform::ButtonNo)));
      });
      // The window lives until the handler returns, so it closes after the last step. The result
      // is read back from the window rather than taken from the loop: Steps = 2 sets positions 1
      // and 2 and returns 2. With Steps = 0 the loop does not run and the window's initial
      // position is returned.
      t.Method("ShowProgress", 311, {{"Caption", T::String}, {"Steps", T::Integer}},
               [](TestCalc&, DispatchCall& call) {
                 std::unique_ptr<platform::ProgressWindow> window = platform::OpenProgressWindow();
                 window->SetCaption(call.String(0));
                 window->SetRange(0, call.Integer(1));
                 for (int step = 1; step <= call.Integer(1); ++step) window->SetPosition(step);
                 call.SetResult(Variant(window->Position()));
               });
      return t;
    }();
    return table;
  }

 protected:
  std::string ErrorSource() const override { return kCalcProgId; }

 private:
  Variant stored_;
  int32_t counter_ = 0;
};

// A class that only in-process clients may create.
class TestLocal final : public DispatchObject<TestLocal> {
 public:
  static const DispatchTable<TestLocal>& Dispatch() {
    static const DispatchTable<TestLocal> table = [] {
      DispatchTable<TestLocal> t;
      t.Method("Ping", 301, {}, [](TestLocal&, DispatchCall& call) { call.SetResult(Variant("pong")); });
      return t;
    }();
    return table;
  }
};

// Runs during static initialization, that is while the library is being loaded, so the classes are
// known before a loader can call an entry point. The flag only gives the calls a place to run.
// Because of the &&, the second class is added only if the first AddClass returned true. The
// calculator carries the "Web" value and the local class has no values at all, which is the
// difference the tests rely on.
[[maybe_unused]] const bool kRegistered =
    ThisServerModule().AddClass(ComClassInfo{kCalcClsid,
                                             kCalcProgId,
                                             "RoofPlan test calculator",
                                             [] { return TestCalc::Create().As<IUnknown>(); },
                                             {{"Sockets", "1"}, {"Web", "1"}}}) &&
    ThisServerModule().AddClass(ComClassInfo{kLocalClsid,
                                             kLocalProgId,
                                             "RoofPlan test local class",
                                             [] { return TestLocal::Create().As<IUnknown>(); },
                                             {}});

}  // namespace

}  // namespace testserver

ROOFPLAN_COM_SERVER_ENTRY_POINTS()
