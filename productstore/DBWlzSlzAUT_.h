#pragma once
// TPLZListAUT: the Austrian town list of the site loads. Austria assigns snow
// zones and basic wind velocities by municipality, so every entry is one town
// (the object's name) with its federal state (short property 0), its basic
// wind velocity vb,0 in m/s (short property 3, a double) and its snow zone
// (short property 5: "2*", "2", "3" or "4"). Nothing else of an entry is
// read, its key neither. A missing property, or one of another kind, reads
// as the empty text or 0.
//
// The planner only reads the list: it loads it once from "cplzaut.cdb" of the
// shared data folder, offers its towns in the town search and looks zone and
// vb,0 up by the town's exact name. The product database server has no
// operation for this list, so online mode reads the local file too.

#include <cstdint>
#include <string>

#include "objectstore/UniList.h"

class TPLZListAUT : public TUniversalList {
 public:
  // The key of the entries the data builder writes (a reader ignores it).
  static constexpr int32_t ItemKey = 10100;
  static constexpr const char* DataFileName = "cplzaut.cdb";

  static constexpr int32_t IdBL = 0;   // federal state, text
  static constexpr int32_t IdVb0 = 3;  // vb,0 in m/s, double
  static constexpr int32_t IdSLZ = 5;  // snow zone, text

  explicit TPLZListAUT(TUniversalObject* owner = nullptr);

  // Replaces the entries with those of the local file. A load has been
  // carried out afterwards (Loaded() is true) even when the file is missing
  // or unreadable: the list is then empty and EProductDataError, naming the
  // file, tells the caller what to show. Both modes read the local file;
  // `local` and `background` are kept for the page's call.
  void Load(bool local, bool background);
  bool Loaded() const { return loaded_; }

  // The entry at the index; nil (and no message) outside 0 .. Count-1.
  TUniversalObject* GetItem(int32_t index) const;

  static std::string GetStadt(const TUniversalObject* entry);
  static std::string GetBL(const TUniversalObject* entry);
  static double GetVb0(const TUniversalObject* entry);
  static std::string GetSLZ(const TUniversalObject* entry);

  // A new entry with its short property list and no value (the data builder).
  static TUniversalObject* NewItem(TUniversalList& list);

 private:
  bool loaded_ = false;
};

// The snow zone of the first entry named exactly `stadt` (case-sensitive):
// "2*" 1, "2" 2, "3" 3, "4" 4, any other zone text 0; 0 without an entry.
uint8_t FindSchneelastzoneAUT(const std::string& stadt, const TUniversalList* list);
// The vb,0 of the first entry named exactly `stadt`; 0 without one.
double FindVb0AUT(const std::string& stadt, const TUniversalList* list);
