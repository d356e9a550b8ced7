"""The compiled part of the `tarnel` package; the metadata is in pyproject.toml.

The extension is the engine and the library compiled together with the
binding: their sources are those of lib/sources.txt, the one list every
build reads. The version is the one of VERSION, read once here.
"""

import glob
import os
import re
import shlex
import subprocess

from setuptools import setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))


def project_version():
    with open(os.path.join(ROOT, "VERSION"), encoding="utf-8") as file:
        version = file.readline().strip()
    if re.fullmatch(r"[0-9]+(\.[0-9]+)*", version) is None:
        raise RuntimeError("VERSION: its first line is not a version: " + repr(version))
    return version


VERSION = project_version()


def found(*patterns):
    """Files of the tree, as paths relative to its root."""
    paths = set()
    for pattern in patterns:
        for path in glob.glob(os.path.join(ROOT, pattern), recursive=True):
            paths.add(os.path.relpath(path, ROOT).replace(os.sep, "/"))
    return paths


def library_sources():
    """The engine's and the library's sources, as lib/sources.txt lists them."""
    listed = []
    with open(os.path.join(ROOT, "lib", "sources.txt"), encoding="utf-8") as file:
        for line in file:
            words = line.split()
            if not words or line.startswith("#"):
                continue
            if len(words) != 2 or words[0] not in ("engine", "portable", "files"):
                raise RuntimeError("lib/sources.txt: not a group and a path: " + repr(line))
            listed.append(words[1])
    return listed


def sources():
    return library_sources() + sorted(found("python/*.cpp"))


def templates():
    """The headers CMake writes from *.h.in (the version headers)."""
    return sorted(found("lib/*.h.in"))


def pkg_config(*args):
    try:
        done = subprocess.run(["pkg-config", *args], capture_output=True, text=True, check=True)
    except (OSError, subprocess.CalledProcessError) as error:
        raise RuntimeError(
            "pkg-config " + " ".join(args) + " failed: without the pybind11 package, the build "
            "needs pkg-config and pybind11's development files (Debian: pybind11-dev)"
        ) from error
    return shlex.split(done.stdout)


def pybind11_include():
    """pybind11's headers: from the pybind11 package, or else from the
    system's (pkg-config pybind11, Debian's pybind11-dev), so that an offline
    --no-build-isolation build works for an interpreter without pybind11."""
    try:
        import pybind11
    except ImportError:
        flags = [f[2:] for f in pkg_config("--cflags-only-I", "pybind11") if f.startswith("-I")]
        return flags or ["/usr/include"]
    return [pybind11.get_include()]


class BuildExt(build_ext):
    def build_extensions(self):
        generated = os.path.join(os.path.abspath(self.build_temp), "generated")
        for template in templates():
            with open(os.path.join(ROOT, template), encoding="utf-8") as source:
                text = source.read().replace("@PROJECT_VERSION@", VERSION)
            left = re.search(r"@\w+@", text)
            if left:
                raise RuntimeError(f"{template}: {left.group(0)} has no value here")
            target = os.path.join(generated, template[: -len(".in")])
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8") as header:
                header.write(text)
        compile_flags = ["-std=c++20", "-fvisibility=hidden", "-g0"]
        for extension in self.extensions:
            extension.include_dirs[:0] = [generated]
            extension.include_dirs += pybind11_include()
            extension.extra_compile_args += compile_flags
        super().build_extensions()


def extension():
    from setuptools import Extension

    return Extension(
        "tarnel._tarnel",
        sources=sources(),
        include_dirs=[ROOT, os.path.join(ROOT, "lib", "include"), "/usr/include/utf8cpp"],
        define_macros=[("TARNEL_VERSION", '"' + VERSION + '"')],
        # expat reads LIFT lexicons (Debian: libexpat1-dev).
        libraries=["expat"],
        language="c++",
    )


try:  # compiles the sources two or more at a time where pybind11 is there
    from pybind11.setup_helpers import ParallelCompile

    ParallelCompile("TARNEL_BUILD_JOBS").install()
except ImportError:
    pass

# setuptools writes the package's metadata (tarnel.egg-info) beside the
# package, in python/, unless told otherwise: under build/, with everything
# else it builds, the tree outside build/ stays as it was.
os.makedirs(os.path.join(ROOT, "build"), exist_ok=True)
setup(
    version=VERSION,
    ext_modules=[extension()],
    cmdclass={"build_ext": BuildExt},
    options={"egg_info": {"egg_base": "build"}},
)
