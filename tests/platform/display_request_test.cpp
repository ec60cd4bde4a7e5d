// Whether the program finds somewhere to show its windows before Qt starts: which platform Qt is
// asked for (arguments, QT_QPA_PLATFORM, the default) against which displays answer.
#include "platform/display_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvin::platform {
namespace {

struct RequestCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program's name
  const char* qpaPlatform;             // nullptr: unset
  bool x11Answers;
  bool waylandAnswers;
  bool canShow;
};

class DisplayRequestTest : public testing::TestWithParam<RequestCase> {};

TEST_P(DisplayRequestTest, AsksOnlyTheDisplaysQtWillTry) {
  const RequestCase& row = GetParam();
  std::vector<const char*> argv = {"quorvin"};
  argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
  const DisplayRequest request =
      ReadDisplayRequest(static_cast<int>(argv.size()), argv.data(), row.qpaPlatform);
  const DisplayProbes probes = {
      .x11 = [&](const std::string&) { return row.x11Answers; },
      .wayland = [&] { return row.waylandAnswers; },
  };
  EXPECT_EQ(CanShowWindows(request, probes), row.canShow);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, DisplayRequestTest,
    testing::Values(
        // Qt's default: X11 or Wayland, whichever the session has.
        RequestCase{"default_no_display", {}, nullptr, false, false, false},
        RequestCase{"default_x11", {}, nullptr, true, false, true},
        RequestCase{"default_wayland", {}, nullptr, false, true, true},
        RequestCase{"empty_variable_is_the_default", {}, "", false, false, false},
        // The tests' platform, and others that need no display.
        RequestCase{"offscreen", {}, "offscreen", false, false, true},
        RequestCase{"vnc_with_options", {}, "vnc:size=800x600", false, false, true},
        RequestCase{"xcb_without_x11", {}, "xcb", false, true, false},
        RequestCase{"xcb_with_options", {}, "xcb:nosync", true, false, true},
        RequestCase{"wayland_without_compositor", {}, "wayland", true, false, false},
        RequestCase{"wayland_egl", {}, "wayland-egl", false, true, true},
        // A list is tried in turn.
        RequestCase{"list_falls_back_to_x11", {}, "wayland;xcb", true, false, true},
        RequestCase{"list_of_unreachable", {}, "wayland;xcb", false, false, false},
        RequestCase{"list_ending_offscreen", {}, "xcb;offscreen", false, false, true},
        // The argument wins over the variable, with one dash or two.
        RequestCase{
            "argument_over_variable", {"-platform", "xcb"}, "offscreen", false, true, false},
        RequestCase{"double_dash_argument", {"--platform", "offscreen"}, "xcb", false, false, true},
        RequestCase{"argument_without_value", {"-platform"}, "offscreen", false, false, true},
        RequestCase{"display_argument_only", {"-display", ":5"}, nullptr, true, false, true}),
    [](const auto& info) { return info.param.name; });

TEST(DisplayRequestTest, TheX11ProbeIsGivenTheDisplayArgument) {
  const char* argv[] = {"quorvin", "-display", "other:1", "--platform", "xcb"};
  const DisplayRequest request = ReadDisplayRequest(5, argv, nullptr);
  EXPECT_EQ(request.platforms, std::vector<std::string>{"xcb"});
  std::vector<std::string> asked;
  const DisplayProbes probes = {
      .x11 =
          [&](const std::string& display) {
            asked.push_back(display);
            return false;
          },
      .wayland = [] { return false; },
  };
  EXPECT_FALSE(CanShowWindows(request, probes));
  EXPECT_EQ(asked, std::vector<std::string>{"other:1"});
}

}  // namespace
}  // namespace quorvin::platform
