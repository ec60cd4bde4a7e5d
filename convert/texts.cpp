/*
 * Keeps the converter's user-facing texts as two constant tables, one English and one Chinese,
 * each filling every field of Texts, and hands them out by reference for the whole run. Strings
 * with %1 to %4 are patterns whose numbered holes callers fill, so both tables must keep the same
 * holes in each field. A QTranslator subclass answers only QCommandLineParser's lookups, mapping a
 * fixed list of its English phrases to Chinese. InstallChineseParserTexts puts one on the running
 * application, so the QCoreApplication must exist first.
 */
#include "convert/texts.h"

#include <QCoreApplication>
#include <QTranslator>
#include <cstring>

namespace quorvin::convert {

namespace {

// Designated initializers must follow the order of the fields in Texts, and a field left out here
// would be a null pointer, so a new field needs an entry in both tables. The toleranceHelp line "0
// keeps every pixel" agrees with MatchesKey, which matches nothing at tolerance 0.
constexpr Texts kEnglish = {
    .description =
        "Turns pictures into Windows icons: each PICTURE becomes NAME.ico, byte for "
        "byte what the Quorvin window saves for the same options; with --app-icon or --sizes, "
        "an icon of several sizes.",
    .sizeHelp = "Icon size: 48 (48x48) or 16 (16x16). Default 48.",
    .toleranceHelp =
        "How close a pixel must be to the key colour, in each of red, green and "
        "blue, to become transparent: 0-100. 0 keeps every pixel. Default %1.",
    .keyHelp =
        "Key colour: corner (the top-right pixel of the picture as the window shows it) "
        "or a colour RRGGBB in hexadecimal. Default corner; with --app-icon or --sizes, none.",
    .outputHelp = "Writes the icons into DIR instead of beside each picture.",
    .jobsHelp = "Converts N pictures at a time. Default: the number of processor cores.",
    .forceHelp = "Replaces icons that already exist.",
    .helpHelp = "Shows this help.",
    .versionHelp = "Shows the version.",
    .picturesName = "PICTURE...",
    .picturesHelp = "Pictures to convert: BMP, JPEG, PNG, ICO, CUR, GIF, PCX, WebP or SVG.",
    .picturesHelpWithoutSvg = "Pictures to convert: BMP, JPEG, PNG, ICO, CUR, GIF, PCX or WebP.",
    .exitCodes =
        "Exit status: 0 every picture converted, 1 some failed (each named on standard "
        "error with its reason), 2 usage error, 130, 143 or 129 stopped by SIGINT (Ctrl+C), "
        "SIGTERM or SIGHUP.",
    .badSize = "--size must be 48 or 16",
    .badTolerance = "--tolerance must be a whole number from 0 to 100",
    .badKey = "--key must be corner or a colour RRGGBB, such as FFFFFF",
    .badJobs = "--jobs must be a whole number from 1 to 256",
    .noPictures = "no picture given",
    .noOutputFolder = "-o: no such folder: %1",
    .tryHelp = "Try '%1 --help'.",
    .cannotRead = "cannot be read",
    .notAPicture = "not a picture",
    .notShown = "a kind of picture the program does not show (%1)",
    .notShownCompression = "%1 compression",
    .notShownDepth = "%1 bit depth",
    .notShownColourSpace = "%1 colour space",
    .notShownCodeSize = "%1 code size",
    .notShownLayout = "%1 layout",
    .notShownBuild = "%1, which this build does not draw",
    .cutShort = "the picture is cut short",
    .tooLarge = "too large or too much work",
    .cannotWrite = "cannot be written: %1",
    .exists = "already exists (--force replaces it)",
    .iconIsAPicture = "would replace a picture of this batch (-o writes the icons elsewhere)",
    .sameIcon = "same icon name as %1",
    .progress = "%1/%2  %3/s  %4",
    .summary = "%1 of %2 pictures converted in %3 s, %4 failed.",
    .interrupted = "interrupted: %1 of %2 pictures converted",
    .appIconHelp =
        "Makes an application icon: one .ico with the sizes 16, 20, 24, 32, 40, 48, 64 and 256, "
        "each drawn from the picture with its own alpha. Nothing is removed unless --key is "
        "given.",
    .sizesHelp =
        "Makes one .ico with these sizes: any of 16 to 256, each once, separated by commas "
        "(such as 16,32,48,256).",
    .fitHelp =
        "How the picture fills each size of --app-icon or --sizes: contain (the whole picture, "
        "centred, with transparent padding) or stretch (it fills the square, as in the window). "
        "Default contain.",
    .noSharpenHelp = "Does not sharpen the sizes of 32 and less.",
    .pngFromHelp = "Stores the sizes of N pixels and more as PNG: 16-256. Default 256.",
    .badSizes = "--sizes must list sizes from 16 to 256, each once, separated by commas",
    .badFit = "--fit must be contain or stretch",
    .badPngFrom = "--png-from must be a whole number from 16 to 256",
    .sizeWithSizes = "--size makes a single image; leave it out with --app-icon or --sizes",
    .needsSizes = "%1 goes with --app-icon or --sizes",
    .transparentCorner =
        "the top-right corner is fully transparent: no key colour, nothing removed",
};

// Same fields in the same order as kEnglish. The Chinese wording may move a hole within a
// sentence, but each %n keeps the meaning listed in Texts: in summary, %1/%2 still put converted
// before total.
constexpr Texts kChinese = {
    .description =
        "把图片转换成 Windows 图标：每张图片生成 NAME.ico，与 Quorvin 窗口在相同设置下"
        "保存的文件逐字节相同；用 --app-icon 或 --sizes 时生成含多种尺寸的图标。",
    .sizeHelp = "图标尺寸：48（48X48）或 16（16X16）。默认 48。",
    .toleranceHelp =
        "边缘细致程度：像素的红、绿、蓝与背景色相差都不超过此值时变透明，0–100。"
        "0 表示不去除背景。默认 %1。",
    .keyHelp =
        "背景色：corner（窗口所显示图片右上角的颜色）或十六进制颜色 RRGGBB。默认 corner；"
        "与 --app-icon 或 --sizes 同用时默认不去除。",
    .outputHelp = "把图标写到文件夹 DIR，而不是图片旁边。",
    .jobsHelp = "同时转换 N 张图片。默认为处理器核心数。",
    .forceHelp = "覆盖已存在的图标。",
    .helpHelp = "显示本帮助。",
    .versionHelp = "显示版本。",
    .picturesName = "图片...",
    .picturesHelp = "要转换的图片：BMP、JPEG、PNG、ICO、CUR、GIF、PCX、WebP 或 SVG。",
    .picturesHelpWithoutSvg = "要转换的图片：BMP、JPEG、PNG、ICO、CUR、GIF、PCX 或 WebP。",
    .exitCodes =
        "退出码：0 全部转换成功；1 有图片失败（每张都在标准错误输出中列出原因）；"
        "2 用法错误；130、143、129 被 SIGINT（Ctrl+C）、SIGTERM 或 SIGHUP 中断。",
    .badSize = "--size 只能是 48 或 16",
    .badTolerance = "--tolerance 必须是 0 到 100 的整数",
    .badKey = "--key 必须是 corner 或颜色 RRGGBB，例如 FFFFFF",
    .badJobs = "--jobs 必须是 1 到 256 的整数",
    .noPictures = "没有给出图片",
    .noOutputFolder = "-o：文件夹不存在：%1",
    .tryHelp = "请用“%1 --help”查看用法。",
    .cannotRead = "无法读取",
    .notAPicture = "不是图片或暂不支持该格式",
    .notShown = "本程序不显示这类图片（%1）",
    .notShownCompression = "%1 压缩方式",
    .notShownDepth = "%1 位深度",
    .notShownColourSpace = "%1 色彩空间",
    .notShownCodeSize = "%1 编码位数",
    .notShownLayout = "%1 格式版本或像素格式",
    .notShownBuild = "此版本不显示 %1",
    .cutShort = "图片不完整（文件被截断）",
    .tooLarge = "图片太大或计算量过大",
    .cannotWrite = "无法写入：%1",
    .exists = "已存在（用 --force 覆盖）",
    .iconIsAPicture = "会覆盖本次要转换的图片（用 -o 把图标写到别的文件夹）",
    .sameIcon = "与 %1 的图标同名",
    .progress = "%1/%2  每秒 %3 张  %4",
    .summary = "已转换 %1/%2 张图片，用时 %3 秒，失败 %4 张。",
    .interrupted = "已中断：已转换 %1/%2 张图片",
    .appIconHelp =
        "生成应用程序图标：一个 .ico 含 16、20、24、32、40、48、64 和 256 八种尺寸，"
        "每种都直接由图片绘制并保留图片自身的透明度。不给 --key 时不去除背景。",
    .sizesHelp =
        "生成含这些尺寸的一个 .ico：16 到 256 之间，每种一次，用逗号分隔（例如 16,32,48,256）。",
    .fitHelp =
        "图片如何填入每种尺寸（用于 --app-icon 或 --sizes）：contain（整张图片居中，"
        "四周透明）或 stretch（拉伸铺满正方形，与窗口相同）。默认 contain。",
    .noSharpenHelp = "不锐化 32 及以下的尺寸。",
    .pngFromHelp = "N 像素及以上的尺寸以 PNG 存储：16–256。默认 256。",
    .badSizes = "--sizes 必须是 16 到 256 之间的尺寸，每种一次，用逗号分隔",
    .badFit = "--fit 只能是 contain 或 stretch",
    .badPngFrom = "--png-from 必须是 16 到 256 的整数",
    .sizeWithSizes = "--size 只生成单一尺寸，与 --app-icon 或 --sizes 同用时请去掉",
    .needsSizes = "%1 只能与 --app-icon 或 --sizes 同用",
    .transparentCorner = "右上角完全透明：没有背景色，不去除背景",
};

// QCommandLineParser's words, as Qt 6 writes them, and their Chinese.
struct ParserText {
  // The exact text QCommandLineParser asks to translate. It is compared byte for byte, so any
  // change in Qt's wording or punctuation means no match.
  const char* english;
  // Its Chinese, as UTF-8.
  const char* chinese;
};
// Searched from the top. A phrase not listed here keeps Qt's English.
constexpr ParserText kParserTexts[] = {
    {"Usage: %1", "用法：%1"},
    {"Options:", "选项："},
    {"Arguments:", "参数："},
    {"[options]", "[选项]"},
    {"Unknown option '%1'.", "未知选项“%1”。"},
    {"Unknown options: %1.", "未知选项：%1。"},
    {"Missing value after '%1'.", "“%1”后缺少值。"},
    {"Unexpected value after '%1'.", "“%1”后不应有值。"},
};

// A translator whose texts live in code rather than in a loaded file. It answers only for the
// QCommandLineParser context.
class ChineseParserTranslator final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  // With no file loaded, a QTranslator reports itself empty. This one always holds kParserTexts,
  // so it says it is not.
  bool isEmpty() const override { return false; }
  // The disambiguation and the plural count are ignored, since none of the listed phrases uses
  // them.
  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    // Both pointers are checked before std::strcmp, which must not be given null.
    if (context == nullptr || sourceText == nullptr ||
        std::strcmp(context, "QCommandLineParser") != 0) {
      // A null QString means no translation, so the lookup falls through to the source text or to
      // another installed translator.
      return {};
    }
    for (const ParserText& text : kParserTexts) {
      // The first entry whose English equals sourceText wins: "Options:" gives the second row's
      // Chinese.
      if (std::strcmp(sourceText, text.english) == 0) return QString::fromUtf8(text.chinese);
    }
    return {};
  }
};

}  // namespace

// A reference to a constexpr table with static storage, valid for the whole run.
const Texts& EnglishTexts() {
  return kEnglish;
}

const Texts& ChineseTexts() {
  return kChinese;
}

void InstallChineseParserTexts() {
  // The translator is parented to the application instance, which deletes it. Each call installs
  // one more translator.
  QCoreApplication::installTranslator(new ChineseParserTranslator(QCoreApplication::instance()));
}

}  // namespace quorvin::convert
