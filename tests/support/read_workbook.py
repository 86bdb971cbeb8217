#!/usr/bin/python3
"""Reads .xlsx workbooks with openpyxl, a reader written apart from the program's writer, and
prints what a spreadsheet program would find in each as one JSON list, one object a workbook.

usage: read_workbook.py WORKBOOK...
"""
import datetime
import json
import re
import sys
import zipfile

import openpyxl
from openpyxl.utils import get_column_letter


def value_of(value):
    if isinstance(value, (datetime.datetime, datetime.date)):
        return value.isoformat()
    return value


def describe(path):
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    cells = []
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            cells.append({
                "row": cell.row,
                "column": cell.column,
                "value": value_of(cell.value),
                "type": cell.data_type,
                "format": cell.number_format,
                "bold": bool(cell.font and cell.font.b),
            })
    images = []
    for image in sheet._images:
        anchor = image.anchor
        images.append({
            "row": anchor._from.row + 1,
            "column": anchor._from.col + 1,
            "lastRow": anchor.to.row + 1 if getattr(anchor, "to", None) is not None else None,
            "lastColumn": anchor.to.col + 1 if getattr(anchor, "to", None) is not None else None,
            "format": image.format,
        })
    # Formulas as the file holds them, whatever a reader makes of them.
    with zipfile.ZipFile(path) as archive:
        formulas = sum(len(re.findall(rb"<f[ >/]", archive.read(name)))
                       for name in archive.namelist() if name.startswith("xl/worksheets/"))
    widths = {}
    for letter, dimension in sheet.column_dimensions.items():
        if dimension.width:
            for index in range(dimension.min or 0, (dimension.max or 0) + 1):
                if index:
                    widths[get_column_letter(index)] = dimension.width
    return {
        "sheets": book.sheetnames,
        "freeze": sheet.freeze_panes,
        "filter": sheet.auto_filter.ref,
        "defaultRowHeight": sheet.sheet_format.defaultRowHeight,
        "rowHeights": {str(r): d.height for r, d in sheet.row_dimensions.items() if d.height},
        "columnWidths": widths,
        "maxRow": sheet.max_row,
        "cells": cells,
        "images": images,
        "formulas": formulas,
    }


def main():
    json.dump([describe(path) for path in sys.argv[1:]], sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
