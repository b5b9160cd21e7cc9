#pragma once
// Late binding: IDispatch, and the dispatch table a server class fills with its
// members (name, DISPID, parameters, handler).
//
// Names are found without regard to case ("getplzliste" reaches getPLZListe).
// Arguments travel by position as Variants; Out and InOut parameters are
// by-reference slots that hold the member's values after the call. Trailing Out
// parameters may be left off by the caller: the dispatcher appends their slots.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Variant.h"
#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"

namespace platform::com {

using DispId = int32_t;
inline constexpr DispId DISPID_UNKNOWN = -1;

enum class InvokeKind : uint8_t { Method = 1, PropertyGet = 2, PropertyPut = 4 };

// The type an In or InOut argument is converted to before the member runs.
// Integer is 32-bit signed.
enum class ParamType : uint8_t { Variant, Integer, Double, String, Boolean };
enum class ParamDirection : uint8_t { In, Out, InOut };

struct ParamInfo {
  std::string name;
  ParamType type = ParamType::Variant;
  ParamDirection direction = ParamDirection::In;
};

struct MemberInfo {
  std::string name;
  DispId id = DISPID_UNKNOWN;
  InvokeKind kind = InvokeKind::Method;
  std::vector<ParamInfo> params;
  // The member changes stored data; the online endpoint refuses it unless the
  // client has write access.
  bool changesData = false;
};

// What a failed Invoke reports.
struct ExcepInfo {
  HRESULT code = S_OK;
  std::string source;
  std::string description;
  int argumentError = -1;  // position of the offending argument, if any
};

class IDispatch : public IUnknown {
 public:
  static constexpr IID Iid{0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

  // DISP_E_UNKNOWNNAME when no member has that name.
  virtual HRESULT GetIDOfName(std::string_view name, DispId& id) = 0;
  // DISP_E_MEMBERNOTFOUND when there is no such member.
  virtual HRESULT GetMemberInfo(DispId id, InvokeKind kind, MemberInfo& info) = 0;
  // On failure returns the failure's code, which `excep` repeats with its
  // description; the result and every Out slot are then empty.
  virtual HRESULT Invoke(DispId id, InvokeKind kind, std::vector<Variant>& args, Variant& result,
                         ExcepInfo& excep) = 0;

 protected:
  ~IDispatch() = default;
};

// The arguments and results of one call, as a member's handler sees them.
// In arguments are already converted to their declared types.
class DispatchCall {
 public:
  DispatchCall(const MemberInfo& member, std::vector<Variant>& args, Variant& result)
      : member_(member), args_(args), result_(result) {}

  const MemberInfo& Member() const { return member_; }
  size_t Count() const { return args_.size(); }
  const Variant& Arg(size_t index) const;
  // Typed reads; a value that does not convert raises ComError(DISP_E_TYPEMISMATCH).
  int32_t Integer(size_t index) const;
  double Double(size_t index) const;
  std::string String(size_t index) const;
  bool Boolean(size_t index) const;
  // The slot of an Out or InOut argument.
  Variant& Out(size_t index);
  void SetResult(Variant value) { result_ = std::move(value); }

 private:
  const MemberInfo& member_;
  std::vector<Variant>& args_;
  Variant& result_;
};

// Members of one interface, type-erased; see DispatchTable below.
class DispatchTableCore {
 public:
  using Handler = std::function<void(void* self, DispatchCall& call)>;

  // Raises std::logic_error for a second member of the same DISPID and kind,
  // or one name under two DISPIDs.
  void Add(MemberInfo info, Handler handler);

  HRESULT GetIDOfName(std::string_view name, DispId& id) const;
  // A Method call reaches a property getter of that DISPID when there is no
  // method, as late binding does.
  const MemberInfo* Find(DispId id, InvokeKind kind) const;
  HRESULT Invoke(void* self, DispId id, InvokeKind kind, std::vector<Variant>& args, Variant& result,
                 ExcepInfo& excep, const std::string& source) const;
  std::vector<MemberInfo> Members() const;

 private:
  struct Member {
    MemberInfo info;
    Handler handler;
  };
  const Member* FindMember(DispId id, InvokeKind kind) const;

  std::vector<Member> members_;
  std::unordered_map<std::string, DispId> idsByLowerName_;
};

// A server class's dispatch table: built once, shared by all its objects.
template <class T>
class DispatchTable {
 public:
  using Body = std::function<void(T& self, DispatchCall& call)>;
  enum Access { Reads, ChangesData };

  DispatchTable& Method(std::string name, DispId id, std::vector<ParamInfo> params, Body body,
                        Access access = Reads) {
    core_.Add(MemberInfo{std::move(name), id, InvokeKind::Method, std::move(params), access == ChangesData},
              Wrap(std::move(body)));
    return *this;
  }
  DispatchTable& PropertyGet(std::string name, DispId id, std::function<Variant(T& self)> getter) {
    core_.Add(MemberInfo{std::move(name), id, InvokeKind::PropertyGet, {}, false},
              Wrap([g = std::move(getter)](T& self, DispatchCall& call) { call.SetResult(g(self)); }));
    return *this;
  }
  DispatchTable& PropertyPut(std::string name, DispId id, ParamType type,
                             std::function<void(T& self, const Variant& value)> setter) {
    core_.Add(MemberInfo{name, id, InvokeKind::PropertyPut, {ParamInfo{"Value", type, ParamDirection::In}}, false},
              Wrap([s = std::move(setter)](T& self, DispatchCall& call) { s(self, call.Arg(0)); }));
    return *this;
  }

  const DispatchTableCore& Core() const { return core_; }

 private:
  static DispatchTableCore::Handler Wrap(Body body) {
    return [b = std::move(body)](void* self, DispatchCall& call) { b(*static_cast<T*>(self), call); };
  }
  DispatchTableCore core_;
};

// Client side: the outcome of a call by name.
struct CallResult {
  Variant result;
  std::vector<Variant> args;  // the arguments after the call: Out slots filled
};

// Calls a member by name; raises ComError with the server's description when
// the name is unknown or the call fails.
CallResult InvokeByName(IDispatch& object, std::string_view name, std::vector<Variant> args = {},
                        InvokeKind kind = InvokeKind::Method);
Variant GetProperty(IDispatch& object, std::string_view name);
void SetProperty(IDispatch& object, std::string_view name, Variant value);

// Lower-case ASCII form used for case-insensitive member names.
std::string LowerAscii(std::string_view text);

}  // namespace platform::com
