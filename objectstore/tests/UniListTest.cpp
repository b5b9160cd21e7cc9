/*
 * Pins down how the object tree behaves: lists own objects, objects may own child lists, and a
 * tree shares one supply of automatic ids. Each test builds its own small trees, calls the list or
 * object methods and checks the results, so no state passes between tests through these trees. The
 * largest test drives a tree through random changes and compares the id it would hand out next
 * with a plain recursive scan. The others cover growth, search, removal, sorting, copying, naming,
 * merging, property kinds, flags and the fixed sections of a project.
 */
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "objectstore/ProjectDataList.h"
#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/ScalarProperties.h"
#include "objectstore/UniList.h"

namespace {

// Collects the ids of this level only, in list order; child lists are not entered, so comparisons
// made with it say nothing about deeper levels.
std::vector<int32_t> Ids(const TUniversalList& list) {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < list.Count(); ++i) ids.push_back(list.At(i)->Id);
  return ids;
}

TEST(UniversalListGrowth, StepsOfFourThenEightAboveFifteen) {
  TUniversalList list;
  std::vector<int32_t> capacities;
  for (int i = 0; i < 17; ++i) {
    list.AddNew(i, 0, 0, "");
    capacities.push_back(list.Capacity());
  }
  // Full at 4, 8, 12 (+4 each); full at 16, which exceeds 15 (+8).
  EXPECT_EQ(capacities[3], 4);
  EXPECT_EQ(capacities[4], 8);
  EXPECT_EQ(capacities[12], 16);
  EXPECT_EQ(capacities[16], 24);

  TUniversalList fifteen;
  ASSERT_TRUE(fifteen.Reserve(15));
  for (int i = 0; i < 16; ++i) fifteen.AddNew(i, 0, 0, "");
  EXPECT_EQ(fifteen.Capacity(), 19);  // full at 15 items: grows by 4

  list.Clear();
  EXPECT_LE(list.Capacity(), 4);
  // A capacity of zero is refused through the return value.
  EXPECT_FALSE(list.Reserve(0));
}

TEST(UniversalListIds, AutomaticIdsRunDownwardPerBand) {
  TUniversalList list;
  // The count starts from -1 and the first id handed out is one below it, so -1 itself is not
  // given to the first object of an empty tree.
  EXPECT_EQ(list.Add(nullptr, 1, "a")->Id, -2);
  EXPECT_EQ(list.Add(nullptr, 1, "b")->Id, -3);

  TUniversalList mixed;
  mixed.AddNew(5, 0, 0, "");
  mixed.AddNew(-7, 0, 0, "")->ProvideChildren()->AddNew(-3, 0, 0, "");
  // Explicit ids count too, at every depth. The lowest of 5, -7 and the nested -3 is -7, so the
  // next is -8.
  EXPECT_EQ(mixed.Add(nullptr, 0, "")->Id, -8);

  // A higher band wins however low the ids of band 0 are.
  TUniversalList banded;
  banded.AddNew(-1000, 0, 0, "");
  banded.AddNew(-1, 1, 0, "");
  TUniversalObject* next = banded.Add(nullptr, 0, "");
  EXPECT_EQ(next->Id, -2);
  EXPECT_EQ(next->IdHigh, 1);

  // At the bottom of a band the next band starts again at -1.
  TUniversalList bottom;
  // One below -2147483646 is -2147483647, which already counts as the end of the band, so that
  // value is never handed out.
  bottom.AddNew(-2147483646, 3, 0, "");
  TUniversalObject* wrapped = bottom.Add(nullptr, 0, "");
  EXPECT_EQ(wrapped->Id, -1);
  EXPECT_EQ(wrapped->IdHigh, 4);
}

TEST(UniversalListIds, ChildListsDrawFromTheirRootTree) {
  TUniversalList root;
  TUniversalObject* parent = root.Add(nullptr, 1, "p");  // -2
  // No id root is passed, yet the child list continues the numbering of the whole tree: -3 follows
  // the parent's -2, and the next add at the root gets -4.
  TUniversalObject* child = parent->ProvideChildren()->Add(nullptr, 2, "c");
  EXPECT_EQ(child->Id, -3);
  EXPECT_EQ(child->ParentId, -2);
  EXPECT_EQ(root.Add(nullptr, 1, "q")->Id, -4);
  EXPECT_EQ(parent->Children()->GetRootList(), &root);
}

