/*
 * Carries out late-bound calls: a name leads to a DISPID, the DISPID and kind select a member, and
 * the member's handler runs on converted arguments. Invoke goes through lookup, count check,
 * conversion and handler in that order, and the failures it reports go through Fail, which fills
 * both the ExcepInfo and the thread's error info. Handlers reach their arguments through
 * DispatchCall, whose accessors throw ComError; Invoke turns that into a code again. The client
 * helpers at the end go the other way and raise ComError from failed codes.
 */
#include "platform/com/Dispatch.h"

#include <limits>

#include "platform/com/ErrorInfo.h"

namespace platform::com {

namespace {

const char* TypeName(ParamType type) {
  switch (type) {
    case ParamType::Variant: return "Variant";
    case ParamType::Integer: return "Integer";
    case ParamType::Double: return "Double";
    case ParamType::String: return "String";
    case ParamType::Boolean: return "Boolean";
  }
  return "?";
}

[[noreturn]] void TypeMismatch(const MemberInfo& member, size_t index, ParamType wanted) {
  // The index counts from 0 but the message from 1, so index 0 reads "argument 1". An index past
  // the declared parameters only loses the name in the text.
  std::string name = index < member.params.size() ? member.params[index].name : std::string();
  throw ComError(DISP_E_TYPEMISMATCH, "Type mismatch: argument " + std::to_string(index + 1) +
                                          (name.empty() ? "" : " (" + name + ")") + " of " + member.name +
                                          " cannot become " + TypeName(wanted));
}

int32_t ToInteger(const Variant& v) {
  const int64_t n = v.AsInteger();
  // Checked on the 64-bit value, before narrowing: 2147483648 is one above the int32_t maximum and
  // is refused here, where the cast alone would change its value. The exception type is the one
  // callers already catch for a failed conversion.
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
    throw EVariantTypeError("integer out of range");
  }
  return static_cast<int32_t>(n);
}

// Converts an In argument to its declared type.
Variant Coerce(const Variant& v, ParamType type) {
  switch (type) {
    case ParamType::Variant: return v;
    case ParamType::Integer: return Variant(ToInteger(v));
    case ParamType::Double: return Variant(v.AsDouble());
    case ParamType::String: return Variant(v.AsString());
    case ParamType::Boolean: return Variant(v.AsBoolean());
  }
  return v;
}

// An argument of -1 means that no single argument is to blame. The description is moved into excep
// first, so the error info has to copy it from there.
HRESULT Fail(ExcepInfo& excep, HRESULT code, std::string description, const std::string& source, int argument = -1) {
  excep.code = code;
  excep.source = source;
  excep.description = std::move(description);
  excep.argumentError = argument;
  SetErrorInfo(ErrorInfo{excep.description, source});
  return code;
}

}  // namespace

