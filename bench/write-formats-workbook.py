#!/usr/bin/python3
"""Writes a workbook of many number formats, for counting what the reader's reading of number
formats costs: bench/write-formats-workbook.py OUT.xls [COUNT]

xlwt's workbook of one sheet, Dane (a heading and 99 rows of a text and a number), with COUNT
(1,000,000 unless given) FORMAT records of one character ("0") added to the workbook's own records
before its first cell format (XF), where writers put their number formats: 10 bytes each, the
numbers 164 to 65,535 over and over. The places the stream gives of what follows them (the
sheet's in the sheet list, the shared texts' in their index) are moved by what was added. Write it
into the build folder (10 MB for 1,000,000 formats) and count it there:
    bench/write-formats-workbook.py build/bench-formats/formaty.xls
    tools/count-reader-instructions --at COMMIT build/bench-formats/formaty.xls
Needs python3-xlwt and python3-xlrd (for the container of the stream xlwt writes)."""
import struct
import sys

from small_workbook import dane_stream, records, save

FORMAT = 0x041E
XF = 0x00E0
BOUNDSHEET = 0x0085
EXTSST = 0x00FF


def format_record(number):
    data = struct.pack('<HHB', number, 1, 0) + b'0'
    return struct.pack('<HH', FORMAT, len(data)) + data


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000000
    stream = dane_stream()
    first_xf = next(at for at, rid, _ in records(stream) if rid == XF)
    added = b''.join(format_record(164 + number % (65536 - 164)) for number in range(count))
    # The places after the insertion move by its size: each sheet's start in the sheet list, and
    # where the index of the shared texts says each bucket of them starts.
    for at, rid, length in records(stream):
        if rid == BOUNDSHEET:
            start, = struct.unpack_from('<I', stream, at + 4)
            struct.pack_into('<I', stream, at + 4, start + len(added))
        elif rid == EXTSST:
            for entry in range(at + 6, at + 4 + length, 8):
                place, = struct.unpack_from('<I', stream, entry)
                struct.pack_into('<I', stream, entry, place + len(added))
    save(out, stream[:first_xf] + added + stream[first_xf:])


if __name__ == '__main__':
    main()