// The next free id worked out by walking the whole tree, as the remembered
// lowest id must always answer.
void ScanLowestId(const TUniversalList& list, int32_t& id, uint8_t& idHigh) {
  // id and idHigh carry the best pair found so far through the recursion, so the caller must seed
  // them. Within one band the lower id wins; a higher band replaces the pair even when its id is
  // larger. Starting from -1 in band 0, the items (-1000, 0) and (-1, 1) lead to -1000 in band 0,
  // then to -1 in band 1.
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TUniversalObject* item = list.At(i);
    if (item->IdHigh == idHigh && item->Id < id) id = item->Id;
    if (item->IdHigh > idHigh) {
      id = item->Id;
      idHigh = item->IdHigh;
    }
    if (item->Children()) ScanLowestId(*item->Children(), id, idHigh);
  }
}

// The seed of -1 in band 0 makes an empty tree answer -2. The subtraction is done in 64 bits so
// that it cannot overflow near the lowest int32_t before the limit is compared.
std::pair<int32_t, int> ScannedNextId(const TUniversalList& root) {
  int32_t id = -1;
  uint8_t idHigh = 0;
  ScanLowestId(root, id, idHigh);
  if (static_cast<int64_t>(id) - 1 <= -2147483647) return {-1, idHigh + 1};
  return {id - 1, idHigh};
}

// Asks the list for its answer in the same pair form as ScannedNextId. A null idRoot means the
// tree the list belongs to; passing a sub-list limits the search to that sub-list and what hangs
// below it.
std::pair<int32_t, int> NextId(TUniversalList& list, TUniversalList* idRoot) {
  int32_t id = 0;
  uint8_t idHigh = 0;
  list.GetNextFreeId(idRoot, id, idHigh);
  return {id, idHigh};
}

