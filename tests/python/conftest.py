"""The module under test comes from PYTHONPATH (the build tree's package);
the command line it is compared with is TARNEL_FORMS."""
import os
import subprocess

import pytest


@pytest.fixture(scope="session")
def cli():
    program = os.environ["TARNEL_FORMS"]

    def run(args, stdin="", check=True):
        done = subprocess.run(
            [program, *args], input=stdin.encode(), capture_output=True, check=False
        )
        if check and done.returncode not in (0, 1):
            raise AssertionError(f"tarnel-forms {args}: {done.stderr.decode()}")
        return done.stdout.decode(), done.stderr.decode()

    return run
