#pragma once
// The frame model of the rail design: supports on which bars run from support
// to support, line and point loads on the bars, and the finite-element mesh
// (nodes and beam elements) that the system derives from them for the
// analysis. One TStatikSystem owns every object of its model.
//
// Units: coordinates and lengths in m, modulus of elasticity in kN/m², areas in
// cm², second moments of area and the torsion constant in cm⁴, line loads in
// kN/m, forces in kN, moments in kNm, displacements in m, rotations in radians.
// Node degrees of freedom are (ux, uy, uz, rx, ry, rz).
//
// Errors of the analysis are returned as untranslated message keys beginning
// "irs"; the caller shows or translates them.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cad/geom/CADUtilities.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/SkylineMatrix.h"
#include "statics/frame/ResultGrid.h"

namespace statics {

using cad::TPoint3D;

class TStatikSystem;
class TStab;
class TFLast;
class TPLast;

class TCustomGraphic {
 public:
  virtual ~TCustomGraphic() = default;
  // 0-based position in the owning list; the system keeps it equal to that position.
  std::int32_t Index = 0;
  TStatikSystem* System = nullptr;  // borrowed
};

class TCustomPoint : public TCustomGraphic {
 public:
  virtual TPoint3D GetPoint() const { return p1_; }
  virtual void SetPoint(const TPoint3D& p) { p1_ = p; }
  virtual double GetX() const { return p1_.X; }
  virtual double GetY() const { return p1_.Y; }
  virtual double GetZ() const { return p1_.Z; }
  virtual void SetX(double x) { p1_.X = x; }
  virtual void SetY(double y) { p1_.Y = y; }
  virtual void SetZ(double z) { p1_.Z = z; }

 protected:
  TPoint3D p1_;
};

// A point with six fixity flags and one matrix row whose meaning the subclass gives.
class TCustomMovable : public TCustomPoint {
 public:
  bool FixRotX() const { return fixRotX_; }
  bool FixRotY() const { return fixRotY_; }
  bool FixRotZ() const { return fixRotZ_; }
  bool FixX() const { return fixX_; }
  bool FixY() const { return fixY_; }
  bool FixZ() const { return fixZ_; }
  virtual void SetFixRotX(bool value) = 0;
  virtual void SetFixRotY(bool value) = 0;
  virtual void SetFixRotZ(bool value) = 0;
  virtual void SetFixX(bool value) = 0;
  virtual void SetFixY(bool value) = 0;
  virtual void SetFixZ(bool value) = 0;

 protected:
  TMatrix values_;
  bool fixRotX_ = false;
  bool fixRotY_ = false;
  bool fixRotZ_ = false;
  bool fixX_ = false;
  bool fixY_ = false;
  bool fixZ_ = false;
};

// A support. By default it holds translation along Y and Z and rotation about
// X and Z; a clamped support (rotation about Y held) cannot be freed in X or Z.
class TLager : public TCustomMovable {
 public:
  TLager(TStatikSystem* system, const TPoint3D& point);

  // Force along X, Y, Z and moment about X, Y, Z that the structure exerts on
  // the support, global axes (a beam loaded downwards gives negative Z).
  TMatrix& Reactions() { return values_; }
  const TMatrix& Reactions() const { return values_; }
  double GetReactionX() const { return values_.GetValue(1, 1); }
  double GetReactionY() const { return values_.GetValue(1, 2); }
  double GetReactionZ() const { return values_.GetValue(1, 3); }

  // Moves the support and keeps the system's supports ordered by X.
  void SetX(double x) override;
  void SetFixRotX(bool value) override;
  void SetFixRotY(bool value) override;
  void SetFixRotZ(bool value) override;
  void SetFixX(bool value) override;
  void SetFixY(bool value) override;
  void SetFixZ(bool value) override;

  // Count of supports in the system before this one was created, plus 1.
  std::int32_t Number = 0;

 private:
  friend class TStatikSystem;
  void StoreX(double x) { p1_.X = x; }
};

// A finite-element node; Freedoms holds 1.0 for a free and 0.0 for a held DOF.
class TKnoten : public TCustomMovable {
 public:
  TKnoten(TStatikSystem* system, const TPoint3D& point);