// Every way a tree changes (automatic and explicit adds, deletes, copies,
// merges, loading, clearing) keeps the next automatic id that of a full scan,
// for the root and for a sub-list used as the id root.
TEST(UniversalListIds, RememberedLowestIdFollowsEveryChangeOfTheTree) {
  TUniversalList root;
  std::vector<TUniversalList*> lists{&root};
  // A fixed seed repeats the same sequence on every run of a build, so a failing step number can
  // be reached again.
  uint32_t seed = 12345;
  auto random = [&seed](uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    // The lowest eight bits are dropped because they repeat after short periods in this kind of
    // generator. The bound must not be zero, which is why the calls that pass an item count test
    // it first.
    return (seed >> 8) % bound;
  };
  TUniversalList donor;
  // The donor's ids sit well below the first automatic ones, and its lowest is in the child.
  // Copying it can therefore lower the tree's minimum from a nested level without an automatic
  // add.
  TUniversalObject* donorItem = donor.AddNew(-5000, 0, 3, "donor");
  donorItem->ProvideChildren()->AddNew(-6000, 0, 4, "donor child");

  for (int step = 0; step < 3000; ++step) {
    TUniversalList* list = lists[random(static_cast<uint32_t>(lists.size()))];
    // One step in four names a random list of the tree as id root, so ids are also drawn from a
    // part of the tree and may repeat elsewhere in it.
    TUniversalList* idRoot = random(4) == 0 ? lists[random(static_cast<uint32_t>(lists.size()))] : nullptr;
    switch (random(10)) {
      case 0:
      case 1:
      case 2: {
        TUniversalObject* added = list->Add(idRoot, 1, "a");
        if (random(3) == 0) lists.push_back(added->ProvideChildren());
        break;
      }
      case 3:
        // Explicit ids run from 0 down to -3999, and about one in ten lands in band 1. Once such
        // an object exists, the ids in band 0 no longer decide the answer until it is gone.
        list->AddNew(-static_cast<int32_t>(random(4000)), static_cast<uint8_t>(random(10) == 0 ? 1 : 0), 0, "e");
        break;
      case 4:
        // Removing the object that holds the lowest id must let the remembered value rise again,
        // the case a simple running minimum would miss. The root is spared here and in the
        // clearing case.
        if (list->Count() > 0 && list != &root) list->Delete(static_cast<int32_t>(random(list->Count())), true);
        break;
      case 5:
        // Assign overwrites the id of an object already in the list, so the old lowest id can
        // vanish without any delete.
        if (list->Count() > 0) list->At(static_cast<int32_t>(random(list->Count())))->Assign(donorItem, true, true, 0);
        break;
      case 6:
        list->MergeList(&donor, true, true, random(2) == 0, false, false, false, nullptr, idRoot);
        break;
      case 7:
        if (list != &root && random(8) == 0) list->Clear();
        break;
      case 8: {
        TUniversalObject* copy = list->AddCopy(donorItem, true, true, 0);
        copy->Id = -static_cast<int32_t>(random(9000));
        // Writing Id directly goes past the list, which cannot notice the change. Code that does
        // so must drop the remembered value itself, or the next automatic id could rest on the old
        // one.
        list->InvalidateIdCache();
        break;
      }
      default: {
        TUniversalObject* host = list->Add(nullptr, 1, "host");
        // Loading brings in objects with their saved ids, so it has to update the remembered
        // lowest id just as adding does.
        const platform::Variant bytes = donor.SaveToVariant(false, "", 0);
        ASSERT_EQ(host->ProvideChildren()->LoadFromVariant(bytes, ""), kLoadOk);
        break;
      }
    }
    // Deleted objects take their child lists with them.
    lists.assign({&root});
    // The list pointers are gathered anew by walking from the root after each step. This has to
    // happen before the next random pick, which could otherwise dereference a child list destroyed
    // in this step.
    std::vector<TUniversalList*> pending{&root};
    while (!pending.empty()) {
      TUniversalList* l = pending.back();
      pending.pop_back();
      for (int32_t i = 0; i < l->Count(); ++i) {
        if (TUniversalList* c = l->At(i)->Children()) {
          lists.push_back(c);
          pending.push_back(c);
        }
      }
    }
    ASSERT_EQ(NextId(root, nullptr), ScannedNextId(root)) << "step " << step;
    // A sub-list acting as its own id root must answer for its subtree alone, even when lower ids
    // exist elsewhere in the tree.
    TUniversalList* sub = lists[random(static_cast<uint32_t>(lists.size()))];
    ASSERT_EQ(NextId(*sub, sub), ScannedNextId(*sub)) << "step " << step;
  }
}

TEST(UniversalListSearch, DepthFirstEachItemBeforeItsChildren) {
  TUniversalList list;
  TUniversalObject* a = list.AddNew(1, 0, 10, "a");
  TUniversalObject* a1 = a->ProvideChildren()->AddNew(2, 0, 20, "a1");
  TUniversalObject* b = list.AddNew(3, 0, 20, "b");
  // Key 20 occurs twice. The full search enters a's children before moving on to b and so finds
  // a1; with the flag set, only the top level is searched and b is found.
  EXPECT_EQ(list.FindByKey(20, false), a1);
  EXPECT_EQ(list.FindByKey(20, true), b);
  EXPECT_EQ(list.FindById(2, 0, false), a1);
  EXPECT_EQ(list.FindById(2, 0, true), nullptr);
  // The id alone is not enough: 2 exists in band 0, so asking for it in band 1 finds nothing.
  EXPECT_EQ(list.FindById(2, 1, false), nullptr);
  // The last argument makes the comparison ignore case; without it "A1" does not match "a1".
  EXPECT_EQ(list.FindByName("A1", false, true), a1);
  EXPECT_EQ(list.FindByName("A1", false, false), nullptr);
  EXPECT_EQ(list.GetLast(), b);
}

