#pragma once
// The error kind (22, long only): an error record, always created as id 999
// "Fehler".

#include <cstdint>
#include <string>

#include "objectstore/PropertyObject.h"

// ===========================================================================
// Error (22, long only): an error record, always created as id 999 "Fehler".

class TPr_Error : public TPropertyObject {
 public:
  explicit TPr_Error(TUniversalObject* owner);

  int32_t ErrorInt1 = 0;
  uint8_t ErrorByte1 = 0;
  std::string ErrorText1;
  uint8_t ErrorByte2 = 0;
  int32_t ErrorInt2 = 0;
  std::string ErrorMessage;
  std::string ErrorText2;

  void Assign(const TPropertyObject& other) override;

 protected:
  std::string KindText() const override { return ErrorMessage; }
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;
};
