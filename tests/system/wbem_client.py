#!/usr/bin/env python3
"""Runs every operation of wbemcli's on every class that a CIM server serves, and compares with what vkcim's embedded object
manager says of the same host.

usage: wbem_client.py VKCIM URL [--change]

URL is http://USER:PASSWORD@127.0.0.1:5988. With --change its user may change something, and does.
"""
import json
import re
import subprocess
import sys

DENIED, NOT_FOUND, METHOD_NOT_FOUND = 2, 6, 17
ASSOCIATIONS = {"ai": "associators", "ain": "associator-names", "ri": "references", "rin": "reference-names"}


def text_of(typed):
    """A value as wbemcli shows it."""
    value, kind = typed["value"], typed["type"]
    if value is None:
        return ""
    if isinstance(value, list):
        return ",".join(text_of({"type": kind[:-2], "value": each}) for each in value)
    if kind == "boolean":
        return str(value).upper()
    if kind == "ref":
        return f"root/cimv2:{value}"
    return f'"{value}"' if kind in ("string", "datetime") else str(value)


def bare_text_of(typed):
    """A property alone, as gp shows it."""
    if isinstance(typed["value"], list):
        return ",".join(map(str, typed["value"]))
    return str(typed["value"]) if typed["type"] == "string" else text_of(typed)


def path_of(result):
    """A path as wbemcli shows it, and takes it."""
    keys = ",".join(f"{name}={text_of(value)}" for name, value in result["keys"].items())
    return f"{result['class']}.{keys}"


def instance_of(result):
    return path_of(result), {name: text_of(value) for name, value in result["properties"].items()}


def paths_in(output):
    """The paths that wbemcli listed, without the server and the namespace."""
    return sorted(re.sub(r"^[^/]*/[a-z0-9/]*:", "", line) for line in output.splitlines())


def instances_in(output):
    """What wbemcli showed with -nl: a path, then a line for each property, then an empty one."""
    found = []
    for line in output.splitlines():
        if line.startswith("-"):
            name, value = line[1:].split("=", 1)
            found[-1][1][name] = value
        elif line:
            found.append((paths_in(line)[0], {}))
    return sorted(found, key=lambda each: each[0])