TEST(UniversalListRemoval, DeleteKeepsCachedIndexesAndChecksTheIndex) {
  SwitchGuard guard;
  CapturedMessages messages;
  TUniversalList list;
  // An empty list has -1 as its highest index, so index 0 is already out of range. The call
  // reports this once and returns false.
  EXPECT_FALSE(list.Delete(0, true));
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0],
            "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: 0, Maximal möglicher Wert: -1");

  for (int i = 0; i < 4; ++i) list.AddNew(i, 0, 0, "");
  TUniversalObject* third = list.At(2);
  std::unique_ptr<TUniversalObject> released;
  // With an out pointer the object is handed to the caller instead of being destroyed, and it
  // comes back detached from its owner.
  EXPECT_TRUE(list.Delete(1, false, &released));
  ASSERT_TRUE(released);
  EXPECT_EQ(released->Id, 1);
  EXPECT_EQ(released->Owner, nullptr);
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{0, 2, 3}));
  // Items behind the gap move up, and their stored index must move with them: the object once at 2
  // is now at 1.
  EXPECT_EQ(third->CachedIndex, 1);
  EXPECT_EQ(list.IndexOf(third), 1);
  EXPECT_EQ(list.Remove(third, true), 1);
  EXPECT_EQ(list.Remove(released.get(), true), -1);
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{0, 3}));

  ShowStoreErrors = false;
  ShowIndexErrors = false;
  EXPECT_THROW(list.GetItem(5), EKellsetIndexError);
}

TEST(UniversalListSort, ShellSortOrdersAndKeepsIndexes) {
  TUniversalList list;
  list.AddNew(1, 0, 0, "")->SortIndex = 2;
  list.AddNew(2, 0, 0, "")->SortIndex = 1;
  list.SortBySortIndex(true, true);
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{2, 1}));

  TUniversalList many;
  // The key 3 appears twice and the checks allow equality, so the order of objects with equal keys
  // is left open.
  const int32_t keys[] = {5, 3, 9, 1, 7, 3, 8, 2};
  for (int32_t i = 0; i < 8; ++i) many.AddNew(i, 0, 0, "")->SortIndex = keys[i];
  many.SortBySortIndex(true, true);
  for (int32_t i = 1; i < many.Count(); ++i) EXPECT_LE(many.At(i - 1)->SortIndex, many.At(i)->SortIndex);
  // Sorting moves objects between positions, so each stored index has to be rewritten to match.
  for (int32_t i = 0; i < many.Count(); ++i) EXPECT_EQ(many.At(i)->CachedIndex, i);
  many.SortBySortIndex(true, false);
  for (int32_t i = 1; i < many.Count(); ++i) EXPECT_GE(many.At(i - 1)->SortIndex, many.At(i)->SortIndex);
}

TEST(UniversalListSort, RecursionSortsChildListsToo) {
  TUniversalList list;
  TUniversalList* children = list.AddNew(1, 0, 0, "")->ProvideChildren();
  children->AddNew(10, 0, 0, "")->SortIndex = 3;
  children->AddNew(11, 0, 0, "")->SortIndex = 1;
  // The first argument limits the sort to this level, so the children keep 10, 11 here and turn to
  // 11, 10 only with the second call.
  list.SortBySortIndex(true, true);
  EXPECT_EQ(Ids(*children), (std::vector<int32_t>{10, 11}));
  list.SortBySortIndex(false, true);
  EXPECT_EQ(Ids(*children), (std::vector<int32_t>{11, 10}));
}

TEST(UniversalListCopy, DepthDecidesHowManyLevelsAreCopied) {
  TUniversalList source;
  TUniversalObject* top = source.AddNew(1, 0, 0, "top");
  TUniversalObject* mid = top->ProvideChildren()->AddNew(2, 0, 0, "mid");
  mid->ProvideChildren()->AddNew(3, 0, 0, "leaf");
  top->SetShortDouble(2.5, 5001);

  struct Case {
    int depth;
    bool hasMid;
    bool hasLeaf;
  };
  // Depth 0 means no limit; otherwise the number counts levels including the top one. With 2,
  // "mid" is copied but "leaf" is not.
  for (const Case& c : {Case{0, true, true}, Case{1, false, false}, Case{2, true, false}, Case{3, true, true}}) {
    TUniversalList copy;
    copy.Assign(&source, false, true, c.depth, false);
    ASSERT_EQ(copy.Count(), 1) << c.depth;
    EXPECT_EQ(copy.At(0)->Name, "top");
    EXPECT_EQ(copy.FindById(2, 0, false) != nullptr, c.hasMid) << c.depth;
    EXPECT_EQ(copy.FindById(3, 0, false) != nullptr, c.hasLeaf) << c.depth;
    double value = 0;
    EXPECT_NE(copy.At(0)->GetShortDouble(5001, value), nullptr);
    EXPECT_EQ(value, 2.5);
  }

  TUniversalList withoutProperties;
  withoutProperties.Assign(&source, false, false, 0, false);
  double value = 0;
  EXPECT_EQ(withoutProperties.At(0)->GetShortDouble(5001, value), nullptr);

  TUniversalList kept;
  kept.AddNew(9, 0, 0, "own");
  // The last argument keeps the items already present and appends the copies after them. The
  // second leaves out child lists, even though the depth of 0 would allow all levels.
  kept.Assign(&source, true, true, 0, true);
  EXPECT_EQ(Ids(kept), (std::vector<int32_t>{9, 1}));
  EXPECT_FALSE(kept.At(1)->HasChildren());
}

