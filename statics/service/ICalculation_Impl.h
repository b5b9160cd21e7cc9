#pragma once
// TCalculation: the calculation server object. Each call builds its own
// lists from its arguments, computes, serialises its answer and frees the
// rest; nothing survives a call, so one object per call or per worker thread
// is the rule and objects never share data. The two XML documents keep the
// last XML request and result until the next XML call replaces them.
//
// Unknown product-line codes are not errors and answer an empty or unchanged
// result.

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "objectstore/UniList.h"
#include "platform/com/DispatchObject.h"
#include "statics/model/ObjectListVariant.h"
#include "statics/service/ICalculation.h"
#include "statics/service/PendixRoad.h"

namespace statics {

struct TPendixArtikel;

class TCalculation final : public platform::com::DispatchObject<TCalculation, ICalculation> {
 public:
  HRESULT calcAllPosibilities(const platform::Variant& ParamList, int32_t IsLocal, int32_t Language,
                              int32_t BefSystem, int32_t Land, int32_t Costumer, platform::Variant* Value) override;
  HRESULT calcAllPosibilitiesByParamString(const std::string& ParamString, std::string* Value) override;
  HRESULT calcSlDEU(int32_t Zone, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung,
                    double* Value) override;
  HRESULT calcWlDEU(int32_t Zone, int32_t Gebaeudehoehe, double* Value) override;
  HRESULT calcAlDEU(int32_t Zone, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung,
                    double* Value) override;
  HRESULT calcSlDEUbyZIP(const std::string& ZIP, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung,
                         double* Value) override;
  HRESULT calcWlDEUbyZIP(const std::string& ZIP, int32_t Gebaeudehoehe, double* Value) override;
  HRESULT calcAlDEUbyZIP(const std::string& ZIP, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung,
                         double* Value) override;
  HRESULT getAllItems(std::string* Value) override;
  HRESULT getQAdapter(int32_t Modulausrichtung, std::string* Value) override;
  HRESULT getQBleche(int32_t Position, std::string* Value) override;
  HRESULT CalcSingleConfiguration(const platform::Variant& ParamList, const platform::Variant& Konfigurationen,
                                  int32_t BefestigungsSystem, int32_t Language, int32_t IsLocal,
                                  int32_t Artikelzugehoerigkeit, platform::Variant* Value) override;
  HRESULT createAllPendixPosibilities(const platform::Variant& ParamList, int32_t IsLocal, int32_t Language,
                                      int32_t BefSystem, int32_t Land, int32_t Customer,
                                      platform::Variant* Value) override;
  HRESULT calcAllPosibilitiesByParamstringAsProjectfile(const std::string& ParamString,
                                                        platform::Variant* Value) override;

  static const platform::com::DispatchTable<TCalculation>& Dispatch();

  // Also hands out ICalculationAnswerForm.
  HRESULT QueryInterface(const platform::com::IID& iid, void** out) override;

 protected:
  std::string ErrorSource() const override { return kCalculationProgId; }

 private:
  // calcAllPosibilities on a request list, which it leaves as it is: the
  // request check and every road work on copies of their own. Nil for a
  // product line without a road; a failure raises with its message.
  // `fertig`, when given, gets every configuration of the answer once it is
  // complete, in list order (the Pendix road as soon as each is calculated).
  std::unique_ptr<TUniversalList> CalcAll(const TUniversalList& request, int32_t IsLocal, int32_t Language,
                                          int32_t BefSystem, int32_t Land, int32_t Costumer,
                                          const TKonfigurationFertig& fertig = nullptr);
  // As CalcAll on a request the caller gives up (`aufgegeben`, the same list
  // as `request`, or nil to keep it): the Pendix road then works on it in
  // place instead of on a copy of every module.
  std::unique_ptr<TUniversalList> CalcAllOn(const TUniversalList& request, TUniversalList* aufgegeben,
                                            int32_t IsLocal, int32_t Language, int32_t BefSystem, int32_t Land,
                                            int32_t Costumer, const TKonfigurationFertig& fertig);
  // calcAllPosibilities as the XML methods call it: product files, customer
  // group 1; with `fertig` the request is used up; a failure raises with its message.
  std::unique_ptr<TUniversalList> CalcForXmlRequest(TUniversalList& request, int32_t Language,
                                                    int32_t BefSystem, int32_t Land,
                                                    const TKonfigurationFertig& fertig);

  // The object-store answer of a call, packed unless the caller asked otherwise.
  platform::Variant Answer(TUniversalList& list) const { return SaveObjectList(list, packedAnswers_); }

  // ICalculationAnswerForm of this object: its references are the object's.
  class AnswerForm final : public ICalculationAnswerForm {
   public:
    explicit AnswerForm(TCalculation& owner) : owner_(owner) {}
    HRESULT QueryInterface(const platform::com::IID& iid, void** out) override {
      return owner_.QueryInterface(iid, out);
    }
    uint32_t AddRef() override { return owner_.AddRef(); }
    uint32_t Release() override { return owner_.Release(); }
    HRESULT SetPackedAnswers(bool packed) override {
      owner_.packedAnswers_ = packed;
      return platform::com::S_OK;
    }

   private:
    TCalculation& owner_;
  };
  AnswerForm answerForm_{*this};
  bool packedAnswers_ = true;

  // The last XML request and the last result document; each XML call replaces them.
  pugi::xml_document XMLParameter;
  pugi::xml_document XMLErgebnis;

  // The Pendix configurations of a request, checked and without parts lists;
  // worked out on `aufgegeben` when given, else on a copy of the request.
  std::unique_ptr<TUniversalList> EnumeratePendixConfigurations(const TUniversalList& request, int32_t IsLocal,
                                                                int32_t Language, int32_t BefSystem, int32_t Land,
                                                                int32_t Customer,
                                                                const TKonfigurationFertig& geprueft = nullptr,
                                                                TUniversalList* aufgegeben = nullptr);
  // The Pendix configurations, each completed with construction and parts list.
  // With `fertig`, each configuration is completed as soon as it is checked
  // and then handed on, before the next one is made.
  std::unique_ptr<TUniversalList> CalcAllPendixConfigurations(const TUniversalList& request, int32_t IsLocal,
                                                              int32_t Language, int32_t BefSystem, int32_t Land,
                                                              int32_t Costumer, const TKonfigurationFertig& fertig,
                                                              TUniversalList* aufgegeben);
  // The article lists with which the configurations of a request are completed.
  std::shared_ptr<const TPendixArtikel> PendixArticlesFor(TUniversalObject* haus, double rahmenhoehe,
                                                          int32_t IsLocal, int32_t Artikelzugehoerigkeit);
  // Completes the first `anzahl` configurations of the list for the request's house.
  void CompletePendixConfigurations(TUniversalList& request, TUniversalList& konfigurationen, int32_t anzahl,
                                    int32_t Language, int32_t IsLocal, int32_t Artikelzugehoerigkeit);
};

// The request list of a Variant: house, loads, planning and exposure at
// positions 0 to 3. A Variant the object store cannot read, or a list with
// fewer than four sections, raises with the reason.
std::unique_ptr<TUniversalList> LoadRequestList(const platform::Variant& ParamList);
// A copy of a request list held in memory, checked the same way.
std::unique_ptr<TUniversalList> CopyRequestList(const TUniversalList& request);

}  // namespace statics
