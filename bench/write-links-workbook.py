#!/usr/bin/python3
"""Writes a workbook of many links, for counting what the reader's link check costs:
bench/write-links-workbook.py OUT.xls [COUNT]

xlwt's workbook of one sheet, Dane (a heading and 99 rows of a text and a number), with COUNT
(100,000 unless given) HLINK records added before the sheet's end record, two a row: links to
URLs of 32 characters, 118 bytes each, as Excel writes a link to a URL. Write it into the build
folder (12 MB for 100,000 links) and count it there:
    bench/write-links-workbook.py build/bench-links/linki.xls
    tools/count-reader-instructions --at COMMIT build/bench-links/linki.xls
Needs python3-xlwt and python3-xlrd (for the container of the stream xlwt writes)."""
import struct
import sys

from small_workbook import dane_stream, records, save

MARK = bytes.fromhex('d0c9ea79f9bace118c8200aa004ba90b')
URL_MONIKER = bytes.fromhex('e0c9ea79f9bace118c8200aa004ba90b')


def link(number):
    row, column = number // 2, number % 2
    url = f'http://example.com/strona/{number:06d}'.encode('utf-16-le') + b'\0\0'
    data = (struct.pack('<HHHH', row, row, column, column) + MARK + struct.pack('<II', 2, 0x03) + URL_MONIKER
            + struct.pack('<I', len(url)) + url)
    return struct.pack('<HH', 0x01B8, len(data)) + data


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    stream = dane_stream()
    # The sheet's end record is the stream's last: no place the sheet list gives moves.
    end = max(at for at, rid, _ in records(stream) if rid == 0x000A)
    links = b''.join(link(number) for number in range(count))
    save(out, stream[:end] + links + stream[end:])


if __name__ == '__main__':
    main()
