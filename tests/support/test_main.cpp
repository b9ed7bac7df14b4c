// The main of the test programs: the catalogues first, then every test.
#include <gtest/gtest.h>

#include "support/test_translations.h"

int main(int argc, char** argv) {
    tintora::testing::StartTestTranslations();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
