#pragma once

#include <gtest/gtest.h>

#include <memory>

// One Qt application object for a whole test program (QCoreApplication as in the converter,
// QGuiApplication or QApplication as in the window): made before the first test, ended after the
// last. Register it with testing::AddGlobalTestEnvironment.
namespace quorvin::test_support {

template <typename Application>
class QtAppEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "quorvin_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<Application>(argc, argv);
    Started();
  }
  void TearDown() override { app_.reset(); }

 protected:
  virtual void Started() {}  // what the program does once its application object exists

 private:
  std::unique_ptr<Application> app_;
};

}  // namespace quorvin::test_support
