/*
 * Checks late-bound calls against Sample, a small class whose member table is built once and
 * shared by its instances. Some tests call Invoke directly and read the HRESULT, the ExcepInfo and
 * the argument list; others use InvokeByName, GetProperty and SetProperty, which raise ComError on
 * failure. The fixture creates a new object for each test, so stored values do not carry over.
 */
#include "platform/com/Dispatch.h"

#include <gtest/gtest.h>

#include "platform/com/DispatchObject.h"

namespace platform::com {
namespace {

using D = ParamDirection;
using T = ParamType;

// A server class in the spirit of the real ones: get operations with one out
// Variant, a set operation that changes data, a read/write property.
class Sample final : public DispatchObject<Sample> {
 public:
  // The destructor sets the flag, so a test can see when the last reference goes. The flag is not
  // owned and must outlive the object; null means nobody is watching.
  explicit Sample(bool* destroyed = nullptr) : destroyed_(destroyed) {}
  ~Sample() override {
    if (destroyed_) *destroyed_ = true;
  }

  static const DispatchTable<Sample>& Dispatch() {
    // The lambda runs on the first call only. Handlers capture nothing and receive the object as
    // an argument, which lets one table serve every Sample.
    static const DispatchTable<Sample> table = [] {
      DispatchTable<Sample> t;
      t.Method("getPLZListe", 345, {{"Value", T::Variant, D::Out}},
               [](Sample&, DispatchCall& call) { call.Out(0) = Variant(ByteArray{1, 2, 3}); });
      t.Method(
          "setPLZListe", 346, {{"Value"}}, [](Sample& self, DispatchCall& call) { self.stored = call.Arg(0); },
          DispatchTable<Sample>::ChangesData);
      t.Method("calcSlDEU", 303,
               {{"Zone", T::Integer}, {"Dachtyp", T::Integer}, {"Dachneigung", T::Double}, {"Value", T::Variant, D::Out}},
               [](Sample&, DispatchCall& call) {
                 // The index is the position among the parameters, inputs included, hence Out(3).
                 // Each input lands in different digits, so swapped arguments show: 1, 4 and 25
                 // give 104.25.
                 call.Out(3) = Variant(call.Integer(0) * 100 + call.Integer(1) + call.Double(2) / 100);
               });
      // Fills its output and its result before throwing, so the test can tell that both are
      // discarded after a failure.
      t.Method("Broken", 310, {{"Value", T::Variant, D::Out}}, [](Sample&, DispatchCall& call) {
        call.Out(0) = Variant("half done");
        call.SetResult(Variant(1));
        throw std::runtime_error("Spalte Laenge fehlt");
      });
      t.Method("Refused", 311, {}, [](Sample&, DispatchCall&) { throw ComError(E_ACCESSDENIED, "nein"); });
      // The added 1 shows that a value came through the getter. Getter and setter share one name
      // and number and are told apart by the kind of call.
      t.PropertyGet("WLZ", 322, [](Sample& self) { return Variant(self.wlz + 1); });
      t.PropertyPut("WLZ", 322, T::Integer, [](Sample& self, const Variant& v) { self.wlz = v.AsInteger(); });
      t.PropertyGet("RangeCount", 304, [](Sample&) { return Variant(7); });
      t.PropertyPut("DachForm", 302, T::Integer, [](Sample&, const Variant&) {});
      return t;
    }();
    return table;
  }

  Variant stored;
  int64_t wlz = 0;

