#pragma once

#include <QElapsedTimer>
#include <QString>

#include "convert/batch.h"
#include "convert/texts.h"

namespace quorvin::convert {

// What the user sees while a batch runs. On a terminal a progress line is redrawn in place (done
// out of total, pictures a second, the last file) and a summary ends the run; elsewhere only the
// failures are printed, each on its own line on standard error.
class Reporter {
 public:
  Reporter(const Texts& texts, bool terminal, int total);

  void Finished(const BatchItem& item);
  void Waiting();  // redraws the progress line, so the rate stays current
  void End();      // clears the progress line and prints the summary
  // Clears the progress line and says on standard error, terminal or not, how many pictures were
  // converted before the interrupt.
  void Interrupted();

  int Failed() const { return failed_; }

 private:
  void DrawProgress();
  void ClearProgress();

  const Texts& texts_;
  const bool terminal_;
  const int total_;
  int done_ = 0;
  int failed_ = 0;
  QString current_;
  QElapsedTimer clock_;
  qint64 drawnAt_ = -1;
};

// The failure's reason as the user reads it.
QString ReasonText(const Texts& texts, const BatchItem& item);

// "program: picture: reason", or with the icon's path for failures of the icon file.
QString FailureLine(const Texts& texts, const BatchItem& item);

// "program: picture: note" for a picture converted with something to tell; empty when nothing.
QString NoteLine(const Texts& texts, const BatchItem& item);

// The progress line, narrower than `columns` terminal columns (a Chinese character takes two): the
// file name loses its start first.
QString ProgressLine(const Texts& texts, int done, int total, double perSecond,
                     const QString& current, int columns);

QString SummaryLine(const Texts& texts, int converted, int total, double seconds);

}  // namespace quorvin::convert