  TMatrix& Freedoms() { return values_; }
  const TMatrix& Freedoms() const { return values_; }
  // Moves the node and the ends of the elements on either side of it.
  void SetX(double x) override;
  void SetFixRotX(bool value) override;
  void SetFixRotY(bool value) override;
  void SetFixRotZ(bool value) override;
  void SetFixX(bool value) override;
  void SetFixY(bool value) override;
  void SetFixZ(bool value) override;

  bool IsSupport = false;

 private:
  friend class TStatikSystem;
  // Back to the state of a new node at the point: every DOF free.
  void Renew(const TPoint3D& point);
};

class TCustomSecondPoint : public TCustomPoint {
 public:
  virtual TPoint3D GetPoint2() const { return p2_; }
  virtual void SetPoint2(const TPoint3D& p) { p2_ = p; }
  virtual double GetX2() const { return p2_.X; }
  virtual double GetY2() const { return p2_.Y; }
  virtual double GetZ2() const { return p2_.Z; }
  virtual void SetX2(double x) { p2_.X = x; }
  virtual void SetY2(double y) { p2_.Y = y; }
  virtual void SetZ2(double z) { p2_.Z = z; }

 protected:
  TPoint3D p2_;
};

// Local DOF numbers 1 to 6 hinged at a bar end.
using TReleaseSet = std::set<std::int32_t>;

// Extreme internal forces and displacements of a bar, positions in m from its start.
struct TBarExtremes {
  double MaxN = 0, MaxNPos = 0, MinN = 0, MinNPos = 0;
  double MaxVz = 0, MaxVzPos = 0, MaxVy = 0;
  double MaxMy = 0, MaxMyPos = 0, MinMy = 0, MinMyPos = 0;
  double MaxMz = 0, MinMz = 0;
  double MaxDeflectionZ = 0, MaxDeflectionZPos = 0, MaxDeflectionY = 0, MaxDeflectionYPos = 0;
};

// A beam element from P1 to P2; local x runs from P1 to P2.
class TElement : public TCustomSecondPoint {
 public:
  TElement(TStatikSystem* system, const TPoint3D& p1, const TPoint3D& p2, std::int32_t startNode,
           std::int32_t endNode, TStab* bar, std::int32_t index);

  std::int32_t StartNode = 0;
  std::int32_t EndNode = 0;
  TStab* Stab = nullptr;  // borrowed
  std::string Name;
  double Length = 0;  // m, bar length / element count
  // Local equivalent nodal loads of all loads on the element (1 x 12).
  TMatrix FixedEndForces{1, 12};
  // Load events, one column each (8 rows); absent until a load touches the element.
  std::unique_ptr<TMatrix> LoadTable;
  std::unique_ptr<TMatrix> LocalStiffness;   // condensed, 12 x 12
  std::unique_ptr<TMatrix> GlobalStiffness;  // condensed, 12 x 12
  // Internal forces along the element, one column per evaluation point (7 rows).
  std::unique_ptr<TMatrix> ResultTable;

  bool IsFirstOfBar() const;
  bool IsLastOfBar() const;
  // Condensed local and global stiffness (end releases applied).
  const TMatrix& ComputeStiffness();
  // Adds the load's equivalent nodal loads to FixedEndForces and returns them in
  // global axes in work (1 x 12); records the load's two events.
  void AddLineLoad(TFLast& load, TMatrix& work);
  // The same for a point load, for the event column that FindElement appended.
  void AddPointLoad(const TPLast& load, TMatrix& work);
  // End forces, reactions, bar displacements, result table and extremes from the
  // element's global displacement row (1 x 12).
  void ComputeEndForces(const TMatrix& displacements);
  void UpdateExtremes();
  // Sorts the load events by position.
  void SortLoadTable();

 private:
  // Applies the end releases to a local load row, as ComputeStiffness does to the stiffness.
  void CondenseLoads(TMatrix& fe) const;
  std::vector<std::int32_t> ReleasedDofs() const;
  // Intensities or forces in global axes turned into the bar's local axes.
  TPoint3D ToLocal(const TPoint3D& global) const;
  // Local load row (1 x 12) turned into global axes.
  void ToGlobal(const TMatrix& local, TMatrix& global) const;
  TMatrix& EnsureLoadTable();

