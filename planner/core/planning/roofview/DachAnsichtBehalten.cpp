/*
 * Lets a redraw reuse what the last one drew by matching items on the exact bits of the values
 * they were drawn from. A pass runs in a fixed order: Beginne detaches the old drawing, Nimm puts
 * a matching item back, Merke notes the key of the item just placed, and Ende frees the leftovers
 * and turns the noted keys into the next pass's table. Keys and detached items are tied only by
 * position, so Merke must follow the drawing order, and a mismatch in the counts drops all reuse
 * for that pass.
 */
#include "planner/core/planning/roofview/DachAnsichtBehalten.h"

#include <bit>
#include <cstring>

#include "cad/core/CADDocument.h"
#include "cad/core/UniCADObject.h"
#include "objectstore/StoreStream.h"
#include "objectstore/UniObject.h"

namespace planner::planning {

namespace {

// Round doubles such as 1000.0 have only zeros in their low bits, and the table takes its slot
// from the low bits. The shifts and wrapping multiplications bring the high bits down, else such
// keys would crowd into few slots.
std::uint64_t Mische(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Hashes bit patterns because equality compares bits too: 0.0 and -0.0 are different keys here.
// Chaining h makes the order of the values count.
std::uint64_t Streuwert(const TZeichenSchluessel& key) {
  std::uint64_t h = 0;
  for (double w : key.Werte) h = Mische(h ^ std::bit_cast<std::uint64_t>(w));
  return h;
}

}  // namespace

bool TZeichenSchluessel::operator==(const TZeichenSchluessel& other) const {
  // Bit for bit: a value that differs in its last bit draws differently.
  return std::memcmp(Werte.data(), other.Werte.data(), sizeof(double) * Werte.size()) == 0;
}

// ---- table ---------------------------------------------------------------------------------

void TSchluesselTabelle::Setze(std::vector<TZeichenSchluessel> schluessel) {
  schluessel_ = std::move(schluessel);
  // Flags, cursor and slots all refer to positions in the old list, so they are reset together
  // with it.
  benutzt_.assign(schluessel_.size(), false);
  naechster_ = 0;
  plaetze_.clear();
}

std::int32_t TSchluesselTabelle::Finde(const TZeichenSchluessel& key) {
  if (schluessel_.empty()) return -1;
  // Most items come in the order of last time.
  if (naechster_ < schluessel_.size() && !benutzt_[naechster_] && schluessel_[naechster_] == key) {
    benutzt_[naechster_] = true;
    return static_cast<std::int32_t>(naechster_++);
  }
  // Built only once the order first breaks; a redraw with unchanged items never hashes.
  if (plaetze_.empty()) {
    // A power of two lets the mask replace a modulo, and at least half the slots stay empty, which
    // ends every probe loop. 9 keys give 32 slots.
    std::size_t n = 16;
    while (n < 2 * schluessel_.size()) n *= 2;
    plaetze_.assign(n, 0);
    for (std::size_t i = 0; i < schluessel_.size(); ++i) {
      std::size_t p = Streuwert(schluessel_[i]) & (n - 1);
      while (plaetze_[p] != 0) p = (p + 1) & (n - 1);
      plaetze_[p] = static_cast<std::int32_t>(i + 1);
    }
  }
  const std::size_t mask = plaetze_.size() - 1;
  for (std::size_t p = Streuwert(key) & mask; plaetze_[p] != 0; p = (p + 1) & mask) {
    const std::size_t i = static_cast<std::size_t>(plaetze_[p] - 1);
    // Used entries are skipped but keep their slot, so the probe chain stays whole and equal keys
    // yield one item each.
    if (!benutzt_[i] && schluessel_[i] == key) {
      benutzt_[i] = true;
      // Resumes the quick path behind the hit: with A B C D and C deleted, D is found by hash at 3
      // and the cursor moves to 4.
      naechster_ = i + 1;
      return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

// ---- entity groups -------------------------------------------------------------------------------

void TBehalteneGruppen::Beginne(cad::TCAD_Document& doc, cad::TUniversalCADObject* group, std::int32_t kopf,
                                bool behalten) {
  group_ = group;
  neu_.clear();
  beiseite_.clear();
  std::vector<TZeichenSchluessel> alt = alt_.Schluessel();
  // Emptied before the early return, so that Nimm finds nothing unless the keys are proven to fit
  // the detached groups.
  alt_.Setze({});
  if (group == nullptr || group->Children() == nullptr) return;
  // A current entity group set aside is current no more (it may be freed).
  if (const cad::TUniversalCADObject* current = doc.CurrentEntityGroup();
      current != nullptr && current->Owner() == group->Children() && group->Children()->IndexOf(current) >= kopf)
    doc.SetCurrentEntityGroup(nullptr);
  beiseite_ = group->Children()->TakeFrom(kopf);
  if (behalten && beiseite_.size() == alt.size()) alt_.Setze(std::move(alt));
}

cad::TUniversalCADObject* TBehalteneGruppen::Nimm(cad::TCAD_Document& doc, const TZeichenSchluessel& key) {
  const std::int32_t i = alt_.Finde(key);
  if (i < 0 || group_ == nullptr) return nullptr;
  // Finde hands out each index once, so this pointer has not been moved from before.
  cad::TUniversalCADObject* node = group_->Children()->PutBack(std::move(beiseite_[static_cast<std::size_t>(i)]));
  if (node == nullptr) return nullptr;
  // As a new one: drawn plainly, whatever picking made of it.
  if (node->Entities() != nullptr) node->Entities()->SetDisplayMode(cad::kDisplayNormal);
  doc.SetCurrentEntityGroup(node);
  return node;
}

void TBehalteneGruppen::Ende() {
  beiseite_.clear();
  alt_.Setze(std::move(neu_));
  neu_.clear();
  group_ = nullptr;
}

// ---- entity runs -----------------------------------------------------------------------------------

void TBehalteneEintraege::Beginne(cad::TUniversalCADObject* entityGroup, bool behalten) {
  group_ = entityGroup;
  neu_.clear();
  neuAnzahl_.clear();
  beiseite_.clear();
  std::vector<TZeichenSchluessel> alt = alt_.Schluessel();
  alt_.Setze({});
  if (entityGroup == nullptr || entityGroup->Entities() == nullptr) return;
  beiseite_ = entityGroup->Entities()->TakeAll();
  std::size_t summe = 0;
  for (std::int32_t n : altAnzahl_) summe += static_cast<std::size_t>(n);
  // Without this match the run offsets could reach past the detached entities or into another
  // item's run.
  if (!behalten || alt.size() != altAnzahl_.size() || summe != beiseite_.size()) return;
  altAnfang_.resize(altAnzahl_.size());
  std::int32_t anfang = 0;
  for (std::size_t i = 0; i < altAnzahl_.size(); ++i) {
    // Each run starts where the previous ones end: counts 4, 0, 3 give starts 0, 4, 4.
    altAnfang_[i] = anfang;
    anfang += altAnzahl_[i];
  }
  alt_.Setze(std::move(alt));
}

bool TBehalteneEintraege::Nimm(const TZeichenSchluessel& key) {
  const std::int32_t i = alt_.Finde(key);
  if (i < 0 || group_ == nullptr) return false;
  const auto k = static_cast<std::size_t>(i);
  group_->Entities()->PutBack(beiseite_, static_cast<std::size_t>(altAnfang_[k]),
                              static_cast<std::size_t>(altAnzahl_[k]));
  return true;
}

void TBehalteneEintraege::Merke(const TZeichenSchluessel& key, std::int32_t vorher) {
  neu_.push_back(key);
  // The run length is what the list grew by since vorher, so call this before the next item adds
  // entities.
  neuAnzahl_.push_back(group_ != nullptr && group_->Entities() != nullptr ? group_->Entities()->Count() - vorher : 0);
}

void TBehalteneEintraege::Ende() {
  beiseite_.clear();
  alt_.Setze(std::move(neu_));
  altAnzahl_ = std::move(neuAnzahl_);
  neu_.clear();
  neuAnzahl_.clear();
  group_ = nullptr;
}

// Defined here because the type is only declared where the view's header names this deleter.
void TDachAnsichtBehaltenDelete::operator()(TDachAnsichtBehalten* behalten) const { delete behalten; }

std::vector<std::uint8_t> Abbild(const TUniversalObject* object) {
  // A null object gives an empty image.
  if (object == nullptr) return {};
  TMemoryStream stream;
  object->SaveToStream(stream, kStoreVersion);
  return stream.TakeBytes();
}

}  // namespace planner::planning
