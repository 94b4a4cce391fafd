"""The include-rank checker on a tiny tree: a low library, a high one, a
subfolder that is part of its parent, a tool folder that is not checked."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'scripts'))
import check_include_ranks  # noqa: E402

FILES = {
    'low/CMakeLists.txt': '',
    'low/a.h': '#pragma once\n',
    'low/a.cpp': '#include "low/a.h"\n#include "a.h"\n',
    'low/inner/b.cpp': '#include "low/a.h"\n',
    'high/CMakeLists.txt': '',
    'high/h.h': '#pragma once\n#include "low/a.h"\n',
    'high/inline.h': '#pragma once\n',
    'high/tool/CMakeLists.txt': '',
    'high/tool/gen.cpp': '#include "high/h.h"\n',
    'tests/CMakeLists.txt': '',
    'tests/t.cpp': '#include "high/h.h"\n',
}


class IncludeRanks(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        for path, text in FILES.items():
            self.write(path, text)
        self.table = os.path.join(self.root, 'ranks.txt')
        with open(self.table, 'w') as f:
            f.write('low 1 lib_low\nhigh 2.5 lib_high\n')

    def tearDown(self):
        self.dir.cleanup()

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write(text)

    def run_check(self, exceptions=None):
        libs = check_include_ranks.read_table(self.table)
        return check_include_ranks.check(self.root, libs, exceptions or set())

    def test_downward_includes_and_unchecked_folders_pass(self):
        self.assertEqual(self.run_check(), [])

    def test_upward_includes_are_reported_with_both_ranks(self):
        # One from the library's subfolder, found beside the file; one from
        # the library folder itself, found from the root.
        self.write('low/inner/c.h', '#pragma once\n#include "../../high/h.h"\n')
        self.write('low/z.cpp', '// first\n#include "high/inline.h"\n')
        self.assertEqual(self.run_check(), [
            'low/z.cpp:2: lib_low (rank 1) includes high/inline.h of lib_high (rank 2.5)',
            'low/inner/c.h:2: lib_low (rank 1) includes high/h.h of lib_high (rank 2.5)',
        ])

    def test_a_declared_exception_passes_only_for_its_library(self):
        self.write('low/z.cpp', '#include "high/inline.h"\n')
        self.assertEqual(self.run_check({('low', 'high/inline.h')}), [])
        self.assertEqual(len(self.run_check({('other', 'high/inline.h')})), 1)

    def test_main_exits_1_on_a_violation(self):
        self.write('low/z.cpp', '#include "high/h.h"\n')
        exceptions = os.path.join(self.root, 'exceptions.txt')
        with open(exceptions, 'w') as f:
            f.write('# comment\nlow high/inline.h  # not this one\n')
        args = ['--table', self.table, '--root', self.root, '--exceptions', exceptions]
        self.assertEqual(check_include_ranks.main(args), 1)
        self.write('low/z.cpp', '#include "high/inline.h"\n')
        self.assertEqual(check_include_ranks.main(args), 0)


if __name__ == '__main__':
    unittest.main()
