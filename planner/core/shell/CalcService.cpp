/*
 * Offers the calculation through two interchangeable classes, one calling a server object in this
 * process and one calling the same methods by name over a web connection. Both return the answer
 * as a Variant and report failure by an exception, so callers need not know which one they hold.
 * The argument order belongs to the server's methods and has to agree in both classes.
 * StandardCalculationFactory chooses between them by the local flag.
 */
#include "planner/core/shell/CalcService.h"

#include <utility>
#include <vector>

#include "languages/OnlineServer.h"
#include "platform/com/ErrorInfo.h"
#include "platform/remote/WebConnection.h"
#include "statics/service/ICalculation.h"

namespace planner {

using platform::Variant;
namespace com = platform::com;

namespace {

// Keeps one server object for its whole life and reuses it for each call. The server fills a local
// Variant through the out parameter, and Check runs before that value is returned, so a failed
// call raises instead of handing back an unfilled answer.
class InProcessCalculation final : public CalculationService {
 public:
  InProcessCalculation() : server_(statics::CoCalculation::Create()) {
    // The answers are read at once in this process: packing them would be work for nothing.
    if (auto form = server_.As<statics::ICalculationAnswerForm>()) form->SetPackedAnswers(false);
  }

  Variant calcAllPosibilities(const Variant& request, const CalcArguments& a) override {
    Variant value;
    Check(server_->calcAllPosibilities(request, a.isLocal, a.language, a.productLine, a.country, a.customer, &value));
    return value;
  }
  Variant createAllPendixPosibilities(const Variant& request, const CalcArguments& a) override {
    Variant value;
    Check(server_->createAllPendixPosibilities(request, a.isLocal, a.language, a.productLine, a.country, a.customer,
                                               &value));
    return value;
  }
  Variant CalcSingleConfiguration(const Variant& request, const Variant& konfigurationen,
                                  const CalcArguments& a) override {
    Variant value;
    // The order differs from the other two methods: product line comes before language, the local
    // flag follows them, and the country is not passed.
    Check(server_->CalcSingleConfiguration(request, konfigurationen, a.productLine, a.language, a.isLocal,
                                           a.customer, &value));
    return value;
  }

 private:
  // The server object goes along with the result code so that the exception can carry the server's
  // own message.
  void Check(com::HRESULT hr) { com::CheckResult(hr, server_.Get()); }

  com::ComPtr<statics::ICalculation> server_;
};

// Calls by name; the answer comes back in the slot of the out parameter,
// after the six arguments (seven for CalcSingleConfiguration).
class OnlineCalculation final : public CalculationService {
 public:
  explicit OnlineCalculation(std::string url) : url_(std::move(url)) {}

  Variant calcAllPosibilities(const Variant& request, const CalcArguments& a) override {
    return Call("calcAllPosibilities", {request, a.isLocal, a.language, a.productLine, a.country, a.customer});
  }
  Variant createAllPendixPosibilities(const Variant& request, const CalcArguments& a) override {
    return Call("createAllPendixPosibilities", {request, a.isLocal, a.language, a.productLine, a.country, a.customer});
  }
  Variant CalcSingleConfiguration(const Variant& request, const Variant& konfigurationen,
                                  const CalcArguments& a) override {
    return Call("CalcSingleConfiguration",
                {request, konfigurationen, a.productLine, a.language, a.isLocal, a.customer});
  }

 private:
  Variant Call(const char* method, std::vector<Variant> args) {
    // Taken before the arguments are moved away, because the vector's size can't be relied on
    // afterwards. The six inputs of calcAllPosibilities occupy indexes 0 to 5, so its answer is
    // expected at index 6.
    const size_t outSlot = args.size();
    // The connection is made for this call and closed with it, also when the call fails.
    const platform::remote::WebConnection connection(url_, statics::CLASS_Calculation);
    com::CallResult answer = connection.Call(method, std::move(args));
    // When the reply has no entry at that index, the call's plain return value is the answer.
    return answer.args.size() > outSlot ? std::move(answer.args[outSlot]) : std::move(answer.result);
  }

  std::string url_;
};

}  // namespace

std::unique_ptr<CalculationService> CreateInProcessCalculation() { return std::make_unique<InProcessCalculation>(); }

std::unique_ptr<CalculationService> CreateOnlineCalculation(std::string url) {
  return std::make_unique<OnlineCalculation>(std::move(url));
}

CalculationFactory StandardCalculationFactory() {
  // The server address is read each time an online service is made, not when the factory is, so a
  // later change of address reaches the next service.
  return [](bool local) -> std::unique_ptr<CalculationService> {
    if (local) return CreateInProcessCalculation();
    return CreateOnlineCalculation(languages::OnlineServerUrl());
  };
}

}  // namespace planner
