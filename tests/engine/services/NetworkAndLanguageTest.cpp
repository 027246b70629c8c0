/*
 * Tests how network reachability and the user's language are worked out. Reachability comes from
 * an override, given as a setting or an environment variable, and otherwise from a folder laid out
 * like Linux's /sys/class/net, which the tests imitate on disk. Language takes two stages, from
 * locale text to an enumeration value and from there to a localisation name, with English where no
 * localisation fits. Settings and variables are changed through the fixture's scoped helpers,
 * which undo them when the test ends.
 */
#include "engine/services/DeviceLanguage.h"
#include "engine/services/NetworkStatus.h"
#include "engine/services/ServicesTestKit.h"
#include "engine/testing/LogCapture.h"

#include <fstream>

namespace engine {
namespace {

using testkit::ServicesTest;

class NetworkStatusTest : public ServicesTest {
protected:
    // The tables below fill this by position, as in {"wlan0", "up", "1", true}, so the member
    // order must stay. The defaults describe a wired interface with a carrier, and a row gives
    // only what differs.
    struct Interface {
        std::string name;
        std::string state;
        std::string type = "1";
        bool wireless = false;
        std::string carrier = "1";
    };

    // Makes one folder per interface with the small text files found under /sys/class/net.
    // Wireless is marked by the presence of a folder, not by a file's content.
    std::filesystem::path FakeInterfaces(const std::vector<Interface>& interfaces) {
        // Each call gets a new root, net0, net1 and so on. With a shared one, interfaces of
        // earlier rows would still be there and count in later rows.
        const auto root = m_temp.Path() / ("net" + std::to_string(m_next++));
        std::filesystem::create_directories(root);
        for (const auto& i : interfaces) {
            const auto folder = root / i.name;
            std::filesystem::create_directories(folder);
            std::ofstream(folder / "operstate") << i.state << "\n";
            std::ofstream(folder / "type") << i.type << "\n";
            std::ofstream(folder / "carrier") << i.carrier << "\n";
            if (i.wireless) {
                std::filesystem::create_directories(folder / "wireless");
            }
        }
        return root;
    }

