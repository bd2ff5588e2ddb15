// SlotList: membership, what removal does to the order, and every item knowing its own index.
#include "engine/core/slot_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Item {
  char name;
  int slot = -1;
};

template <class List>
std::string Contents(const List& list) {
  std::string out;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const Item* item = list[i];
    out += item ? item->name : '_';
    if (item) {
      EXPECT_EQ(item->slot, static_cast<int>(i)) << item->name << " does not know its index";
    }
  }
  return out;
}

// Script: a letter adds that item, '-' and a letter removes it, '|' compacts.
template <class List>
std::string Play(const char* script, Item (&items)[6]) {
  List list;
  for (const char* p = script; *p; ++p) {
    if (*p == '|') {
      list.Compact();
    } else if (*p == '-') {
      ++p;
      list.Remove(items[*p - 'a']);
      EXPECT_FALSE(List::Contains(items[*p - 'a']));
    } else {
      list.Add(items[*p - 'a']);
      EXPECT_TRUE(List::Contains(items[*p - 'a']));
    }
  }
  return Contents(list);
}

TEST(SlotList, RemovalKeepsOrHandsOverTheOrderAndSlotsFollow) {
  struct Case {
    const char* script;
    const char* kept;     // registration order, holes until compacted
    const char* swapped;  // the last item fills the hole
  };
  const Case cases[] = {
      {"abcd", "abcd", "abcd"},        {"abcd-b", "a_cd", "adc"},
      {"abcd-b|", "acd", "adc"},       {"abcd-d", "abc_", "abc"},
      {"abcd-a-c|", "bd", "db"},       {"abc-bb", "a_cb", "acb"},  // back in at the end
      {"abcaa-a", "_bc", "cb"},                                    // added twice is in once
      {"ab-c-a|e", "be", "be"},                                    // removing what is not in does nothing
      {"abcdef-a-b-c-d-e-f|", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Item kept[6] = {{'a'}, {'b'}, {'c'}, {'d'}, {'e'}, {'f'}};
    Item swapped[6] = {{'a'}, {'b'}, {'c'}, {'d'}, {'e'}, {'f'}};
    using Kept = engine::SlotList<Item, &Item::slot>;
    using Swapped = engine::SlotList<Item, &Item::slot, engine::SlotOrder::Swapped>;
    EXPECT_EQ(Play<Kept>(c.script, kept), c.kept);
    EXPECT_EQ(Play<Swapped>(c.script, swapped), c.swapped);
  }
}

TEST(SlotList, ClearTakesEveryItemOut) {
  Item items[3] = {{'a'}, {'b'}, {'c'}};
  engine::SlotList<Item, &Item::slot> list;
  for (Item& i : items) list.Add(i);
  list.Remove(items[1]);
  EXPECT_EQ(list.Snapshot(), (std::vector<Item*>{&items[0], &items[2]}));
  list.Clear();
  EXPECT_EQ(list.Size(), 0u);
  for (Item& i : items) EXPECT_EQ(i.slot, -1);
}

}  // namespace