std::string LowerAscii(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    // Only A to Z change, whatever the locale. Other bytes, such as those of an umlaut, keep their
    // case, so names that differ there stay different.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// --- DispatchCall ---------------------------------------------------------------

const Variant& DispatchCall::Arg(size_t index) const {
  if (index >= args_.size()) {
    throw ComError(DISP_E_BADPARAMCOUNT, member_.name + " has no argument " + std::to_string(index + 1));
  }
  return args_[index];
}

int32_t DispatchCall::Integer(size_t index) const {
  try {
    // The conversion can still fail here although Invoke has converted the arguments, because a
    // parameter declared Variant arrives as the caller passed it. Only EVariantTypeError is
    // translated; other exceptions pass through unchanged.
    return ToInteger(Arg(index));
  } catch (const EVariantTypeError&) {
    TypeMismatch(member_, index, ParamType::Integer);
  }
}

double DispatchCall::Double(size_t index) const {
  try {
    return Arg(index).AsDouble();
  } catch (const EVariantTypeError&) {
    TypeMismatch(member_, index, ParamType::Double);
  }
}

std::string DispatchCall::String(size_t index) const {
  try {
    return Arg(index).AsString();
  } catch (const EVariantTypeError&) {
    TypeMismatch(member_, index, ParamType::String);
  }
}

bool DispatchCall::Boolean(size_t index) const {
  try {
    return Arg(index).AsBoolean();
  } catch (const EVariantTypeError&) {
    TypeMismatch(member_, index, ParamType::Boolean);
  }
}

Variant& DispatchCall::Out(size_t index) {
  if (index >= args_.size() || index >= member_.params.size() ||
      member_.params[index].direction == ParamDirection::In) {
    throw ComError(E_INVALIDARG, "argument " + std::to_string(index + 1) + " of " + member_.name +
                                     " is not an out parameter");
  }
  // Refers to the slot in the vector given to Invoke, so assigning to it hands the value straight
  // to the caller.
  return args_[index];
}

// --- DispatchTableCore ----------------------------------------------------------

void DispatchTableCore::Add(MemberInfo info, Handler handler) {
  // The same DISPID may occur once per kind, which lets a getter and a setter share one.
  if (FindMember(info.id, info.kind)) {
    throw std::logic_error("dispatch table: DISPID " + std::to_string(info.id) + " given twice (" + info.name + ")");
  }
  const std::string key = LowerAscii(info.name);
  auto [it, inserted] = idsByLowerName_.emplace(key, info.id);
  // emplace leaves an existing entry alone, so a name may be added again under the same DISPID, as
  // a getter and setter pair does. Both checks come before push_back, so a refused member never
  // enters the table.
  if (!inserted && it->second != info.id) {
    throw std::logic_error("dispatch table: " + info.name + " under two DISPIDs");
  }
  members_.push_back(Member{std::move(info), std::move(handler)});
}

HRESULT DispatchTableCore::GetIDOfName(std::string_view name, DispId& id) const {
  auto it = idsByLowerName_.find(LowerAscii(name));
  if (it == idsByLowerName_.end()) {
    id = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  id = it->second;
  return S_OK;
}

const DispatchTableCore::Member* DispatchTableCore::FindMember(DispId id, InvokeKind kind) const {
  for (const Member& m : members_) {
    // The pointer leads into members_ and holds only until the next Add, which may move the
    // elements.
    if (m.info.id == id && m.info.kind == kind) return &m;
  }
  return nullptr;
}

const MemberInfo* DispatchTableCore::Find(DispId id, InvokeKind kind) const {
  const Member* m = FindMember(id, kind);
  if (!m && kind == InvokeKind::Method) m = FindMember(id, InvokeKind::PropertyGet);
  return m ? &m->info : nullptr;
}

std::vector<MemberInfo> DispatchTableCore::Members() const {
  std::vector<MemberInfo> result;
  result.reserve(members_.size());
  for (const Member& m : members_) result.push_back(m.info);
  return result;
}

HRESULT DispatchTableCore::Invoke(void* self, DispId id, InvokeKind kind, std::vector<Variant>& args,
                                  Variant& result, ExcepInfo& excep, const std::string& source) const {
  // Cleared before the first return, so a failed lookup leaves nothing of an earlier call behind.
  excep = ExcepInfo{};
  result = Variant();
  const Member* member = FindMember(id, kind);
  // The fallback runs one way only: a PropertyGet call does not reach a method.
  if (!member && kind == InvokeKind::Method) member = FindMember(id, InvokeKind::PropertyGet);
  if (!member) {
    return Fail(excep, DISP_E_MEMBERNOTFOUND, "Member not found: DISPID " + std::to_string(id), source);
  }
  const MemberInfo& info = member->info;
  const std::vector<ParamInfo>& params = info.params;

  bool countOk = args.size() <= params.size();
  // Looks at the parameters the caller left off; each must be Out, so an InOut must be supplied.
  // For (In, Out, Out), one to three arguments pass, none fails at the In parameter, and four
  // exceed the list.
  for (size_t i = args.size(); countOk && i < params.size(); ++i) {
    countOk = params[i].direction == ParamDirection::Out;
  }
  if (!countOk) {
    return Fail(excep, DISP_E_BADPARAMCOUNT,
                info.name + " takes " + std::to_string(params.size()) + " arguments, not " +
                    std::to_string(args.size()),
                source);
  }
  // Adds empty slots for the parameters left off. From here on args and params match index for
  // index, which the loops below and DispatchCall::Out build on.
  args.resize(params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    if (params[i].direction == ParamDirection::Out) {
      // Drops whatever the caller had in the slot, so the handler starts from an empty one.
      args[i] = Variant();
      continue;
    }
    try {
      args[i] = Coerce(args[i], params[i].type);
    } catch (const EVariantTypeError&) {
      try {
        // Thrown and caught on the spot, to get the same code and wording as the typed reads of
        // DispatchCall.
        TypeMismatch(info, i, params[i].type);
      } catch (const ComError& e) {
        return Fail(excep, e.Code(), e.what(), source, static_cast<int>(i));
      }
    }
  }

  DispatchCall call(info, args, result);
  try {
    member->handler(self, call);
    return S_OK;
  } catch (...) {
    // Has to run inside this catch block because it rethrows the current exception. It leaves the
    // message in the thread's error info; GetErrorInfo takes it out for the description, and Fail
    // stores it again.
    const HRESULT code = HandleCurrentException(source);
    std::optional<ErrorInfo> taken = GetErrorInfo();
    // The handler may have set some outputs before it failed. They are emptied so the caller never
    // sees half a result; In arguments keep their converted values.
    result = Variant();
    for (size_t i = 0; i < params.size(); ++i) {
      if (params[i].direction != ParamDirection::In) args[i] = Variant();
    }
    return Fail(excep, code, taken ? taken->description : DefaultErrorText(code), source);
  }
}

// --- client helpers ------------------------------------------------------------

CallResult InvokeByName(IDispatch& object, std::string_view name, std::vector<Variant> args, InvokeKind kind) {
  DispId id = DISPID_UNKNOWN;
  if (Failed(object.GetIDOfName(name, id))) {
    throw ComError(DISP_E_UNKNOWNNAME, "Unknown name: " + std::string(name));
  }
  CallResult outcome;
  // The vector was taken by value, so the caller's own copy stays as it was and the filled slots
  // come back in the outcome.
  outcome.args = std::move(args);
  ExcepInfo excep;
  const HRESULT hr = object.Invoke(id, kind, outcome.args, outcome.result, excep);
  if (Failed(hr)) {
    // An object may fail without giving a description; the text then names the code.
    throw ComError(hr, excep.description.empty() ? DefaultErrorText(hr) : excep.description);
  }
  return outcome;
}

Variant GetProperty(IDispatch& object, std::string_view name) {
  return InvokeByName(object, name, {}, InvokeKind::PropertyGet).result;
}

void SetProperty(IDispatch& object, std::string_view name, Variant value) {
  std::vector<Variant> args;
  args.push_back(std::move(value));
  InvokeByName(object, name, std::move(args), InvokeKind::PropertyPut);
}

}  // namespace platform::com
