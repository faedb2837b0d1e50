// Counters in the INI file and the password transformation.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "admin/password.h"
#include "app/counters.h"
#include "app/private_profile.h"
#include "app/settings.h"
#include "store/codepage.h"
#include "store/error.h"

namespace app {
namespace {

class CountersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("VARNELA_HOME", dir.path().toUtf8());
    QDir().mkpath(dataFolder());
  }
  void TearDown() override { qunsetenv("VARNELA_HOME"); }
  QTemporaryDir dir;
};

TEST_F(CountersTest, FreshCounterStartsAtOne) {
  EXPECT_EQ(nextCounterValue("IDGEST"), "1");
  EXPECT_EQ(readIniString("INDEX", "IDGEST"), "2");
  EXPECT_EQ(currentCounterValue("IDGEST"), "2");
  EXPECT_EQ(readIniString("INDEX", "IDGEST"), "2");
}

TEST_F(CountersTest, SavedNumberAdvances) {
  setCounterValue("NRNOTA", "15");
  EXPECT_EQ(nextCounterValue("NRNOTA"), "15");
  EXPECT_EQ(currentCounterValue("NRNOTA"), "16");
  setCounterValue("IDCAP", "007");
  EXPECT_EQ(nextCounterValue("IDCAP"), "007");
  EXPECT_EQ(currentCounterValue("IDCAP"), "8");
}

TEST_F(CountersTest, BadCounterTextFailsAndStays) {
  for (const char* bad : {"12a", "abc", "2147483648", "1.5", "-"}) {
    setCounterValue("IDNOTA", bad);
    try {
      nextCounterValue("IDNOTA");
      FAIL() << bad;
    } catch (const store::StoreError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
    }
    EXPECT_EQ(currentCounterValue("IDNOTA"), bad);
  }
}

// The largest number is handed out by no one: the message says the counter is at its end.
TEST_F(CountersTest, CounterAtTheLargestNumberSaysItHasReachedItsEnd) {
  setCounterValue("IDGEST", "2147483647");
  try {
    nextCounterValue("IDGEST");
    FAIL();
  } catch (const store::StoreError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Contorul IDGEST a ajuns la 2147483647, cel mai mare numar pe care il poate da; "
              "nu se mai pot da numere noi.");
  }
  EXPECT_EQ(currentCounterValue("IDGEST"), "2147483647");
}

// Expected bytes (hex) computed independently from the rules: seed = sum of
// the bytes; each draw seed := seed * 134775813 + 1 (mod 2^32) and gives the
// high half of seed * n; inserts, a leading blank, then the swaps.
TEST(Password, KnownVectors) {
  struct Case {
    const char* password;
    const char* hex;
  } cases[] = {
      {"", ""},
      {"abc", "4895602c734861413c5c93708d626b63"},
      {"ABC", "89488935414e5041683e429fae457843"},
      {"a", "962e968b733bb4ae61"},
      {"admin2024", "8565a6776a3d87266eb5a74d302f8732493280276761506496697c856d629a359134"},
      {"\xC5\x9E"
       "coala",
       "af219a613b6caa2e896c836395afb1555c386f447ba03f4f61"},  // Şcoala
  };
  for (const auto& c : cases) {
    std::string bytes = store::encode(admin::transformPassword(QString::fromUtf8(c.password)));
    EXPECT_EQ(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex(), QByteArray(c.hex)) << c.password;
  }
}

// A three-letter password gives 10 to 39 characters; other letter case, another result.
TEST(Password, LengthAndCase) {
  QString stored = admin::transformPassword("abc");
  EXPECT_GE(stored.size(), 10);
  EXPECT_LE(stored.size(), 39);
  EXPECT_NE(stored, admin::transformPassword("ABC"));
  EXPECT_EQ(stored, admin::transformPassword("abc"));
}

}  // namespace
}  // namespace app
