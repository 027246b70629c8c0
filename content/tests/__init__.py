"""Unit tests of the content pipeline."""

import os
import shutil
import tempfile


def scratch_dir(name):
    """An empty folder for one test process, under PEMLO_CONTENT_TMP (in the build) if set."""
    root = os.environ.get("PEMLO_CONTENT_TMP") or tempfile.gettempdir()
    path = os.path.join(root, f"{name}-{os.getpid()}")
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path
