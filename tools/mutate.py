#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A mutation pass: each mutant of tools/mutants.tsv, one at a time.

Copies the committed checkout (git archive HEAD) to WORK/tree (only the files
that changed, when it is there already). Each mutant replaces one occurrence
of a text in one file of the copy, is judged by the tests that exercise that
file, and the file is put back.

Mutants of src/ are judged in one debug build of the copy, WORK/build (g++,
warnings as errors, the tests, nothing for musl or the benchmarks): the unit
test runner is built and run, a failure kills the mutant; if it lives,
everything is built and the end-to-end tests, the fuzz corpus replayers and
the documentation tests run.

Mutants of the release scripts (the install and uninstall scripts, the source
install's record, the notices generator) are judged as CI judges those
files: in a debug build that also makes the musl program, WORK/scripts, the
source install's test and the notices' test (SCRIPT_CTESTS); if it lives,
the package-tgz workflow makes the binary tarballs again in the copy and
their test installs and uninstalls each (tests/install/tarball_test.sh).

A mutant the compiler refuses is stillborn; one whose build fails for another
reason (a process the machine could not start) is tried once more, then
reported as not run; a run past its time limit counts as killed (the suite has no test that may run that long). Results go to
WORK/results.tsv and standard output. Too slow for CI: about half a minute
a mutant of src/ on two busy cores, twice that for a header, and minutes for
one of a release script.

Usage: tools/mutate.py [--work DIR] [--only ID[,ID...]] [--list FILE]
"""

import argparse
import pathlib
import shutil
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def run(command, cwd=None, timeout=None):
    """Runs a command quietly; returns (status, output), status None on a timeout."""
    try:
        done = subprocess.run(command, cwd=cwd, timeout=timeout, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, errors="replace")
        return done.returncode, done.stdout
    except subprocess.TimeoutExpired as expired:
        out = expired.stdout or b""
        return None, out.decode(errors="replace") if isinstance(out, bytes) else out


def first_failure(output):
    for line in output.splitlines():
        if line.startswith("[  FAILED  ]") or "***Failed" in line or "(Failed)" in line \
                or "(Subprocess aborted)" in line or "(Timeout)" in line or "Exception:" in line:
            return line.strip()[:160]
    lines = output.strip().splitlines()
    return ("ended: " + lines[-1].strip())[:160] if lines else ""


def unescape(text):
    """Turns the list's \\n, \\t and \\\\ into a line feed, a tab and a backslash."""
    out, escaped = [], False
    for char in text:
        if escaped:
            out.append({"n": "\n", "t": "\t"}.get(char, char))
            escaped = False
        elif char == "\\":
            escaped = True
        else:
            out.append(char)
    return "".join(out)


def compiler_error(output):
    for line in output.splitlines():
        if "error:" in line:
            return line.strip()[:160]
    return ""


def read_mutants(path):
    mutants = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 5:
            sys.exit(f"{path}:{number}: want 5 tab-separated fields, found {len(fields)}")
        ident, file, old, new, note = fields
        mutants.append({"id": ident, "file": file, "old": unescape(old), "new": unescape(new),
                        "note": note})
    return mutants


def update_copy(tree):
    """Makes `tree` the committed checkout, touching only the files that differ,
    so that a second pass rebuilds only what changed since the first."""
    fresh = tree.with_name(tree.name + ".new")
    if fresh.exists():
        shutil.rmtree(fresh)
    fresh.mkdir(parents=True)
    archive = subprocess.run(["git", "-C", str(ROOT), "archive", "HEAD"], check=True,
                             stdout=subprocess.PIPE).stdout
    subprocess.run(["tar", "-x", "-C", str(fresh)], input=archive, check=True)
    tree.mkdir(parents=True, exist_ok=True)
    wanted = set()
    for source in fresh.rglob("*"):
        relative = source.relative_to(fresh)
        wanted.add(relative)
        target = tree / relative
        if source.is_dir():
            target.mkdir(parents=True, exist_ok=True)
        elif not target.is_file() or target.read_bytes() != source.read_bytes():
            shutil.copyfile(source, target)  # now, so the build sees it changed
            shutil.copymode(source, target)
    for target in sorted(tree.rglob("*"), reverse=True):
        if target.relative_to(tree) not in wanted:
            if target.is_dir():
                shutil.rmtree(target)
            else:
                target.unlink()
    shutil.rmtree(fresh)


def apply_and_restore(path, m, body):
    """Makes the mutant's one replacement, runs body(), and puts the file back.
    Returns body's (verdict, detail) and the seconds it took."""
    original = path.read_text()
    path.write_text(original.replace(m["old"], m["new"], 1))
    started = time.monotonic()
    try:
        return (*body(), time.monotonic() - started)
    finally:
        path.write_text(original)


def check_unmutated(commands, cwd=None):
    """The unmutated copy must pass, or no result means anything."""
    for command in commands:
        status, out = run(command, cwd=cwd, timeout=3600)
        if status != 0:
            sys.exit(f"the unmutated copy fails: {' '.join(command)}\n{out[-3000:]}")


def library_verdicts(mutants, tree, build):
    """The mutants of src/: the unit tests, then the rest of the suite."""
    status, out = run(["cmake", "-S", str(tree), "-B", str(build), "-G", "Ninja",
                       "-DCMAKE_BUILD_TYPE=Debug", "-DCMAKE_CXX_COMPILER=g++",
                       "-DBRIMWHISTLE_WERROR=ON", "-DBRIMWHISTLE_TESTS=ON",
                       "-DBRIMWHISTLE_TEST_MUSL=OFF", "-DBRIMWHISTLE_BENCHMARKS=OFF"])
    if status != 0:
        sys.exit(out)
    unit = ["nice", "-n", "10", "cmake", "--build", str(build), "--target", "unit_tests"]
    whole = ["nice", "-n", "10", "cmake", "--build", str(build)]
    unit_run = [str(build / "tests" / "unit_tests")]
    later_runs = [["ctest", "--test-dir", str(build), "-L", "e2e", "--timeout", "120"],
                  ["ctest", "--test-dir", str(build), "-R", r"^(fuzz_corpus|docs)\.",
                   "--timeout", "120"]]
    check_unmutated([whole, unit_run, *later_runs])

    def verdict_of_one():
        status, out = run(unit, timeout=900)
        if status != 0 and "error:" not in out:
            # Not the compiler's verdict (say, a process the machine could
            # not start): the build is tried once more.
            status, out = run(unit, timeout=900)
        if status != 0:
            compiled = "error:" in out
            return ("stillborn", compiler_error(out)) if compiled else \
                ("not run", out.strip()[-160:])
        status, out = run(unit_run, timeout=300)
        if status != 0:
            return "killed (unit)", first_failure(out)
        status, out = run(whole, timeout=900)
        if status != 0:
            verdict = "stillborn" if "error:" in out else "not run"
            return verdict, compiler_error(out) or out.strip()[-160:]
        for command in later_runs:
            status, out = run(command, timeout=900)
            if status != 0:
                return "killed (end to end)", first_failure(out)
        return "survived", ""

    for m in mutants:
        yield m, apply_and_restore(tree / m["file"], m, verdict_of_one)


# The tests that exercise the release scripts, as CI runs them: the source
# install's test and the linked notices' test (ctest, in a debug build that
# also makes the musl program), then the binary tarballs made again by the
# package-tgz workflow and their test, which installs and uninstalls each.
SCRIPT_CTESTS = r"^docs\.(install|linked_notices)$"


def script_verdicts(mutants, tree, build):
    """The mutants of the release scripts, against the tests that run them."""
    status, out = run(["cmake", "-S", str(tree), "-B", str(build), "-G", "Ninja",
                       "-DCMAKE_BUILD_TYPE=Debug", "-DCMAKE_CXX_COMPILER=g++",
                       "-DBRIMWHISTLE_WERROR=ON", "-DBRIMWHISTLE_TESTS=ON",
                       "-DBRIMWHISTLE_TEST_MUSL=ON", "-DBRIMWHISTLE_BENCHMARKS=OFF"])
    if status != 0:
        sys.exit(out)
    # The whole build: the notices are written after each link, and a mutant
    # of their generator writes them again.
    whole = ["nice", "-n", "10", "cmake", "--build", str(build)]
    ctests = ["ctest", "--test-dir", str(build), "-R", SCRIPT_CTESTS, "--timeout", "600"]
    tarballs = ["bash", "-c", "rm -rf build/release/package && "
                "nice -n 10 cmake --workflow --preset package-tgz"]
    # The tarball test also makes the source tarball from a git work tree,
    # which the copy is not: it is given a clone of the commit the copy is.
    checkout = build.parent / "checkout"
    if checkout.exists():
        shutil.rmtree(checkout)
    subprocess.run(["git", "clone", "--quiet", "--shared", str(ROOT), str(checkout)], check=True)
    subprocess.run(["git", "-C", str(checkout), "checkout", "--quiet", "--detach",
                    subprocess.run(["git", "-C", str(ROOT), "rev-parse", "HEAD"], check=True,
                                   stdout=subprocess.PIPE, text=True).stdout.strip()],
                   check=True)
    tarball_test = ["bash", "tests/install/tarball_test.sh", "build/release/package/SHA256SUMS",
                    str(checkout)]
    check_unmutated([whole, ctests])
    check_unmutated([tarballs, tarball_test], cwd=tree)

    def verdict_of_one():
        status, out = run(whole, timeout=1800)
        if status != 0:
            status, out = run(whole, timeout=1800)  # once more, as for src/
        if status != 0:
            # The unmutated copy builds: the mutant of a build step broke it.
            return "killed (build)", compiler_error(out) or out.strip()[-160:]
        status, out = run(ctests, timeout=1800)
        if status != 0:
            return "killed (install tests)", first_failure(out)
        status, out = run(tarballs, cwd=tree, timeout=3600)
        if status != 0:
            return "killed (tarballs built)", out.strip()[-160:]
        status, out = run(tarball_test, cwd=tree, timeout=3600)
        if status != 0:
            return "killed (tarball test)", out.strip()[-160:]
        return "survived", ""

    for m in mutants:
        yield m, apply_and_restore(tree / m["file"], m, verdict_of_one)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--work", default=str(ROOT / "build" / "mutation"))
    parser.add_argument("--only", default="")
    parser.add_argument("--list", default=str(ROOT / "tools" / "mutants.tsv"))
    args = parser.parse_args()
    work = pathlib.Path(args.work)
    tree = work / "tree"
    mutants = read_mutants(pathlib.Path(args.list))
    if args.only:
        wanted = set(args.only.split(","))
        mutants = [m for m in mutants if m["id"] in wanted]

    update_copy(tree)
    # Every mutant must name exactly one place before any build starts.
    for m in mutants:
        count = (tree / m["file"]).read_text().count(m["old"])
        if count != 1:
            sys.exit(f"mutant {m['id']}: '{m['old']}' occurs {count} times in {m['file']}")

    library = [m for m in mutants if m["file"].startswith("src/")]
    scripts = [m for m in mutants if not m["file"].startswith("src/")]
    results = []
    (work / "results.tsv").write_text("")
    for verdicts in (library_verdicts(library, tree, work / "build") if library else (),
                     script_verdicts(scripts, tree, work / "scripts") if scripts else ()):
        for m, (verdict, detail, seconds) in verdicts:
            line = f"{m['id']}\t{m['file']}\t{verdict}\t{seconds:.0f}s\t{detail}"
            print(line, flush=True)
            results.append((m, verdict))
            with open(work / "results.tsv", "a") as log:
                log.write(line + "\n")

    live = [m for m, v in results if v == "survived"]
    stillborn = sum(1 for _, v in results if v == "stillborn")
    not_run = sum(1 for _, v in results if v == "not run")
    killed = len(results) - len(live) - stillborn - not_run
    print(f"{len(results)} mutants: {killed} killed, {len(live)} survived, {stillborn} stillborn, "
          f"{not_run} not run")
    for m in live:
        print(f"  survived: {m['id']} {m['file']}: {m['note']}")


if __name__ == "__main__":
    main()
