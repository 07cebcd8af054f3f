// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <string>

// Writes a CSV text (site/CsvWriter) to path whole or not at all: a file that was there stays as
// it was when the write fails. False when it failed.
bool SaveCsvFile(const QString& path, const std::string& text);
