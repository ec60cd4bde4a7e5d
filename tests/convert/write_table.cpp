// write-table-pictures DIR: writes the identity table's pictures into DIR, and DIR/option-sets.tsv
// with one line per option set: its name, then the converter's arguments, separated by tabs. A
// converter built for another system (run under Wine, say) is checked against the same table.
#include <QDir>
#include <QTextStream>
#include <cstdio>

#include "platform/files.h"
#include "tests/convert/identity_pictures.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: write-table-pictures DIR\n", stderr);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!dir.mkpath(QStringLiteral("."))) return 1;
  for (const auto& picture : quorvin::convert::test::TablePictures()) {
    if (!quorvin::platform::WriteWholeFile(dir.filePath(picture.fileName), picture.bytes)) return 1;
  }
  QString sets;
  for (const auto& options : quorvin::convert::test::TableOptionSets()) {
    sets += QString::fromUtf8(options.name) + QLatin1Char('\t') +
            quorvin::convert::test::ConverterArguments(options).join(QLatin1Char('\t')) +
            QLatin1Char('\n');
  }
  const QByteArray bytes = sets.toUtf8();
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  return quorvin::platform::WriteWholeFile(dir.filePath(QStringLiteral("option-sets.tsv")),
                                           {data, static_cast<std::size_t>(bytes.size())})
             ? 0
             : 1;
}
