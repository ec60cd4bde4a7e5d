#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/byte_set.h"
#include "core/colour.h"

// The pictures and the option sets that the window and the converter must turn into the same
// icon file, made in memory: every format the program reads, odd sizes and aspect ratios, alpha,
// an icon as input and pictures the decoders refuse.
namespace quorvin::convert::test {

struct TablePicture {
  const char* name;  // a test name: letters, digits and underscores
  QString fileName;  // with the extension a user would give it
  ByteSet bytes;
  const char* refusal;  // the converter's reason when the decoders give no picture; or nullptr
};

std::vector<TablePicture> TablePictures();

struct TableOptions {
  const char* name;
  int size = 48;
  int tolerance = 35;
  std::optional<ColourValue> key;  // empty: the top-right corner
};

std::vector<TableOptions> TableOptionSets();

// The converter's options for one set.
QStringList ConverterArguments(const TableOptions& options);

}  // namespace quorvin::convert::test
