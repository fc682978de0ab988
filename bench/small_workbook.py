"""The workbook the benchmark writers grow: xlwt's workbook of one sheet, Dane (a heading and 99
rows of a text and a number), as its Workbook stream, with a walk over the stream's records and
the saving of a grown stream in a compound file as xlwt saves its own."""
import io
import struct

import xlrd.compdoc
import xlwt
import xlwt.CompoundDoc


def dane_stream():
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('Dane')
    sheet.write(0, 0, 'Nazwa')
    sheet.write(0, 1, 'Liczba')
    for row in range(1, 100):
        sheet.write(row, 0, f'wiersz {row}')
        sheet.write(row, 1, row * 1.5)
    buffer = io.BytesIO()
    book.save(buffer)
    return bytearray(xlrd.compdoc.CompDoc(buffer.getvalue(), logfile=io.StringIO()).get_named_stream('Workbook'))


def records(stream):
    """Each record's place, kind and length, in the stream's order."""
    at = 0
    while at + 4 <= len(stream):
        rid, length = struct.unpack_from('<HH', stream, at)
        yield at, rid, length
        at += 4 + length


def save(out, stream):
    xlwt.CompoundDoc.XlsDoc().save(out, bytes(stream))
