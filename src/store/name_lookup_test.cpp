#include "store/name_lookup.h"

#include <gtest/gtest.h>

#include "store/data_module.h"
#include "store/store_test_support.h"

namespace store {
namespace {

// The shipped cities, as page 1 and the city window look them up.
class NameLookupTest : public ::testing::Test {
 protected:
  NameLookupTest() : dir("names"), DM1(session) {
    testing::copyDemoFolder(dir.str());
    DM1.setDataFolder(dir.str());
    DM1.registerSessionPassword(testing::kTestPassword);
    DM1.Table7.open();
  }

  testing::TempFolder dir;
  db::Session session;
  TDM1 DM1;
};

TEST_F(NameLookupTest, ACityIsFoundAsAPersonTypesIt) {
  struct Case {
    const char* typed;
    const char* found;  // stored spelling; nullptr: no such city
  };
  const Case cases[] = {
      {"شيراز", "شيراز"},
      {"ش\u06CCراز", "شيراز"},          // Persian keyboard's yeh
      {"\u06A9رج", "كرج"},              // Persian keyboard's kaf
      {"بندرعباس", "بندر عباس"},        // the blank left out
      {"بندر\u200Cعباس", "بندر عباس"},  // written with a zero-width non-joiner
      {" بندر  عباس ", "بندر عباس"},
      {"بندر", nullptr},  // part of a name is not the name
      {"   ", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto found = locateName(DM1.Table7, "Name_shahr", c.typed);
    if (c.found == nullptr) {
      EXPECT_EQ(found, std::nullopt) << c.typed;
      continue;
    }
    ASSERT_TRUE(found.has_value()) << c.typed;
    EXPECT_EQ(*found, c.found);
    EXPECT_EQ(DM1.Table7.fieldByName("Name_shahr").asString(), c.found) << "the cursor stands on the row";
  }
}

}  // namespace
}  // namespace store
