// Under a Chinese locale Qt's own texts are Chinese: the message box's button and the file dialog.
// This program runs as a user whose desktop speaks Chinese: the locale is set before the
// QApplication exists, and the shared test set-up then initialises the program as it starts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <cstdlib>

namespace {

// Runs before main, so before the test set-up creates the QApplication.
[[maybe_unused]] const bool kChineseDesktop = [] {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) ::unsetenv(name);
  ::setenv("LANG", "zh_CN.UTF-8", 1);
  return true;
}();

bool QtTranslationsInstalled() {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  return QFileInfo::exists(folder + QStringLiteral("/qtbase_zh_CN.qm"));
}

class ChineseDesktopTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QLocale::system().name(), QStringLiteral("zh_CN"));
    if (!QtTranslationsInstalled()) GTEST_SKIP() << "Qt's Chinese translations are not installed";
  }
};

TEST_F(ChineseDesktopTest, MessageBoxButtonIsChinese) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("信息："), QStringLiteral("x"),
                  QMessageBox::Ok);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
}

TEST_F(ChineseDesktopTest, FileDialogIsChinese) {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("打开"));
  QStringList labels;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("查找范围："))) << labels.join(u'|').toStdString();
}

}  // namespace
