#pragma once
// The calculation service as the planner calls it: the in-process server
// object of class Calculation (through the class registry) in local mode, or
// the same class online through the endpoint's web connection. Every call
// either answers an object-store Variant or raises with the service's message,
// which the planner shows unchanged.
//
// One object serves one caller: the calculation action takes one for its
// call, and each configuration worker thread creates its own and reuses it
// for its whole slice.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Variant.h"

namespace planner {

// The integers every call passes besides the request.
struct CalcArguments {
  int32_t isLocal = 1;   // 1 local, 0 online
  int32_t language = 0;  // 0 to 4
  int32_t productLine = 0;
  int32_t country = 0;
  int32_t customer = 1;  // the customer code, always 1
};

class CalculationService {
 public:
  virtual ~CalculationService() = default;
  virtual platform::Variant calcAllPosibilities(const platform::Variant& request, const CalcArguments& args) = 0;
  virtual platform::Variant createAllPendixPosibilities(const platform::Variant& request,
                                                        const CalcArguments& args) = 0;
  // `konfigurationen`: a list with exactly one configuration.
  virtual platform::Variant CalcSingleConfiguration(const platform::Variant& request,
                                                    const platform::Variant& konfigurationen,
                                                    const CalcArguments& args) = 0;
};

// Makes a service object for local (true) or online (false) calls; may raise
// when the server cannot be created.
using CalculationFactory = std::function<std::unique_ptr<CalculationService>(bool local)>;

// The server object of this process: created through the class registry,
// raising with the registry's text when the class is not registered.
std::unique_ptr<CalculationService> CreateInProcessCalculation();
// The class Calculation at the endpoint `url` (scheme, host and
// "/Scripts/httpsrvr.dll"). The connection lives for one call.
std::unique_ptr<CalculationService> CreateOnlineCalculation(std::string url);
// In-process when local, else online at the configured online server.
CalculationFactory StandardCalculationFactory();

}  // namespace planner