 private:
  bool* destroyed_;
};

class DispatchTest : public ::testing::Test {
 protected:
  // Must stay ahead of dispatch, which is bound to the object during construction; members are
  // initialized in order of declaration.
  ComPtr<Sample> object = Sample::Create();
  IDispatch& dispatch = *object;
};

TEST_F(DispatchTest, FindsNamesWithoutRegardToCase) {
  for (const char* name : {"getPLZListe", "getplzliste", "GETPLZLISTE", "GetPlzListe"}) {
    DispId id = 0;
    EXPECT_EQ(dispatch.GetIDOfName(name, id), S_OK) << name;
    EXPECT_EQ(id, 345);
  }
  DispId id = 0;
  EXPECT_EQ(dispatch.GetIDOfName("getPLZListen", id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(DispatchTest, CallsByDispIdAndFillsOutSlots) {
  std::vector<Variant> args{Variant("2"), Variant(3.0), Variant(30.0), Variant()};
  Variant result;
  ExcepInfo excep;
  ASSERT_EQ(dispatch.Invoke(303, InvokeKind::Method, args, result, excep), S_OK);
  // "2" and 3.0 became integers, 30.0 a double: 2*100 + 3 + 0.3.
  EXPECT_EQ(args[3], Variant(203.3));
  // Conversion happens in the caller's list, so the text has been replaced by the integer.
  EXPECT_EQ(args[0], Variant(2));
}

TEST_F(DispatchTest, TrailingOutArgumentsMayBeLeftOff) {
  CallResult r = InvokeByName(dispatch, "getplzliste");
  ASSERT_EQ(r.args.size(), 1u);
  EXPECT_EQ(r.args[0], Variant(ByteArray{1, 2, 3}));
  // An In argument may not be left off.
  try {
    InvokeByName(dispatch, "setPLZListe");
    FAIL();
  } catch (const ComError& e) {
    EXPECT_EQ(e.Code(), DISP_E_BADPARAMCOUNT);
    EXPECT_STREQ(e.what(), "setPLZListe takes 1 arguments, not 0");
  }
}

TEST_F(DispatchTest, RefusesWrongCountsAndTypesNamingTheArgument) {
  struct Case {
    std::vector<Variant> args;
    HRESULT code;
    int argumentError;
  };
  // Five arguments for four parameters blame no single one, hence -1; otherwise the index counts
  // from 0. The lists of three leave off the output and so pass the count check. 1 << 40 is
  // 1099511627776, too large for a 32-bit integer.
  const Case cases[] = {
      {{Variant(1), Variant(2), Variant(3.0), Variant(), Variant()}, DISP_E_BADPARAMCOUNT, -1},
      {{Variant("Zone 2"), Variant(2), Variant(3.0)}, DISP_E_TYPEMISMATCH, 0},
      {{Variant(1), Variant(int64_t{1} << 40), Variant(3.0)}, DISP_E_TYPEMISMATCH, 1},
      {{Variant(1), Variant(2), Variant(ByteArray{1})}, DISP_E_TYPEMISMATCH, 2},
      {{Variant(1), Variant::Null(), Variant(3.0)}, DISP_E_TYPEMISMATCH, 1},
  };
  for (const Case& c : cases) {
    std::vector<Variant> args = c.args;
    Variant result;
    ExcepInfo excep;
    EXPECT_EQ(dispatch.Invoke(303, InvokeKind::Method, args, result, excep), c.code);
    EXPECT_EQ(excep.code, c.code);
    EXPECT_EQ(excep.argumentError, c.argumentError);
    EXPECT_FALSE(excep.description.empty());
  }
  std::vector<Variant> args{Variant("x"), Variant(2), Variant(3.0)};
  Variant result;
  ExcepInfo excep;
  dispatch.Invoke(303, InvokeKind::Method, args, result, excep);
  EXPECT_EQ(excep.description, "Type mismatch: argument 1 (Zone) of calcSlDEU cannot become Integer");
}

TEST_F(DispatchTest, AFailedMemberLeavesResultAndOutSlotsEmptyAndCarriesItsText) {
  std::vector<Variant> args;
  // Starts with a value so that an empty result afterwards proves it was cleared. The argument
  // list starts empty and is grown to the member's one parameter.
  Variant result = Variant("old");
  ExcepInfo excep;
  SetErrorInfo(std::nullopt);
  EXPECT_EQ(dispatch.Invoke(310, InvokeKind::Method, args, result, excep), E_UNEXPECTED);
  EXPECT_EQ(excep.description, "Spalte Laenge fehlt");
  EXPECT_TRUE(result.IsEmpty());
  ASSERT_EQ(args.size(), 1u);
  EXPECT_TRUE(args[0].IsEmpty());
  // The server's error info is there for an in-process caller too.
  std::optional<ErrorInfo> info = GetErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->description, "Spalte Laenge fehlt");

  try {
    InvokeByName(dispatch, "Refused");
    FAIL();
  } catch (const ComError& e) {
    EXPECT_EQ(e.Code(), E_ACCESSDENIED);
    EXPECT_STREQ(e.what(), "nein");
  }
}

TEST_F(DispatchTest, PropertiesByName) {
  EXPECT_EQ(GetProperty(dispatch, "wlz"), Variant(1));  // never written: 0 + 1
  // The property is declared Integer, so the text "3" is converted before the setter sees it.
  SetProperty(dispatch, "WLZ", Variant("3"));
  EXPECT_EQ(object->wlz, 3);
  EXPECT_EQ(GetProperty(dispatch, "WLZ"), Variant(4));
  // Late binding reaches a getter through a method call.
  EXPECT_EQ(InvokeByName(dispatch, "RangeCount").result, Variant(7));
  // A write-only property cannot be read, a read-only one not written.
  EXPECT_THROW(GetProperty(dispatch, "DachForm"), ComError);
  try {
    SetProperty(dispatch, "RangeCount", Variant(1));
    FAIL();
  } catch (const ComError& e) {
    EXPECT_EQ(e.Code(), DISP_E_MEMBERNOTFOUND);
  }
}

TEST_F(DispatchTest, MemberInfoGivesParameterNamesAndWhetherDataChanges) {
  MemberInfo info;
  ASSERT_EQ(dispatch.GetMemberInfo(346, InvokeKind::Method, info), S_OK);
  EXPECT_EQ(info.name, "setPLZListe");
  EXPECT_TRUE(info.changesData);
  ASSERT_EQ(info.params.size(), 1u);
  EXPECT_EQ(info.params[0].name, "Value");
  // The same info is used again, so changesData, true from the call before, has to be reset.
  ASSERT_EQ(dispatch.GetMemberInfo(345, InvokeKind::Method, info), S_OK);
  EXPECT_FALSE(info.changesData);
  EXPECT_EQ(dispatch.GetMemberInfo(999, InvokeKind::Method, info), DISP_E_MEMBERNOTFOUND);
}

// Among methods, a number may not get a second name, nor a name, whatever its case, a second
// number. A getter and a setter may share both, as their calls differ in kind.
TEST(DispatchTable, RefusesAmbiguousMembers) {
  DispatchTable<Sample> t;
  t.Method("getRails", 309, {}, [](Sample&, DispatchCall&) {});
  EXPECT_THROW(t.Method("getRailz", 309, {}, [](Sample&, DispatchCall&) {}), std::logic_error);
  EXPECT_THROW(t.Method("GETRAILS", 310, {}, [](Sample&, DispatchCall&) {}), std::logic_error);
  EXPECT_NO_THROW(t.PropertyGet("Count", 400, [](Sample&) { return Variant(); }));
  EXPECT_NO_THROW(t.PropertyPut("Count", 400, T::Integer, [](Sample&, const Variant&) {}));
}

TEST(DispatchObject, QueryInterfaceAndReferenceCounting) {
  bool destroyed = false;
  // Compared as a difference, since the module counts objects for the whole test program.
  const long before = ThisServerModule().LiveObjects();
  {
    ComPtr<Sample> object = Sample::Create(&destroyed);
    EXPECT_EQ(ThisServerModule().LiveObjects(), before + 1);
    ComPtr<IUnknown> unknown = object.As<IUnknown>();
    ComPtr<IDispatch> dispatch = unknown.As<IDispatch>();
    ComPtr<IErrorInfoSource> errors = unknown.As<IErrorInfoSource>();
    EXPECT_TRUE(unknown && dispatch && errors);
    // Starts non-null so that the check below proves QueryInterface wrote null on refusal.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(IClassFactory::Iid, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // Drops one of four references; the other three go at the closing brace.
    object.Reset();
    EXPECT_FALSE(destroyed) << "other references still hold the object";
  }
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(ThisServerModule().LiveObjects(), before);
}

}  // namespace
}  // namespace platform::com