  friend class TStatikSystem;
  // Back to the state of a new element of the mesh, keeping its stiffness
  // matrices, which the system reuses while the model's stiffness is unchanged.
  void Renew(const TPoint3D& p1, const TPoint3D& p2, std::int32_t startNode, std::int32_t endNode, TStab* bar);
};

// A bar from support StartSupport to support EndSupport; its points are always
// those of the two supports.
class TStab : public TCustomSecondPoint {
 public:
  TStab(TStatikSystem* system, std::int32_t index);

  TPoint3D GetPoint() const override;
  TPoint3D GetPoint2() const override;
  double GetX() const override { return GetPoint().X; }
  double GetY() const override { return GetPoint().Y; }
  double GetZ() const override { return GetPoint().Z; }
  double GetX2() const override { return GetPoint2().X; }
  double GetY2() const override { return GetPoint2().Y; }
  double GetZ2() const override { return GetPoint2().Z; }

  std::int32_t StartSupport = 0;
  std::int32_t EndSupport = 0;
  std::string Name;

  double E() const { return e_; }
  double A() const { return a_; }
  double Iy() const { return iy_; }
  double Iz() const { return iz_; }
  double It() const { return it_; }
  double ThermalExpansion() const { return thermalExpansion_; }
  void SetE(double value);
  void SetA(double value) { a_ = value; }
  void SetIy(double value);
  void SetIz(double value);
  void SetIt(double value);
  void SetThermalExpansion(double value) { thermalExpansion_ = value; }
  void CopySectionFrom(const TStab& other);

  TReleaseSet StartReleases;
  TReleaseSet EndReleases;
  std::int32_t FirstElement = 0;
  std::int32_t ElementCount = 0;
  double Length = 0;  // m
  double Angle = 0;   // degrees; 0 for a bar along X

  TMatrix LocalStiffness;         // element stiffness, local, 12 x 12
  TMatrix GlobalStiffness;        // T K T^-1
  TMatrix Transformation;         // T: columns are the local axes in global coordinates
  TMatrix InverseTransformation;  // T^-1
  // 7 x (ElementCount + 1): position, then ux, uy, uz, rx, ry, rz (local) per node.
  TMatrix Displacements;
  TBarExtremes Extremes;

  // Length, element count, displacement table and transformation; returns the element count.
  std::int32_t Prepare();
  double GetLength();
  const TMatrix& BuildLocalStiffness();
  void BuildTransformation();
  // Both matrices of the last BuildTransformation are diagonal (a bar along
  // the X axis): rows are turned without the general product.
  bool DiagonalTransformation() const { return diagonalTransformation_; }
  // Signed local z (y) displacement of largest magnitude; its position is recorded.
  double GetMaxDeflectionZ();
  double GetMaxDeflectionY();

 private:
  double e_ = 210'000'000.0;
  double a_ = 10.0;
  double iy_ = 50'000.0;
  double iz_ = 50'000.0;
  double it_ = 50'000.0;
  double thermalExpansion_ = 1.2e-5;
  bool diagonalTransformation_ = false;
};

// Base of the loads: P1 and P2.
class TCustomLast : public TCustomSecondPoint {
 public:
  virtual void Assign(const TCustomLast& other);
};

// A line load from P1 to P2, intensities in kN/m in global axes.
class TFLast : public TCustomLast {
 public:
  double QxStart() const { return qxStart_; }
  double QyStart() const { return qyStart_; }
  double QzStart() const { return qzStart_; }
  double QxEnd() const { return qxEnd_; }
  double QyEnd() const { return qyEnd_; }
  double QzEnd() const { return qzEnd_; }
  void SetQxStart(double v) { qxStart_ = v; }
  void SetQyStart(double v) { qyStart_ = v; }
  void SetQzStart(double v) { qzStart_ = v; }
  void SetQxEnd(double v) { qxEnd_ = v; }
  void SetQyEnd(double v) { qyEnd_ = v; }
  void SetQzEnd(double v) { qzEnd_ = v; }
  // arctan((QzEnd - QzStart) / load length), radians; 0 for a load of no length.
  double Slope() const { return slope_; }
  void UpdateSlope();
  void Assign(const TCustomLast& other) override;

