/*
 * Tests the Qt-backed dialogs and two helpers behind them. Each dialog test calls WhenOpen before
 * the blocking call (ShowMessage or ChooseFile), so its callback runs inside the dialog's modal
 * loop. The callback checks the open dialog's settings, then closes it so the blocking call can
 * return. The test then checks what that call returned. Parameterized suites cover ToQtNameFilters
 * and WithDefaultExtension.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/busy_cursor.h"
#include "platform/qt_dialogs.h"

namespace quorvin::platform {
namespace {

// Runs `answer` on the modal dialog once it is open.
template <class Dialog>
void WhenOpen(std::function<void(Dialog&)> answer) {
  // A zero-delay timer fires at the next turn of the event loop, which is the open dialog's own
  // modal loop, so WhenOpen must come before the call that opens the dialog.
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    // A failed ASSERT only returns from this lambda, so `answer` is skipped and the dialog stays
    // open.
    ASSERT_NE(dialog, nullptr);
    answer(*dialog);
  });
}

TEST(QtDialogsTest, MessageBoxIsTheStandardBoxWithOneOkButton) {
  QtDialogs dialogs;
  // Proves the callback ran at all; otherwise none of its expectations would have been checked.
  bool seen = false;
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    seen = true;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("信息："));
    EXPECT_EQ(box.text(), QStringLiteral("请先生成ICO图片"));
    EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box.parentWidget(), nullptr);
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
    // Clicking Ok ends the modal loop, letting ShowMessage return.
    box.button(QMessageBox::Ok)->click();
  });
  dialogs.ShowMessage(QStringLiteral("请先生成ICO图片"));
  EXPECT_TRUE(seen);
}

// A handler that opens a dialog waits for the user, and so is not busy meanwhile.
TEST(QtDialogsTest, NoBusyCursorWhileADialogWaitsForTheUser) {
  QtDialogs dialogs;
  const BusyCursor handler;
  // Starts as WaitCursor, not nullopt, so the expectation below fails if the callback never ran.
  std::optional<Qt::CursorShape> inDialog = Qt::WaitCursor;
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    inDialog = cursor ? std::optional(cursor->shape()) : std::nullopt;
    box.button(QMessageBox::Ok)->click();
  });
  dialogs.ShowMessage(QStringLiteral("x"));
  // No override cursor while the dialog waited, yet the wait cursor is back once ShowMessage
  // returns.
  EXPECT_EQ(inDialog, std::nullopt);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST(QtDialogsTest, OpenDialogTakesOnlyExistingFilesThroughTheFilter) {
  QtDialogs dialogs;
  WhenOpen<QFileDialog>([](QFileDialog& dialog) {
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    // The pipe splits description from patterns, and the semicolons between patterns become
    // spaces: "…|*.jpg;*.bmp" gives "… (*.jpg *.bmp)".
    EXPECT_EQ(dialog.nameFilters(),
              QStringList{QStringLiteral("图片文件（*.jpg;*.bmp） (*.jpg *.bmp)")});
    EXPECT_TRUE(dialog.testOption(QFileDialog::HideNameFilterDetails));
    // Cancelling must make ChooseFile return nullopt rather than a path.
    dialog.reject();
  });
  EXPECT_EQ(dialogs.ChooseFile(
                {.save = false, .filter = QStringLiteral("图片文件（*.jpg;*.bmp）|*.jpg;*.bmp")}),
            std::nullopt);
}

TEST(QtDialogsTest, SaveDialogAddsTheDefaultExtensionAndStartsFromTheOfferedName) {
  QTemporaryDir dir;
  QtDialogs dialogs;
  WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("ico"));
    // The dialog opens in the folder of the offered file name; canonical paths keep links in the
    // temporary path from spoiling the comparison.
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    // A name without an extension, so the returned path shows that "ico" was appended.
    dialog.selectFile(QStringLiteral("photo"));
    QMetaObject::invokeMethod(&dialog, "accept");  // as the dialog's own button does
  });
  const std::optional<QString> chosen = dialogs.ChooseFile({.save = true,
                                                            .fileName = dir.filePath("a.jpg"),
                                                            .filter = "图片文件（*.ico）|*.ico",
                                                            .defaultExtension = "ico"});
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(QFileInfo(*chosen).fileName(), QStringLiteral("photo.ico"));
}

// One row: `name` becomes the test's name, `filter` holds alternating description|patterns fields,
// and `qt` is the expected Qt name-filter list.
struct FilterCase {
  const char* name;
  const char* filter;
  QStringList qt;
};

class FilterConversion : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterConversion, GivesQtsNameFilters) {
  EXPECT_EQ(ToQtNameFilters(QString::fromUtf8(GetParam().filter)), GetParam().qt);
}

// An empty filter gives no filters, and a trailing description without patterns ("A|*.a|B") is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterConversion,
    testing::Values(FilterCase{"open_pictures",
                               "图片文件（*.jpg;*.bmp）|*.jpg;*.bmp",
                               {QStringLiteral("图片文件（*.jpg;*.bmp） (*.jpg *.bmp)")}},
                    FilterCase{"save_icon",
                               "图片文件（*.ico）|*.ico",
                               {QStringLiteral("图片文件（*.ico） (*.ico)")}},
                    FilterCase{"two_pairs", "A|*.a|B|*.b;*.c", {"A (*.a)", "B (*.b *.c)"}},
                    FilterCase{"none", "", {}},
                    FilterCase{"description_without_pattern", "A|*.a|B", {"A (*.a)"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExtensionCase {
  const char* name;
  const char* path;
  const char* extension;
  const char* result;
};

class DefaultExtension : public testing::TestWithParam<ExtensionCase> {};

TEST_P(DefaultExtension, IsAddedOnlyToANameWithoutOne) {
  const ExtensionCase& c = GetParam();
  EXPECT_EQ(WithDefaultExtension(QString::fromUtf8(c.path), QString::fromUtf8(c.extension)),
            QString::fromUtf8(c.result));
}

// Only the last path component counts: "/home/u.v/photo" still gets ".ico", while any existing
// extension, an empty default or an empty path leaves the text unchanged.
INSTANTIATE_TEST_SUITE_P(
    Names, DefaultExtension,
    testing::Values(ExtensionCase{"bare_name", "/home/u/photo", "ico", "/home/u/photo.ico"},
                    ExtensionCase{"has_one", "/home/u/photo.ico", "ico", "/home/u/photo.ico"},
                    ExtensionCase{"has_another", "/home/u/photo.png", "ico", "/home/u/photo.png"},
                    ExtensionCase{"dot_in_folder_only", "/home/u.v/photo", "ico",
                                  "/home/u.v/photo.ico"},
                    ExtensionCase{"no_default", "/home/u/photo", "", "/home/u/photo"},
                    ExtensionCase{"empty_path", "", "ico", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvin::platform