TEST(UniversalListNames, UniqueNamesCountUp) {
  TUniversalList list;
  list.AddNew(1, 0, 0, "Rail");
  list.AddNew(2, 0, 0, "Rail1");
  std::string name;
  // "Rail" and "Rail1" are both taken, so counting goes on to 2.
  list.MakeUniqueName("Rail", true, false, false, name);
  EXPECT_EQ(name, "Rail2");
  // The fourth argument forces a number even for a free name; without it, "Hook" stays as it is.
  // An empty name stays empty either way.
  list.MakeUniqueName("Hook", true, false, true, name);
  EXPECT_EQ(name, "Hook1");
  list.MakeUniqueName("Hook", true, false, false, name);
  EXPECT_EQ(name, "Hook");
  list.MakeUniqueName("", true, false, false, name);
  EXPECT_EQ(name, "");
  // Case is ignored when looking for clashes, but the result keeps the spelling that was asked
  // for.
  list.MakeUniqueName("rail", true, true, false, name);
  EXPECT_EQ(name, "rail2");
}

TEST(UniversalListMerge, MergeOrAddOverwritesByIdentityOrAppends) {
  TUniversalList list;
  TUniversalObject* existing = list.AddNew(-5, 0, 100, "old");
  TUniversalList other;
  TUniversalObject* source = other.AddNew(-5, 0, 200, "new");
  source->SetShortDouble(1.25, 7);

  // The objects match although their keys are 100 and 200, so the key plays no part in finding the
  // partner. The existing object is overwritten in place, and pointers to it stay valid.
  TUniversalObject* merged = list.MergeOrAdd(source, true, false, true);
  EXPECT_EQ(merged, existing);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(merged->Name, "new");
  EXPECT_FALSE(merged->GetModified());
  double value = 0;
  ASSERT_NE(merged->GetShortDouble(7, value), nullptr);
  EXPECT_EQ(value, 1.25);

  // With a different id no partner is found, so a new object is appended instead.
  source->Id = -6;
  TUniversalObject* added = list.MergeOrAdd(source, true, false, false);
  EXPECT_NE(added, existing);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.MergeOrAdd(nullptr, true, false, false), nullptr);
}

