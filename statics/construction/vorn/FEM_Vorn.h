#pragma once
// Rail design of the Vorn line in five load combinations. Every column of rail
// strands becomes one continuous beam up the slope on roof-hook supports; the
// beam is built five times (one frame system per combination), solved, and the
// bar and support results become rail stress, rail deflection and hook
// utilisations on the roof zones and the configuration.
//
// Beam coordinates: a plan position y (mm up the slope, plan measure) becomes
// x = 2·B + (y / 1000) / cos α metres along the slope, B the number stored as
// the building width, so that no beam coordinate is negative.
//
// Units: frame model in m, kN, kN/m, kNm; sections in cm³ and cm⁴; plan
// positions in mm; utilisations are plain ratios (1.0 fully used).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "statics/frame/BereichsPruefung.h"
#include "statics/frame/StabSystem.h"

class TUniversalObject;
class TUniversalList;

namespace statics {

namespace fem_vorn {
inline constexpr int32_t kKombinationen = 5;
inline constexpr double kE = 70'000'000.0;        // kN/m²
inline constexpr double kIt = 6.5;                // cm⁴
inline constexpr double kEigengewicht = 0.01298;  // kN/m, self-weight of the rail
inline constexpr double kModulKgZuKN = 0.01;      // kN per kg of module
inline constexpr double kSigmaZul = 15.455;       // kN/cm²
inline constexpr double kHakenSchubKN = 2.04;
inline constexpr double kHakenZugKN = 2.62;
inline constexpr double kToleranzMM = 0.1;        // strand start against column and row
inline constexpr double kLagerVersatzMM = 30;     // supports below a strand start
inline constexpr double kLastVersatzMM = 60;      // load spans below a strand start
inline constexpr double kDreiSchienenAbMM = 750;  // module width along the eave above which 3 rails carry it
inline constexpr double kSuchschrittMM = 100;     // shift of the second and third zone search
inline constexpr int32_t kElementeProStab = 4;

// Message keys of failures that are not the frame analysis' own.
inline constexpr const char* kBereichNichtGefunden = "irsBereichNichtGefunden";
inline constexpr const char* kNeigungUngueltig = "irsNeigungUngueltig";
inline constexpr const char* kQuerschnittUngueltig = "irsQuerschnittUngueltig";
inline constexpr const char* kEingabenUnvollstaendig = "irsEingabenUnvollstaendig";
}  // namespace fem_vorn

// Factors of one load combination on dead load, snow, wind pressure and wind suction.
struct TLastfaktoren {
  double G = 0;
  double S = 0;
  double Wp = 0;
  double Ws = 0;
};

// The factors of combination 1 to 5 (all 0 for any other number). The snow
// factor of combination 3 is 1.05 above 1000 m of site altitude (the altitude
// truncated to whole metres), else 0.75.
TLastfaktoren GetLastfaktoren(int32_t kombination, double gelaendehoehe);

// Rails that carry one module: 3 when its extent along the eave exceeds 750 mm, else 2.
int32_t SchienenProModul(double modulMassHorizontalMM);

// Hook utilisations from the reactions of one support (kN).
double HakenSchub(double rx, double ry);  // √(Rx² + Ry²) / 2.04
double HakenZug(double rz);               // |Rz| / 2.62

// The five frame systems of one column, filled and solved together.
class TFEMBemessung {
 public:
  explicit TFEMBemessung(int32_t elementsPerBar);

  // The system of combination k (1 to 5); nil for any other k.
  TStatikSystem* GetSystem(int32_t k) const;

  void AddSupport(bool FixX, bool FixY, double X, double Y, double Z, bool FixZ, bool FixRotX, bool FixRotY,
                  bool FixRotZ);
  // A bar between two supports in every system, with its self-weight as a
  // line load along it (pitch in degrees).
  void AddBar(int32_t startSupport, int32_t endSupport, double E, double It, double Iy, double Iz, double pitchDeg,
              double selfWeight, const TReleaseSet& startReleases, const TReleaseSet& endReleases);
  // One load span from X1 to X2 in every system with its combination's
  // factors; line loads G, S, Wp, Ws in kN/m, shared by the rails of a module.
  void SetzeLastfaktoren(double gelaendehoehe, double X1, double X2, double G, double S, double Wp, double Ws,
                         double pitchDeg, int32_t railsPerModule);

  // Decomposes combination 1 once and hands the decomposed matrix to the
  // other four, then solves all five. Ok is false with the message key when
  // the decomposition or any combination's solution fails.
  void SolveAll(bool& Ok, std::string& Message);

  // Largest value over the five systems and its combination (0 when none is
  // positive); a later combination wins only when strictly greater.
  double MaxMy(int32_t& k) const;
  double MaxMz(int32_t& k) const;
  double MaxDeflection(int32_t& k, double D1, double D2, double D3, double L1, double L2) const;

 private:
  template <class Value>
  double Largest(int32_t& k, Value value) const;

  std::array<std::unique_ptr<TStatikSystem>, fem_vorn::kKombinationen> systems_;
};

// Even-odd test of a whole-millimetre point against a polygon.
bool PointInPolygon(TGanzPunkt punkt, const std::vector<TGanzPunkt>& polygon);

// The first zone of the list whose outline (corners truncated to whole mm)
// holds the point; failing that, the point shifted by (+100, −100) and then
// by (−100, +100) mm; nil when none of the three holds it.
TUniversalObject* FindZoneOfPoint(TGanzPunkt punkt, const TUniversalList* zones);
TUniversalObject* FindZoneOfPoint(TGanzPunkt punkt, const TUniversalObject* konfiguration);

// A plan position in mm truncated toward zero (kept within the 32-bit range).
int32_t TruncMM(double mm);

// What DesignRailSystemFEM reports besides what it writes.
struct TRailDesignResult {
  bool Designed = false;  // the inputs were complete and the columns were built
  bool Proved = false;    // every column was solved and every zone found
  std::string Message;    // message key of the first failure
  int32_t Columns = 0;
};

// The inputs of one column, read once per configuration.
struct TRailColumnInput {
  double B = 0;          // building width as a number
  double CosA = 1;
  double PitchDeg = 0;
  double V = 0;          // module extent up the slope, mm
  double H = 0;          // module extent along the eave, mm
  double G = 0;          // dead line load, kN/m (negative)
  double S = 0;          // snow line load, kN/m (negative)
  double Ct = 0;         // topography coefficient
  double Q = 0;          // velocity pressure, kN/m²
  double Gelaendehoehe = 0;  // m, whole metres
  int32_t Rails = 2;
  bool TwoSupports = false;  // flag 5061
  double Iy = 0;
  double Iz = 0;
  double Wy = 0;
  double Wz = 0;
  double D = 300;
  const TUniversalObject* Strands = nullptr;  // "Schienen"
  const TUniversalList* Zones = nullptr;

  double BeamX(double planY) const;  // m
  double PlanY(double beamX) const;  // mm
};

// Builds the five systems of the column at X (mm) over the row starts ys
// (ascending); nil with the message key when a strand end lies in no zone.
std::unique_ptr<TFEMBemessung> BuildRailColumn(const TRailColumnInput& input, double columnX,
                                               const std::vector<double>& ys, std::string& message);

// Proves the rails of a Vorn configuration and writes the utilisations onto
// its zones and the configuration, then the proof flags and proof state.
// A configuration whose design could not be completed is left not proved.
TRailDesignResult DesignRailSystemFEM(TUniversalObject* konfiguration, TUniversalObject* lasten,
                                      const TUniversalObject* haus, const TUniversalObject* exponiert);

}  // namespace statics
