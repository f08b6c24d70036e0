"""Calls the shared engine from another language, as a script would."""
import ctypes
import sys

engine = ctypes.CDLL(sys.argv[1])
engine.cut_calculate.restype = ctypes.c_uint64
engine.cut_calculate.argtypes = [ctypes.c_char_p, ctypes.c_uint64, ctypes.c_char_p, ctypes.c_uint64]
engine.cut_best.restype = ctypes.c_uint64
engine.cut_best.argtypes = [ctypes.c_char_p, ctypes.c_uint64, ctypes.c_char_p, ctypes.c_uint64]
engine.cut_lower_bound.restype = ctypes.c_uint64
engine.cut_lower_bound.argtypes = [ctypes.c_char_p, ctypes.c_uint64]

document = "6000\t3\nPost\t2450\t4\nCrossbar\t1120\t6\nStrip\t680\t5\n".encode()
answer = ctypes.create_string_buffer(524288)
written = engine.cut_calculate(document, len(document), answer, len(answer))
report = answer.raw[:written].decode()
expected = ("1\tPost × 2 + Strip × 1\t5586\t414\n"
            "2\tPost × 2 + Strip × 1\t5586\t414\n"
            "3\tCrossbar × 5\t5612\t388\n"
            "4\tCrossbar × 1 + Strip × 3\t3169\t2831\n"
            "TOTAL\t4\t15\t33\t4047\n")
assert report == expected, repr(report)

small = ctypes.create_string_buffer(8)
assert engine.cut_calculate(b"junk", 4, small, 8) == 8 and small.raw == b"!invalid"
assert engine.cut_calculate(None, 4, small, 8) == 0
# The best plan of the example needs the same four bars, which its bound proves.
written = engine.cut_best(document, len(document), answer, len(answer))
best = answer.raw[:written].decode()
assert best.endswith("TOTAL\t4\t15\t33\t4047\n"), repr(best)
assert engine.cut_lower_bound(document, len(document)) == 4
assert engine.cut_best(b"junk", 4, small, 8) == 8 and small.raw == b"!invalid"
assert engine.cut_lower_bound(b"junk", 4) == 0
assert engine.cut_lower_bound(None, 4) == 0
print("ok")
