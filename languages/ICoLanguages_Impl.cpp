/*
 * Serves one language's text table per call. Each getResUL_ method passes its fill routine to
 * GetResUL, which builds a TLangList, converts it to a Variant and moves that to the caller. Calls
 * through the dispatch table end in the same methods, by way of a local Variant.
 */
#include "languages/ICoLanguages_Impl.h"

#include "languages/ResLang.h"

namespace languages {

using platform::Variant;
using namespace platform::com;

HRESULT TCoLanguages::GetResUL(Variant* LangUL, FillRoutine fill) {
  if (!LangUL) return E_POINTER;
  *LangUL = Variant();
  const HRESULT result = Safe([&] {
    building_ = std::make_unique<TLangList>();
    fill(*building_);
    // The caller's Variant is assigned last, so an exception from the fill or the conversion
    // leaves it empty.
    Variant table = building_->ToVariant();
    building_.reset();
    *LangUL = std::move(table);
  });
  // After an exception the reset above was skipped; this one frees the partly filled list.
  building_.reset();
  return result;
}

HRESULT TCoLanguages::getResUL_DEU(Variant* LangUL) { return GetResUL(LangUL, FillLangList_DEU); }
HRESULT TCoLanguages::getResUL_ENG(Variant* LangUL) { return GetResUL(LangUL, FillLangList_ENG); }
HRESULT TCoLanguages::getResUL_ESP(Variant* LangUL) { return GetResUL(LangUL, FillLangList_ESP); }
HRESULT TCoLanguages::getResUL_ITA(Variant* LangUL) { return GetResUL(LangUL, FillLangList_ITA); }
HRESULT TCoLanguages::getResUL_FRA(Variant* LangUL) { return GetResUL(LangUL, FillLangList_FRA); }

const DispatchTable<TCoLanguages>& TCoLanguages::Dispatch() {
  static const DispatchTable<TCoLanguages> table = [] {
    using Method = HRESULT (TCoLanguages::*)(Variant*);
    struct Member {
      const char* name;
      DispId id;
      Method method;
    };
    const Member members[] = {
        {"getResUL_DEU", 301, &TCoLanguages::getResUL_DEU}, {"getResUL_ENG", 302, &TCoLanguages::getResUL_ENG},
        {"getResUL_ESP", 303, &TCoLanguages::getResUL_ESP}, {"getResUL_ITA", 304, &TCoLanguages::getResUL_ITA},
        {"getResUL_FRA", 305, &TCoLanguages::getResUL_FRA},
    };
    DispatchTable<TCoLanguages> t;
    for (const Member& m : members) {
      // The method pointer is captured by value because members is gone once the initializer
      // returns, while the handlers live on in the static table.
      t.Method(m.name, m.id, {{"LangUL", ParamType::Variant, ParamDirection::Out}},
               [method = m.method](TCoLanguages& self, DispatchCall& call) {
                 Variant table;
                 CheckResult((self.*method)(&table));
                 call.Out(0) = std::move(table);
               });
    }
    return t;
  }();
  return table;
}

}  // namespace languages