class Comparison:
    """Differences between wbemcli's answers and vkcim's."""

    def __init__(self, ask, url, namespace="root/cimv2"):
        """`ask` returns what vkcim answers to the words that it is given."""
        self.ask, self.base = ask, f"{url}/{namespace}:"
        self.failures, self.compared, self.operations = [], 0, set()

    def check(self, what, found, expected):
        self.compared += 1
        if found != expected:
            self.failures.append(f"wbemcli {what}: {found}, not {expected}")

    def wbemcli(self, operation, path, *words, options=()):
        """The CIM status, and what was printed."""
        self.operations.add(operation)
        done = subprocess.run(["wbemcli", "-nl", *options, operation, self.base + path, *words], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, errors="replace", check=False)
        if done.returncode == 0:
            return 0, done.stdout
        status = re.search(r"Cim: \((\d+)\)", done.stdout)
        return (int(status[1]) if status else done.stdout.strip()), ""

    def compare_class(self, name, superclass):
        """What the schema says of a class, and what there is of it."""
        instances = self.ask("instances", name)["results"]
        status, listed = self.wbemcli("ein", name)
        self.check(f"ein {name}", (status, paths_in(listed)), (0, sorted(map(path_of, instances))))
        status, shown = self.wbemcli("ei", name)
        self.check(f"ei {name}", (status, instances_in(shown)), (0, sorted(map(instance_of, instances), key=lambda i: i[0])))
        status, declared = self.wbemcli("gc", name, options=["-t"])
        members = dict(re.findall(r"^-(\w+)([#&[\]]*)=", declared, re.M))
        for each in instances:
            for member, typed in each["properties"].items():
                flags = "#" * (member in each["keys"]) + "[]" * typed["type"].endswith("[]") + "&" * (typed["type"] == "ref")
                self.check(f"gc {name}: {member}", sorted(members.get(member, "missing")), sorted(flags))
        status, definition = self.wbemcli("gcd", name)
        self.check(f"gcd {name}", re.findall(r'<CLASS NAME="(\w+)" SUPERCLASS="(\w+)"', definition), [(name, superclass)])
        for operation in "ec", "ecn":
            self.check(f"{operation} {name}", self.wbemcli(operation, name), (0, ""))
            below = re.findall(r"^[^/]*/[a-z0-9/]*:(\w+)", self.wbemcli(operation, superclass)[1], re.M)
            self.check(f"{operation} {superclass}: {name}", name in below, True)
        return instances, {member for member, flags in members.items() if "#" in flags}

    def compare_instance(self, result):
        """Whether there is one: an association may lead to what cannot be followed back."""
        path = path_of(result)
        answer = self.ask("get", result["path"])
        expected = [instance_of(each) for each in answer["results"]]
        # An answer without an instance is one of not found.
        status = answer["status"]["code"] or (0 if expected else NOT_FOUND)
        found, shown = self.wbemcli("gi", path)
        self.check(f"gi {path}", (found, instances_in(shown)), (status, expected))
        for name, typed in (answer["results"][0]["properties"] if expected else {}).items():
            found, shown = self.wbemcli("gp", path, name)
            self.check(f"gp {path} {name}", (found, shown.rstrip("\n")), (0, bare_text_of(typed)))
        return status == 0

    def compare_associations(self, result):
        path = path_of(result)
        for operation, command in ASSOCIATIONS.items():
            answer = self.ask(command, result["path"])
            status, shown = self.wbemcli(operation, path)
            # Where no association can be meant, no provider is asked that could refuse.
            if operation in ("ri", "rin") and (status, shown) == (0, ""):
                self.check(f"{operation} {path}", [], answer["results"])
            elif operation.endswith("n"):
                self.check(f"{operation} {path}", (status, paths_in(shown)),
                           (answer["status"]["code"], sorted(map(path_of, answer["results"]))))
            else:
                self.check(f"{operation} {path}", (status, instances_in(shown)),
                           (answer["status"]["code"], sorted(map(instance_of, answer["results"]), key=lambda i: i[0])))

    @staticmethod
    def changes_of(result):
        """Operations that change something, each with a property and its value. wbemcli's sp sets no references, and its
        mi, which sends the whole instance, takes what stands before an @ in a reference for a user."""
        key, member = next(iter(result["keys"].items())), list(result["properties"].items())[-1]
        yield from (("ci", key), ("di", None))
        if not any(typed["type"] == "ref" and "@" in typed["value"] for typed in result["properties"].values()):
            yield "mi", member
        if member[1]["type"] != "ref":
            yield "sp", member

    def compare_refusals(self, result):
        """Changes, asked by somebody who may only read."""
        path = path_of(result)
        for operation, member in self.changes_of(result):
            pair = [f"{member[0]}={text_of(member[1])}"] if member else []
            self.check(f"{operation} {path}", self.wbemcli(operation, path, *pair), (DENIED, ""))
        self.check(f"cm {path}", self.wbemcli("cm", path, "NoSuchMethod"), (DENIED, ""))

    def compare_changes(self, result):
        """Changes by somebody who may. Where the provider takes none, its status comes back."""
        path = path_of(result)
        for operation, member in self.changes_of(result):
            pair = [f"{member[0]}={text_of(member[1])}"] if member else []
            command = {"mi": "modify", "sp": "modify", "ci": "create", "di": "delete"}[operation]
            asked = self.ask(command, result["path"], *([f"{member[0]}={bare_text_of(member[1])}"] if member else []))
            self.check(f"{operation} {path}", self.wbemcli(operation, path, *pair)[0], asked["status"]["code"])
        self.check(f"cm {path}", self.wbemcli("cm", path, "NoSuchMethod")[0], METHOD_NOT_FOUND)

    def compare_daylight_saving(self):
        """The one property that can be changed, on a simulated host."""
        result = self.ask("instances", "VESKA_TimeService")["results"][0]
        for operation, value in (("mi", False), ("sp", True)):
            pair = f"AutomaticDSTAdjustment={str(value).upper()}"
            self.check(operation, self.wbemcli(operation, path_of(result), pair), (0, ""))
            now = self.ask("get", result["path"])["results"][0]["properties"]["AutomaticDSTAdjustment"]["value"]
            self.check(f"{operation}, afterwards", now, value)

    def compare_methods(self):
        """Methods, with what vkcim gets back from them."""
        time, configuration, computer = (self.ask("instances", f"VESKA_{name}")["results"][0]
                                         for name in ("TimeService", "CIMServiceConfig", "ComputerSystem"))
        for result, method, *arguments in (
                (time, "ManageTime", ("GetRequest", "TRUE"), ("ManagedElement", path_of(computer))),
                (time, "ManageTime", ("GetRequest", "TRUE")), (time, "ManageTime"), (configuration, "SetCIMconfig"),
                (configuration, "SetCIMconfig", ("deliveryRetryAttempts", "3"), ("deliveryRetryIntervalSec", "4"))):
            given = ",".join(f"{name}={value}" for name, value in arguments)
            answer = self.ask("invoke", result["path"], method, *(f"{name}={value}" for name, value in arguments))
            path, code = path_of(result), answer["status"]["code"]
            status, shown = self.wbemcli("cm", path, method + "." * bool(given) + given)
            self.check(f"cm {method}({given})", status, code)
            if code == 0:
                returned = re.search(rf"{method}: (\d+)\s+-?TimeData \(datetime\): (\d{{12}})", shown)
                expected = (str(answer["returnValue"]["value"]), answer["out"]["TimeData"]["value"][:12])
                self.check(f"cm {method}({given})", returned and returned.groups(), expected)
            else:
                _, xml = self.wbemcli("cmx", path, method + "." * bool(given) + given)
                self.check(f"cmx {method}({given})", re.findall(r'<ERROR CODE="(\d+)"', xml), [str(code)])

    def run(self, classes, may_change=False):
        """Compares all that there is to ask of these classes. Whether nothing differs."""
        for name, superclass in classes:
            instances, keys = self.compare_class(name, superclass)
            for result in instances:
                # What stands before an @ is a user to wbemcli.
                if "@" in path_of(result) and "@" not in self.base:
                    continue
                self.compare_associations(result)
                # A path without all keys is wbemcli's own to refuse here.
                if self.compare_instance(result) and set(result["keys"]) == keys:
                    (self.compare_changes if may_change else self.compare_refusals)(result)
        if may_change:
            self.compare_daylight_saving()
            self.compare_methods()
        self.check("operations", len(self.operations), 18 if may_change else 17)  # cmx is for failing methods
        return not self.failures


# What the endpoint itself serves.
INTEROP = [("VESKA_ObjectManager", "CIM_ObjectManager"), ("VESKA_Namespace", "CIM_Namespace"),
           ("CIM_RegisteredProfile", "CIM_ManagedElement")]


def served(vkcim):
    """The classes that have a provider, each with its superclass."""
    listed = subprocess.run([vkcim, "classes"], stdout=subprocess.PIPE, text=True, check=True).stdout
    return [(words[0], words[2]) for words in map(str.split, listed.splitlines())]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    vkcim, url = sys.argv[1:3]

    def ask(*words):
        done = subprocess.run([vkcim, "--format", "json", *words], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, check=False)
        return json.loads(done.stdout)

    comparison = Comparison(ask, url)
    good = comparison.run(served(vkcim), "--change" in sys.argv)
    print(f"{comparison.compared} answers of wbemcli's {len(comparison.operations)} operations compared, "
          f"{len(comparison.failures)} differences", *comparison.failures, sep="\n  ")
    sys.exit(0 if good else 1)


if __name__ == "__main__":
    main()
