// The real program where there is no display to show its windows on: instead of Qt's abort, one
// line in the user's language and exit code 1.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace quorvin::app::test {
namespace {

constexpr char kEnglish[] =
    "quorvin: needs a graphical desktop, and none could be reached (DISPLAY or WAYLAND_DISPLAY).\n";
constexpr char kChinese[] =
    "quorvin：需要图形桌面才能运行，但连接不到任何图形桌面（DISPLAY 或 WAYLAND_DISPLAY）。\n";

struct NoDesktopCase {
  const char* name;
  QStringList environment;  // over one without any display or platform
  QStringList arguments;
  const char* says;
};

class NoDesktopTest : public testing::TestWithParam<NoDesktopCase> {};

TEST_P(NoDesktopTest, SaysItNeedsADesktopInOneLineAndExitsWith1) {
  // An empty runtime folder, so that no compositor's socket is found by its default name.
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                           "LC_ALL", "LC_MESSAGES", "LANG"}) {
    env.remove(QLatin1String(name));
  }
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  for (const QString& setting : GetParam().environment) {
    env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
  }
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(QUORVIN_PROGRAM_PATH), GetParam().arguments);
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()), QString::fromUtf8(GetParam().says));
  EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, NoDesktopTest,
    testing::Values(
        NoDesktopCase{"no_display", {}, {}, kEnglish},
        NoDesktopCase{"c_locale", {"LANG=C"}, {}, kEnglish},
        NoDesktopCase{"chinese_locale", {"LANG=zh_CN.UTF-8"}, {}, kChinese},
        NoDesktopCase{"lc_all_chinese", {"LANG=en_US.UTF-8", "LC_ALL=zh_TW.UTF-8"}, {}, kChinese},
        // A display is named but nothing answers there.
        NoDesktopCase{"x11_server_gone", {"DISPLAY=:7913"}, {}, kEnglish},
        NoDesktopCase{"compositor_gone",
                      {"WAYLAND_DISPLAY=quorvin-no-compositor", "QT_QPA_PLATFORM=wayland"},
                      {},
                      kEnglish},
        NoDesktopCase{"xcb_asked_for", {"QT_QPA_PLATFORM=xcb"}, {}, kEnglish},
        NoDesktopCase{"xcb_argument_over_offscreen",
                      {"QT_QPA_PLATFORM=offscreen"},
                      {"-platform", "xcb"},
                      kEnglish}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quorvin::app::test
