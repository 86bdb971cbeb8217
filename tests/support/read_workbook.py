#!/usr/bin/python3
"""Reads .xlsx workbooks with openpyxl, a reader written apart from the program's writer, and
prints what a spreadsheet program would find in each as one JSON list, one object a workbook.

usage: read_workbook.py WORKBOOK...
"""
import base64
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
                "wrap": bool(cell.alignment and cell.alignment.wrap_text),
                "vertical": cell.alignment.vertical if cell.alignment else None,
            })
    images = []
    for image in sheet._images:
        anchor = image.anchor
        to = getattr(anchor, "to", None)
        images.append({
            "row": anchor._from.row + 1,
            "column": anchor._from.col + 1,
            "lastRow": to.row + 1 if to is not None else None,
            "lastColumn": to.col + 1 if to is not None else None,
            "format": image.format,
            # The picture's own pixels, and the size it is shown at within its cell (EMU, 9525 a
            # pixel) when it stays in one cell.
            "width": image.width,
            "height": image.height,
            "shownWidth": (to.colOff - anchor._from.colOff) / 9525
            if to is not None and to.col == anchor._from.col else None,
            "shownHeight": (to.rowOff - anchor._from.rowOff) / 9525
            if to is not None and to.row == anchor._from.row else None,
            "data": base64.b64encode(image._data()).decode("ascii"),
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
    setup = sheet.page_setup
    return {
        "sheets": book.sheetnames,
        "orientation": setup.orientation,
        "fitToPage": bool(sheet.sheet_properties.pageSetUpPr and sheet.sheet_properties.pageSetUpPr.fitToPage),
        # Pages wide and high when fitted; a file leaves out 1, the format's default.
        "fitToWidth": 1 if setup.fitToWidth is None else int(setup.fitToWidth),
        "fitToHeight": 1 if setup.fitToHeight is None else int(setup.fitToHeight),
        "printTitleRows": sheet.print_title_rows,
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