 private:
  double qxStart_ = 0, qyStart_ = 0, qzStart_ = 0.1;
  double qxEnd_ = 0, qyEnd_ = 0, qzEnd_ = 0.1;
  double slope_ = 0;
};

// A concentrated load at P1; the force (kN, global) is held in P2 and in Force.
// The axial force acts with the lever Eccentricity (m, measured along -z) and
// adds the moment Fx x Eccentricity.
class TPLast : public TCustomLast {
 public:
  // Creates a point load and inserts it into the system's point loads at the position.
  static TPLast* Create(TStatikSystem& system, std::int32_t position);
  TPLast() = default;

  const TMatrix& Force() const { return force_; }
  double Fx() const { return p2_.X; }
  double Fy() const { return p2_.Y; }
  double Fz() const { return p2_.Z; }
  void SetFx(double v);
  void SetFy(double v);
  void SetFz(double v);
  double NonNegativeValue() const { return nonNegative_; }
  // A negative value is stored as 0.
  void SetNonNegativeValue(double v) { nonNegative_ = v < 0 ? 0 : v; }
  void Assign(const TCustomLast& other) override;

  std::int32_t Number = -1;
  double Eccentricity = 0;

 private:
  TMatrix force_{1, 3};
  double nonNegative_ = 0;
};

// A load record over the X range P1..P2; located on the elements, no nodal load.
class TTLast : public TCustomLast {
 public:
  static TTLast* Create(TStatikSystem& system, std::int32_t position);
  void Assign(const TCustomLast& other) override;

  double Value1 = 0;
  double Value2 = 0;
  std::int32_t IntValue = 0;
};

class TStatikSystem {
 public:
  TStatikSystem();
  ~TStatikSystem();
  TStatikSystem(const TStatikSystem&) = delete;
  TStatikSystem& operator=(const TStatikSystem&) = delete;

  // Empties elements, nodes, point loads, line loads, third-kind loads, bars and supports.
  void Clear();

  // ---- building the model (each returns null when refused or failed) ----
  // Refuses a node at X < 0.
  TKnoten* AddKnoten(double x, double y, double z);
  bool InsertLager(std::int32_t position, double x, double y, double z);
  TLager* AddLager(double x, double y, double z);
  TStab* AddStab(std::int32_t startSupport, std::int32_t endSupport, std::int32_t position);
  TElement* AddElement(const TPoint3D& p1, const TPoint3D& p2, std::int32_t startNode, std::int32_t endNode,
                       TStab* bar);
  // A line load from (x1, 0, 0) to (x2, 0, 0).
  TFLast* AddFLast(double x1, double x2);
  void SetLager(std::int32_t position, std::unique_ptr<TLager> support);
  bool DeleteLager(std::int32_t position);
  bool DeleteStab(std::int32_t position);

  TLager* GetLager(std::int32_t position) const;
  TStab* GetStab(std::int32_t position) const;
  TElement* GetElement(std::int32_t position) const;
  TKnoten* GetKnoten(std::int32_t position) const;
  TFLast* GetFLast(std::int32_t position) const;
  TPLast* GetPLast(std::int32_t position) const;
  TTLast* GetTLast(std::int32_t position) const;
  std::int32_t LagerCount() const { return static_cast<std::int32_t>(lagers_.size()); }
  std::int32_t StabCount() const { return static_cast<std::int32_t>(stabs_.size()); }
  std::int32_t KnotenCount() const { return static_cast<std::int32_t>(knoten_.size()); }
  std::int32_t ElementCount() const { return static_cast<std::int32_t>(elements_.size()); }
  std::int32_t FLastCount() const { return static_cast<std::int32_t>(flasts_.size()); }
  std::int32_t PLastCount() const { return static_cast<std::int32_t>(plasts_.size()); }
  std::int32_t TLastCount() const { return static_cast<std::int32_t>(tlasts_.size()); }

