#pragma once

#include <QString>

// The converter's own texts, in Chinese when the user's locale is Chinese and in English
// otherwise, and the few texts of Qt's command line parser that appear in its help and errors.
namespace quorvin::convert {

struct Texts {
  const char* description;
  const char* sizeHelp;
  const char* toleranceHelp;
  const char* keyHelp;
  const char* outputHelp;
  const char* jobsHelp;
  const char* forceHelp;
  const char* helpHelp;
  const char* versionHelp;
  const char* picturesName;
  const char* picturesHelp;
  const char* picturesHelpWithoutSvg;  // in a build that draws no SVG
  const char* exitCodes;               // appended to the help
  // Usage errors.
  const char* badSize;
  const char* badTolerance;
  const char* badKey;
  const char* badJobs;
  const char* noPictures;
  const char* noOutputFolder;  // %1: the folder
  const char* tryHelp;         // %1: the program
  // Why a picture was not converted.
  const char* cannotRead;
  const char* notAPicture;
  const char* notShown;             // %1: what of it, one of the six below
  const char* notShownCompression;  // %1: the format, as "BMP"
  const char* notShownDepth;
  const char* notShownColourSpace;
  const char* notShownCodeSize;
  const char* notShownLayout;
  const char* notShownBuild;  // a format this build leaves out
  const char* cutShort;
  const char* tooLarge;
  const char* cannotWrite;  // %1: the system's reason
  const char* exists;
  const char* iconIsAPicture;
  const char* sameIcon;  // %1: the other picture
  // %1 done, %2 total, %3 pictures a second, %4 the current file.
  const char* progress;
  // %1 converted, %2 total, %3 seconds, %4 failed.
  const char* summary;
  // After an interrupt: %1 converted, %2 total.
  const char* interrupted;
  // Icons with several sizes (--app-icon, --sizes): the options' help, their usage errors and
  // the note of a corner with no colour.
  const char* appIconHelp;
  const char* sizesHelp;
  const char* fitHelp;
  const char* noSharpenHelp;
  const char* pngFromHelp;
  const char* badSizes;
  const char* badFit;
  const char* badPngFrom;
  const char* sizeWithSizes;
  const char* needsSizes;  // %1: the option
  const char* transparentCorner;
};

const Texts& EnglishTexts();
const Texts& ChineseTexts();
inline const Texts& TextsFor(bool chinese) {
  return chinese ? ChineseTexts() : EnglishTexts();
}

// Makes QCommandLineParser's own words ("Usage:", "Options:", its errors) Chinese: installs a
// translator on the application. Call once, after the QCoreApplication exists.
void InstallChineseParserTexts();

inline QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace quorvin::convert
