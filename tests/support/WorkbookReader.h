#pragma once
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace confettia::test {

// What openpyxl, a reader apart from the program, finds in .xlsx workbooks (see read_workbook.py):
// per workbook its "sheets", "freeze", "filter", "defaultRowHeight", "rowHeights", "columnWidths",
// "maxRow", "cells" (row, column, value, type, format, bold, wrap), "images" (row, column, lastRow,
// lastColumn, format, width and height in pixels, shownWidth and shownHeight, data: the picture's
// bytes in base64), "formulas", and the page setup: "orientation", "fitToPage", "fitToWidth",
// "fitToHeight", "printTitleRows". An empty array when the reader could not run or read a file;
// `error` then says why.
QJsonArray readWorkbooks(const QStringList &paths, QString *error = nullptr);
QJsonObject readWorkbook(const QString &path, QString *error = nullptr);

// The cell of a workbook read above at a row and column (1-based); an empty object when empty.
QJsonObject cellAt(const QJsonObject &workbook, int row, int column);

// The picture of a workbook's image read above.
QImage imagePicture(const QJsonObject &image);

} // namespace confettia::test