  // ---- mesh and assembly ----
  // Index of the first element whose segment holds the point (see the .cpp);
  // -1 when none qualifies.
  std::int32_t FindElement(const TPoint3D& point, std::int32_t loadIndex, std::int32_t skip, bool addEvent);
  std::int32_t FindElementAtX(double x) const;
  // DOF := 6 and BuildStiffness; Msg := "irsErrorSystemMatrix" when no system matrix results.
  void BuildSystemMatrix(bool& ok, std::string& msg);
  // Mesh and system stiffness; null when the model cannot be meshed or its
  // stiffness would not fit the envelope's bound. The unknowns are numbered
  // along the structure (reverse Cuthill-McKee over the nodes), so storage and
  // work grow linearly with a rail's length.
  TSkylineMatrix* BuildStiffness();
  // Equivalent nodal loads of all loads into the load vector; false with the
  // message key when a load lies on no element.
  bool Assemble(std::string& msg);
  const TMatrix& UpdateFreedoms();
  // Three restraints in the XZ plane, one of them along X.
  bool CheckXZPlane(std::string& msg) const;

  // ---- solution ----
  void Decompose(bool& ok, std::string& msg);
  void Solve(TResultGrid* results, bool& ok, std::string& msg);
  // Largest bar maximum My (>= 0); 0 with no bars or before a solution.
  double GetMaxMy();
  // Largest magnitude of the bars' maximum Mz.
  double GetMaxMz() const;
  double MaxMyPosition() const { return maxMyPosition_; }

  // Takes over the decomposed system matrix of a system with the same supports and bars.
  void SetDecomposedSystemMatrix(const TSkylineMatrix& decomposed);

  // All DOFs after BuildStiffness; the free DOFs, decomposed, after Decompose.
  const TSkylineMatrix* SystemMatrix() const { return systemMatrix_.get(); }
  const TMatrix& LoadVector() const { return loadVector_; }
  const TMatrix& DisplacementVector() const { return displacements_; }
  const TMatrix& FreedomVector() const { return freedoms_; }
  const TMatrix& SignMatrix() const { return signMatrix_; }
  bool NotSolved() const { return notSolved_; }
  bool FreedomsDirty() const { return freedomsDirty_; }

  std::uint8_t ElementsPerBar = 4;
  std::int32_t DOF = 0;
  bool PlaneCheck = true;

 private:
  friend class TLager;
  friend class TKnoten;
  friend class TPLast;
  friend class TTLast;

  void MoveLagerToX(TLager& support, double x);
  void MoveKnotenToX(TKnoten& node, double x);
  void BuildSignMatrix();
  // Nodes and elements of the mesh; with `renew` the existing objects are
  // set back to new ones in the same order instead of being created.
  bool BuildMesh(bool renew);
  // Everything the mesh and the system stiffness depend on, bit for bit.
  std::vector<double> StiffnessInputs() const;
  // The system matrix reduced to the rows and columns of the free DOFs.
  void ReduceToFreeDofs();
  bool HasLoads() const;
  void AssembleLineLoad(TFLast& load, bool& found);
  void AddToLoadVector(const TElement& element, const TMatrix& work);
  void WriteResultTable(TResultGrid& grid) const;

  std::vector<std::unique_ptr<TLager>> lagers_;
  std::vector<std::unique_ptr<TStab>> stabs_;
  std::vector<std::unique_ptr<TKnoten>> knoten_;
  std::vector<std::unique_ptr<TElement>> elements_;
  std::vector<std::unique_ptr<TFLast>> flasts_;
  std::vector<std::unique_ptr<TPLast>> plasts_;
  std::vector<std::unique_ptr<TTLast>> tlasts_;

  bool notSolved_ = true;
  bool freedomsDirty_ = true;
  bool decomposed_ = false;  // the system matrix holds a reduced, decomposed matrix
  std::unique_ptr<TSkylineMatrix> systemMatrix_;
  // The last assembled system stiffness and its inputs: while they stay the
  // same, a decomposition copies it instead of assembling it again.
  std::unique_ptr<TSkylineMatrix> assembled_;
  std::vector<double> assembledInputs_;
  std::size_t assembledNodes_ = 0;
  std::size_t assembledElements_ = 0;
  TMatrix loadVector_;
  TMatrix displacements_;
  TMatrix freedoms_;
  TMatrix signMatrix_;
  TMatrix identity_;
  double maxMyPosition_ = 0;
};

}  // namespace statics