TEST(UniversalListMerge, MergeListRenumbersAndMarksCopies) {
  TUniversalList target;
  TUniversalObject* host = target.Add(nullptr, 1, "host");  // -2
  SetBit(host->Options, 0, true);

  TUniversalList source;
  TUniversalObject* item = source.AddNew(7, 0, 50, "item");
  item->ProvideChildren()->AddNew(8, 0, 51, "sub");
  item->SetShortDouble(3.0, 5001);
  item->AddPropertyText("n", "t", 40);
  item->StampWord = 9;

  TUniversalList* into = host->ProvideChildren();
  // This explicit -20 becomes the lowest id under the target. The merged item therefore gets -21
  // and its child -22, rather than continuing from the host's -2.
  into->AddNew(-20, 0, 0, "item");
  into->MergeList(&source, true, true, true, false, true, true, nullptr, &target);

  ASSERT_EQ(into->Count(), 2);
  TUniversalObject* copy = into->At(1);
  EXPECT_EQ(copy->Id, -21);
  EXPECT_EQ(copy->Name, "item1");
  EXPECT_EQ(copy->ParentId, -2);
  // The copy differs from its source on purpose: it is marked as merged and modified, shares
  // option bit 0 with the host, and has its stamp set back to 0.
  EXPECT_TRUE(IsBitSet(copy->Flags, kObjectFlagMerged));
  EXPECT_TRUE(copy->GetModified());
  EXPECT_TRUE(IsBitSet(copy->Options, 0));
  EXPECT_EQ(copy->StampWord, 0);
  double value = 0;
  EXPECT_NE(copy->GetShortDouble(5001, value), nullptr);
  std::string text;
  EXPECT_NE(copy->GetPropertyText(40, text), nullptr);  // property ids kept
  ASSERT_TRUE(copy->HasChildren());
  EXPECT_EQ(copy->Children()->At(0)->Id, -22);
  // The nested name gets a number too, although no other "sub" exists in the target.
  EXPECT_EQ(copy->Children()->At(0)->Name, "sub1");
}

TEST(UniversalObject, AccessorsRespectKinds) {
  TUniversalList list;
  TUniversalObject* object = list.AddNew(1, 0, 0, "o");
  ASSERT_NE(object->SetShortLongInt(7, 5001), nullptr);
  // A property keeps the kind it was created with. A setter of another kind returns null and
  // leaves the value alone, while a failed getter also resets its output, here from 9 to 0.
  EXPECT_EQ(object->SetShortDouble(1.5, 5001), nullptr);
  double d = 9;
  EXPECT_EQ(object->GetShortDouble(5001, d), nullptr);
  EXPECT_EQ(d, 0);
  int32_t i = 0;
  EXPECT_NE(object->GetShortLongInt(5001, i), nullptr);
  EXPECT_EQ(i, 7);

  ASSERT_NE(object->ProvideShortProperty(pkChar20, 5002), nullptr);
  ASSERT_NE(object->SetShortText("abc", 5002), nullptr);
  std::string text;
  EXPECT_NE(object->GetShortText(5002, text), nullptr);
  EXPECT_EQ(text, "abc");
  // The id already belongs to a pkChar20 property, so asking for another kind under it gives null
  // instead of a replacement.
  EXPECT_EQ(object->ProvideShortProperty(pkText, 5002), nullptr);

  TPr_Text* first = object->AddPropertyText("a", "one", 10);
  // Adding does not look for an existing id, so two properties may share 10; a search then returns
  // the one added first.
  TPr_Text* second = object->AddPropertyText("b", "two", 10);
  EXPECT_NE(first, second);
  EXPECT_EQ(object->FindProperty(10), first);
  EXPECT_EQ(object->Properties()->Count(), 2);
  EXPECT_NE(object->SetPropertyDouble(2.0, 11), nullptr);
  EXPECT_EQ(object->SetPropertySmallInt(3, 11), nullptr);
  bool b = true;
  EXPECT_EQ(object->GetShortBoolean(99, b), nullptr);
  EXPECT_FALSE(b);
}

TEST(UniversalObject, AssignCopiesFieldsAndAlwaysReplacesTheExtraList) {
  TUniversalList list;
  TUniversalObject* target = list.AddNew(1, 0, 0, "t");
  target->SetShortDouble(1.0, 1);
  target->ProvideExtraPropertyList()->Add(nullptr, pkDouble);
  TUniversalObject* source = list.AddNew(2, 3, 4, "s");
  source->Tag = 11;
  source->RuntimeTag = 12;
  source->SetShortDouble(2.0, 2);

  target->Assign(source, false, false, 0);
  EXPECT_EQ(target->Name, "s");
  EXPECT_EQ(target->Id, 2);
  EXPECT_EQ(target->IdHigh, 3);
  EXPECT_EQ(target->Key, 4);
  EXPECT_EQ(target->Tag, 11);
  EXPECT_EQ(target->RuntimeTag, 12);
  // The index describes the place in the list, not the content, so it stays 0 although the source
  // sits at 1.
  EXPECT_EQ(target->CachedIndex, 0);
  double v = 0;
  EXPECT_NE(target->GetShortDouble(1, v), nullptr);  // own short properties kept
  EXPECT_EQ(target->ExtraProperties(), nullptr);     // extra list always replaced

  // After this call target points to a destroyed object and must not be used again.
  target->Assign(nullptr, false, false, 0);  // destroys and removes
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(0), source);
}

