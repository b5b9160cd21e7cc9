/*
 * These tests build small frames in a TStatikSystem and check the editing rules of its supports,
 * nodes, bars and loads. Each test starts with its own empty system, adds objects through it and
 * then uses the returned pointers to see how later edits show up in the lists. Index is the
 * zero-based list position and moves with the list, while Number is given from 1 at creation. The
 * last test also replaces the message handler, which is state outside the system and has to be put
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/UiHook.h"
#include "statics/frame/StabSystem.h"

namespace statics {
namespace {

TEST(FrameModel, NodesAtNegativeXAreRefused) {
  TStatikSystem system;
  // A refused node must leave no trace: the count stays 0, so the next accepted node still gets
  // Index 0. The limit itself, x = 0, is allowed.
  EXPECT_EQ(nullptr, system.AddKnoten(-0.001, 0, 0));
  EXPECT_EQ(0, system.KnotenCount());
  TKnoten* node = system.AddKnoten(0, 0, 0);
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(0, node->Index);
  EXPECT_EQ(1, system.KnotenCount());
}

TEST(FrameModel, SupportDefaultsAndTheClampRule) {
  TStatikSystem system;
  TLager* support = system.AddLager(0, 0, 0);
  EXPECT_TRUE(support->FixRotX());
  EXPECT_TRUE(support->FixRotZ());
  EXPECT_TRUE(support->FixY());
  EXPECT_TRUE(support->FixZ());
  EXPECT_FALSE(support->FixRotY());
  EXPECT_FALSE(support->FixX());
  EXPECT_EQ(1, support->Number);
  EXPECT_EQ(2, system.AddLager(1, 0, 0)->Number);

  // Fixing RotY makes the support a clamp, which holds X and Z as well. While it lasts, releasing
  // either has no effect; RotY must be released first, and only then does SetFixX(false) work.
  support->SetFixRotY(true);
  support->SetFixZ(false);
  EXPECT_TRUE(support->FixZ());
  support->SetFixX(true);
  EXPECT_TRUE(support->FixX());
  support->SetFixX(false);
  EXPECT_TRUE(support->FixX());
  support->SetFixRotY(false);
  support->SetFixX(false);
  EXPECT_FALSE(support->FixX());
}

TEST(FrameModel, NodeSettersWriteTheFreedoms) {
  TKnoten node(nullptr, {0, 0, 0});
  // The freedoms are one row of six, counted from 1, where 1.0 is free and 0 is fixed. A bare node
  // starts with all six free, unlike a support.
  for (std::int32_t k = 1; k <= 6; ++k) EXPECT_EQ(1.0, node.Freedoms().GetValue(1, k));
  node.SetFixX(true);
  node.SetFixRotY(true);
  node.SetFixRotZ(true);
  node.SetFixRotZ(false);
  // Fixing X and RotY clears entries 1 and 5; RotZ is fixed and released again, so its entry must
  // be back at 1.
  const double expected[] = {0, 1, 1, 1, 0, 1};
  for (std::int32_t k = 1; k <= 6; ++k) EXPECT_EQ(expected[k - 1], node.Freedoms().GetValue(1, k)) << k;
}

TEST(FrameModel, BarsTakeTheFirstBarsSection) {
  TStatikSystem system;
  for (int i = 0; i < 4; ++i) system.AddLager(i, 0, 0);
  TStab* first = system.AddStab(0, 1, 0);
  EXPECT_EQ(210'000'000.0, first->E());
  EXPECT_EQ(10.0, first->A());
  EXPECT_EQ(50'000.0, first->Iy());
  EXPECT_EQ(50'000.0, first->Iz());
  EXPECT_EQ(50'000.0, first->It());
  EXPECT_EQ(1.2e-5, first->ThermalExpansion());
  // The first bar is changed before the others are added, so the third bar shows whether new bars
  // copy its current values or the built-in defaults.
  first->SetE(70'000'000);
  first->SetIy(12);
  system.AddStab(1, 2, 1);
  TStab* third = system.AddStab(2, 3, 2);
  EXPECT_EQ(70'000'000.0, third->E());
  EXPECT_EQ(12.0, third->Iy());
  EXPECT_EQ("Stab 1", first->Name);
  EXPECT_EQ("Stab 3", third->Name);
  // The setters ignore changes within 1e-10.
  third->SetE(70'000'000 + 1e-11);
  EXPECT_EQ(70'000'000.0, third->E());
}

TEST(FrameModel, BarPointsAreTheSupportPoints) {
  TStatikSystem system;
  system.AddLager(0, 0, 0);
  TLager* end = system.AddLager(2, 0, 0.5);
  TStab* bar = system.AddStab(0, 1, 0);
  EXPECT_EQ(TPoint3D({2, 0, 0.5}), bar->GetPoint2());
  // Only the support is moved, yet the bar must follow without a further call. Its length becomes
  // sqrt(2^2 + 1^2) = sqrt(5).
  end->SetZ(1);
  EXPECT_EQ(1.0, bar->GetZ2());
  EXPECT_DOUBLE_EQ(std::sqrt(5.0), bar->GetLength());
}

TEST(FrameModel, LookupsOutsideTheListsAnswerNothing) {
  TStatikSystem system;
  system.AddLager(0, 0, 0);
  system.AddLager(1, 0, 0);
  system.AddStab(0, 1, 0);
  // Valid positions run from 0 to count - 1, so with one bar and two supports the first positions
  // outside are 1 and 2.
  EXPECT_EQ(nullptr, system.GetStab(-1));
  EXPECT_EQ(nullptr, system.GetStab(1));
  EXPECT_EQ(nullptr, system.GetLager(2));
  EXPECT_EQ(nullptr, system.GetFLast(0));
  EXPECT_EQ(nullptr, system.GetTLast(0));
  EXPECT_EQ(nullptr, system.GetElement(0));
  EXPECT_FALSE(system.DeleteStab(1));
  EXPECT_FALSE(system.DeleteLager(-1));
}

TEST(FrameModel, LineLoadDefaults) {
  TStatikSystem system;
  TFLast* load = system.AddFLast(0.5, 2.0);
  EXPECT_EQ(TPoint3D({0.5, 0, 0}), load->GetPoint());
  EXPECT_EQ(TPoint3D({2.0, 0, 0}), load->GetPoint2());
  EXPECT_EQ(0.1, load->QzStart());
  EXPECT_EQ(0.1, load->QzEnd());
  EXPECT_EQ(0.0, load->QxStart());
  EXPECT_EQ(0.0, load->Slope());
  load->SetQzEnd(1.6);
  TFLast copy;
  // The copy belongs to no system, so Assign has to bring along everything the slope is computed
  // from, the end points included.
  copy.Assign(*load);
  EXPECT_EQ(1.6, copy.QzEnd());
  EXPECT_NEAR(std::atan(1.0), copy.Slope(), 1e-15);  // (1.6 - 0.1) / 1.5
}

TEST(FrameModel, PointLoadKeepsForceInBothPlaces) {
  TStatikSystem system;
  TPLast* load = TPLast::Create(system, 0);
  EXPECT_EQ(1, load->Number);
  load->SetFz(-2);
  load->SetFx(3);
  EXPECT_EQ(-2.0, load->Fz());
  EXPECT_EQ(-2.0, load->Force().GetValue(1, 3));
  EXPECT_EQ(3.0, load->Force().GetValue(1, 1));
  load->SetNonNegativeValue(-4);
  EXPECT_EQ(0.0, load->NonNegativeValue());
  // The second load is also created at position 0 and pushes the first one to position 1. The
  // first load's Index follows, but its Number does not change.
  EXPECT_EQ(2, TPLast::Create(system, 0)->Number);
  EXPECT_EQ(load, system.GetPLast(1));
  EXPECT_EQ(1, load->Index);
}

TEST(FrameModel, MovingASupportKeepsTheOrder) {
  TStatikSystem system;
  for (const double x : {0.0, 1.0, 2.0, 3.0}) system.AddLager(x, 0, 0);
  TLager* moving = system.GetLager(0);
  // Moving x from 0 to 2.5 passes the supports at 1 and 2, so the order becomes 1, 2, 2.5, 3 and
  // the moved support lands at index 2. The object itself stays the same.
  moving->SetX(2.5);
  ASSERT_EQ(4, system.LagerCount());
  EXPECT_EQ(moving, system.GetLager(2));
  EXPECT_EQ(2, moving->Index);
  for (int i = 0; i < 3; ++i) EXPECT_LT(system.GetLager(i)->GetX(), system.GetLager(i + 1)->GetX());
  // Onto a support that stands there already: that one gives way.
  moving->SetX(1.0);
  EXPECT_EQ(3, system.LagerCount());
  EXPECT_EQ(moving, system.GetLager(0));
  EXPECT_EQ(2.0, system.GetLager(1)->GetX());
}

TEST(FrameModel, DeletingRenumbers) {
  TStatikSystem system;
  for (int i = 0; i < 4; ++i) system.AddLager(i, 0, 0);
  for (int i = 0; i < 3; ++i) system.AddStab(i, i + 1, i);
  TStab* last = system.GetStab(2);
  // Three bars joined four supports; one support and one bar go. The last bar drops from index 2
  // to 1, and the support at x = 3 from 3 to 2.
  EXPECT_TRUE(system.DeleteLager(1));  // and the bar in front of it
  EXPECT_EQ(3, system.LagerCount());
  EXPECT_EQ(2, system.StabCount());
  EXPECT_EQ(last, system.GetStab(1));
  EXPECT_EQ(1, last->Index);
  EXPECT_EQ(2, system.GetLager(2)->Index);
}

TEST(FrameModel, RefusedCreationTellsTheUser) {
  std::vector<std::string> texts;
  // The handler collects the texts and answers OK in place of a dialog. It holds a reference to
  // texts, so it must not stay installed after this test returns.
  auto previous = platform::SetMessageHandler([&](const std::string& text, platform::DialogType, unsigned, int) {
    texts.push_back(text);
    return static_cast<int>(platform::ResultOK);
  });
  TStatikSystem system;
  EXPECT_FALSE(system.InsertLager(3, 0, 0, 0));
  EXPECT_EQ(nullptr, system.AddStab(0, 1, 5));
  platform::SetMessageHandler(previous);
  EXPECT_EQ((std::vector<std::string>{"irsErrorNewLager", "irsErrorNewStab"}), texts);
}

}  // namespace
}  // namespace statics
