"""Prints, relative to PREFIX, the folder where this interpreter looks for
modules under PREFIX: its user site when PREFIX is its user base (a
per-user install such as ~/.local), one of its site folders under PREFIX/lib
(Debian's dist-packages for /usr and /usr/local), and otherwise the purelib
path of the prefix scheme (where `pip install --prefix PREFIX` puts a module).
Usage: python3 site_dir.py PREFIX"""
import os
import site
import sys
import sysconfig


def site_dir(prefix):
    prefix = os.path.realpath(prefix)
    lib = os.path.join(prefix, "lib") + os.sep

    def under_lib(path):
        return os.path.realpath(path).startswith(lib)

    user_base = site.getuserbase()
    if user_base and os.path.realpath(user_base) == prefix:
        return site.getusersitepackages()
    for path in site.getsitepackages():
        if under_lib(path):
            return path
    scheme = "posix_prefix" if os.name == "posix" else "nt"
    return sysconfig.get_path("purelib", scheme, vars={"base": prefix, "platbase": prefix})


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.rsplit("\n", 1)[-1])
    prefix = os.path.realpath(sys.argv[1])
    print(os.path.relpath(os.path.realpath(site_dir(prefix)), prefix))
