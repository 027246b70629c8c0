/*
 * Checks which app language a device locale string ends up as. Region, encoding and separator make
 * no difference in these cases: pt_BR.UTF-8 and pt_PT both give Portuguese. Other languages, such
 * as ms_MY, and the strings "C" and "" fall back to English.
 */
#include "app/core/language/LocalizationData.h"

#include <gtest/gtest.h>

namespace Pemlo::test {
namespace {

TEST(LocalizationData, MapsTheDeviceLanguageToOneOfTheFour) {
    struct Case {
        const char* locale;
        const char* expected;
    };
    for (const Case& c : {Case{"id_ID.UTF-8", "Indonesian"}, Case{"pt_BR.UTF-8", "Portuguese"},
                          Case{"pt_PT", "Portuguese"}, Case{"es-MX", "Spanish"},
                          Case{"en_GB", "English"}, Case{"fr_FR@euro", "English"},
                          Case{"ms_MY", "English"}, Case{"C", "English"}, Case{"", "English"}}) {
        EXPECT_EQ(LocalizationData::GetLocalizationLanguageName(
                      engine::DeviceLanguage::FromLocale(c.locale)),
                  c.expected)
            << c.locale;
    }
}

} // namespace
} // namespace Pemlo::test