TEST(UniversalObject, FlagsSiblingsAndChildTypes) {
  SwitchGuard guard;
  TUniversalList list;
  TUniversalObject* a = list.AddNew(1, 0, 0, "a");
  TUniversalObject* b = list.AddNew(2, 0, 0, "b");
  EXPECT_EQ(a->GetNextSibling(), b);
  EXPECT_EQ(b->GetNextSibling(), nullptr);
  EXPECT_EQ(b->GetPreviousSibling(), a);
  EXPECT_EQ(a->GetPreviousSibling(), nullptr);
  TUniversalObject loose(0, 0, 0, 0, 0, "x", nullptr);
  // An object without an owner list has no position, so its index is -1 and it has no siblings.
  EXPECT_EQ(loose.GetIndex(), -1);
  EXPECT_EQ(loose.GetNextSibling(), nullptr);

  EXPECT_TRUE(a->GetModified());
  a->SetFlag5(true);
  SetBit(a->Flags, kObjectFlagMerged, true);
  // Clears flag 5 and the modified mark but spares the merged bit, which becomes the only one
  // left.
  a->ResetFlags(false);
  EXPECT_EQ(a->Flags, 1 << kObjectFlagMerged);
  a->SetSortIndex(0);
  EXPECT_FALSE(a->GetModified());
  a->SetFlag4(true);
  EXPECT_TRUE(a->GetModified());

  // ObjectTypes is a bit mask with one bit per type. An empty mask answers only to type 8 among
  // those tried here; setting bit 2 makes type 2 match.
  a->ProvideChildren()->AddNew(3, 0, 0, "")->ObjectTypes = 0;
  EXPECT_TRUE(a->HasChildrenOfType(8));
  EXPECT_FALSE(a->HasChildrenOfType(9));
  EXPECT_FALSE(a->HasChildrenOfType(2));
  a->Children()->At(0)->ObjectTypes = 1 << 2;
  EXPECT_TRUE(a->HasChildrenOfType(2));
}

TEST(ProjectData, SevenSectionsInOrder) {
  TProjectData project;
  ASSERT_EQ(project.Count(), 7);
  const char* names[] = {"ProjectInfos",      "ExponierteLage",        "Lastparameter",  "Hausparameter",
                         "Planungsparameter", "Stuecklistenparameter", "Konfigurationen"};
  for (int32_t i = 0; i < 7; ++i) {
    // Key and id both follow from the position: section 4 has key 100000 and id -6.
    EXPECT_EQ(project.At(i)->Key, 60000 + 10000 * i);
    EXPECT_EQ(project.At(i)->Name, names[i]);
    EXPECT_EQ(project.At(i)->Id, -2 - i);
    EXPECT_EQ(project.At(i)->IdHigh, 0);
  }
  TUniversalObject* planning = project.GetPlanungsparameter();
  EXPECT_EQ(planning, project.At(4));
  ASSERT_NE(planning->ShortProperties(), nullptr);
  EXPECT_EQ(planning->ShortProperties()->Count(), 0);
  EXPECT_EQ(planning->Children(), nullptr);
  ASSERT_NE(project.GetKonfigurationen(), nullptr);
  // Unlike GetPlanungsparameter, which returns the section itself, this getter returns something
  // the section owns.
  EXPECT_EQ(project.GetKonfigurationen()->Owner, project.At(6));

  // A section below another section is not a section.
  TProjectData moved;
  std::unique_ptr<TUniversalObject> infos;
  moved.Delete(0, false, &infos);
  // Ownership passes from the top level through infos into the child list. The object still exists
  // in the project, but the getter looks only at the top level and no longer finds it.
  moved.GetLastparameter()->Children()->InsertItem(std::move(infos));
  EXPECT_EQ(moved.GetProjectInfos(), nullptr);
}

}  // namespace
