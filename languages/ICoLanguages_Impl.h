#pragma once
// TCoLanguages: the server object of the language texts server. Every call
// builds its table afresh, converts it and frees it; nothing survives a call.

#include <memory>
#include <string>

#include "languages/ICoLanguages.h"
#include "languages/LangList.h"
#include "platform/com/DispatchObject.h"

namespace languages {

using FillRoutine = void (*)(TLangList&);

class TCoLanguages final : public platform::com::DispatchObject<TCoLanguages, ICoLanguages> {
 public:
  HRESULT getResUL_DEU(platform::Variant* LangUL) override;
  HRESULT getResUL_ENG(platform::Variant* LangUL) override;
  HRESULT getResUL_ESP(platform::Variant* LangUL) override;
  HRESULT getResUL_FRA(platform::Variant* LangUL) override;
  HRESULT getResUL_ITA(platform::Variant* LangUL) override;

  // What each getResUL_ method runs with its language's fill routine: the out
  // Variant is emptied, then receives the table; a failure of the fill (a
  // repeated id) returns a failing HRESULT with the message as error info and
  // leaves it empty.
  HRESULT GetResUL(platform::Variant* LangUL, FillRoutine fill);

  static const platform::com::DispatchTable<TCoLanguages>& Dispatch();

 protected:
  std::string ErrorSource() const override { return kCoLanguagesProgId; }

 private:
  // The list a call is building; empty between calls.
  std::unique_ptr<TLangList> building_;
};

}  // namespace languages
