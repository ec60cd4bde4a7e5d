// One QApplication for the whole test program, set up as the program sets itself up.
#include <QApplication>

#include "platform/platform_init.h"
#include "tests/support/qt_app_environment.h"

namespace {

class QtApplicationEnvironment : public quorvin::test_support::QtAppEnvironment<QApplication> {
 protected:
  void Started() override { quorvin::platform::InitialisePlatform(); }
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