    int m_next = 0;
};

TEST_F(NetworkStatusTest, TheSettingOverridesTheSystemAndIsReadEachTime) {
    const struct {
        std::string value;
        NetworkReachability expected;
    } cases[] = {
        {"none", NetworkReachability::NotReachable},
        {"mobile", NetworkReachability::CarrierData},
        {"wifi", NetworkReachability::LocalArea},
    };
    for (const auto& c : cases) {
        // The value changes without any reset between rows, so an answer remembered from the first
        // row would fail the second.
        m_settings.Set("network.reachability", c.value);
        EXPECT_EQ(NetworkStatus::Reachability(), c.expected) << c.value;
        EXPECT_EQ(NetworkStatus::Name(c.expected), c.value);
    }
    // Pins the number, so inserting or reordering enumerators ahead of this one is noticed.
    EXPECT_EQ(static_cast<int>(NetworkReachability::CarrierData), 1);
}

TEST_F(NetworkStatusTest, TheEnvironmentVariableOverridesToo) {
    m_environment.Set("PEMLO_NETWORK_REACHABILITY", "mobile");
    EXPECT_EQ(NetworkStatus::Reachability(), NetworkReachability::CarrierData);
    // A second value in the same test shows that the variable, too, is read at each call.
    m_environment.Set("PEMLO_NETWORK_REACHABILITY", "none");
    EXPECT_EQ(NetworkStatus::Reachability(), NetworkReachability::NotReachable);
}

TEST_F(NetworkStatusTest, ABadOverrideIsLoggedAndTheSystemAnswers) {
    m_settings.Set("network.reachability", "satellite");
    testing::LogCapture log;
    const auto answer = NetworkStatus::Reachability();
    // The right answer depends on the machine running the test, so it is compared with a direct
    // reading of the system and not with a fixed value.
    EXPECT_EQ(answer, NetworkStatus::ReadSystem("/sys/class/net"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "satellite"));
}

// A local network wins over cellular when both are up, in either order of listing. The state
// "unknown" counts as up only with a carrier: tun0 has "1" and is reachable, eth0 with "0" is not.
// The loopback also has "unknown" and a carrier of "1", so it must be left out for being loopback.
TEST_F(NetworkStatusTest, ReadsTheSystemsInterfaces) {
    const struct {
        std::string what;
        std::vector<Interface> interfaces;
        NetworkReachability expected;
    } cases[] = {
        {"loopback only", {{"lo", "unknown", "772"}}, NetworkReachability::NotReachable},
        {"wired up", {{"lo", "unknown", "772"}, {"eth0", "up"}}, NetworkReachability::LocalArea},
        {"wired down", {{"eth0", "down"}}, NetworkReachability::NotReachable},
        {"wireless up", {{"wlan0", "up", "1", true}}, NetworkReachability::LocalArea},
        {"cellular by name", {{"wwan0", "up"}}, NetworkReachability::CarrierData},
        {"point to point", {{"ppp0", "up", "512"}}, NetworkReachability::CarrierData},
        {"cellular and wireless",
         {{"wwan0", "up"}, {"wlan0", "up", "1", true}},
         NetworkReachability::LocalArea},
        {"wireless down, cellular up",
         {{"wlan0", "down", "1", true}, {"wwan0", "up"}},
         NetworkReachability::CarrierData},
        {"tunnel with carrier", {{"tun0", "unknown", "65534"}}, NetworkReachability::LocalArea},
        {"no carrier", {{"eth0", "unknown", "1", false, "0"}}, NetworkReachability::NotReachable},
        {"nothing", {}, NetworkReachability::NotReachable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NetworkStatus::ReadSystem(FakeInterfaces(c.interfaces)), c.expected) << c.what;
    }
    // A folder that does not exist is treated like one without interfaces, not as a failure that
    // throws.
    EXPECT_EQ(NetworkStatus::ReadSystem(m_temp.Path() / "missing"),
              NetworkReachability::NotReachable);
}

// Only the language part decides: territory, encoding and "@" modifier are ignored, case does not
// matter, and '-' separates as well as '_'. "in" is the older code for Indonesian and has to map
// like "id".
TEST(DeviceLanguageTest, MapsLocalesToTheLocalisationNames) {
    const struct {
        std::string locale;
        std::string expected;
    } cases[] = {
        {"pt_BR.UTF-8", "Portuguese"}, {"pt_PT", "Portuguese"},   {"pt", "Portuguese"},
        {"es_MX.UTF-8", "Spanish"},    {"ES", "Spanish"},         {"es-419", "Spanish"},
        {"id_ID.UTF-8", "Indonesian"}, {"in_ID", "Indonesian"},   {"en_GB.UTF-8", "English"},
        {"fr_FR.UTF-8", "English"},    {"de_DE@euro", "English"}, {"C", "English"},
        {"POSIX", "English"},          {"", "English"},           {"zz_ZZ", "English"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceLanguage::LocalisationName(DeviceLanguage::FromLocale(c.locale)),
                  c.expected)
            << c.locale;
    }
    // The first stage keeps French even though it has no localisation; English enters only in the
    // second stage. "C" gives Unknown, which also ends as English.
    EXPECT_EQ(DeviceLanguage::FromLocale("fr_FR"), SystemLanguage::French);
    EXPECT_EQ(DeviceLanguage::Name(SystemLanguage::French), "French");
    EXPECT_EQ(DeviceLanguage::FromLocale("C"), SystemLanguage::Unknown);
}

class DeviceLanguageFromEnvironmentTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Without this the locale of the machine running the tests would decide the answers.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            m_environment.Unset(name);
        }
    }
};

// Adds stronger sources one by one while the weaker ones stay set, so each answer proves the
// order: LANG, LC_ALL, LANGUAGE, then the setting.
TEST_F(DeviceLanguageFromEnvironmentTest, ReadsTheUsersLocaleInPriorityOrder) {
    EXPECT_EQ(DeviceLanguage::Current(), SystemLanguage::Unknown);
    m_environment.Set("LANG", "es_ES.UTF-8");
    EXPECT_EQ(DeviceLanguage::CurrentLocalisationName(), "Spanish");
    m_environment.Set("LC_ALL", "id_ID.UTF-8");
    EXPECT_EQ(DeviceLanguage::CurrentLocalisationName(), "Indonesian");
    // LANGUAGE holds a list separated by colons, best choice first, so "pt_BR" is taken and "en"
    // ignored.
    m_environment.Set("LANGUAGE", "pt_BR:en");
    EXPECT_EQ(DeviceLanguage::CurrentLocalisationName(), "Portuguese");
    m_settings.Set("device.locale", "fr_FR");
    EXPECT_EQ(DeviceLanguage::Current(), SystemLanguage::French);
    EXPECT_EQ(DeviceLanguage::CurrentLocalisationName(), "English");
}

} // namespace
} // namespace engine
