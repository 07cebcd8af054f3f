// SPDX-License-Identifier: Apache-2.0
#include "wizard/CsvFile.h"

#include <QSaveFile>

bool SaveCsvFile(const QString& path, const std::string& text)
{
    // QSaveFile replaces path only at commit(); a failed open or short write skips it and drops
    // the temporary file.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.commit();
}
